// Activation and focus. activate() and moveFocus() keep active_ and focused_ pointing at a
// shown form and a control of it (or null), and set them before raising any event, so that a
// handler that moves the focus or unloads a form again sees the new state; each of them stops
// when a handler has already moved on elsewhere.

#include "platform/forms/application.h"

#include "platform/forms/activation_focus.h"
#include "platform/forms/date_controls.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>

#include "platform/forms/control.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/host.h"
#include "platform/forms/printer.h"
#include "platform/vb/kept_listings.h"
#include "platform/vb/save_gate.h"

namespace forms {

Application::Application(Host& host, std::string title)
    : host_(host), title_(std::move(title)), printer_(std::make_unique<Printer>(host))
{
    // A save that waits for a copy of the company, or a copy for the saves, says so on the
    // screen while it waits, and the person may give the wait up there. Another program object
    // made and gone after this one may put these back when it goes: once this one is gone they
    // show nothing.
    previousNote_ = vb::setGateNote([this, alive = alive_](const std::string& text) {
        if (!*alive)
            return;
        host_.waitNote(text);
        host_.drawWindows(*this);
    });
    previousGiveUp_ =
        vb::setGateGiveUp([this, alive = alive_] { return *alive && host_.waitGivenUp(*this); });
}

Application::~Application()
{
    *alive_ = false;
    vb::setGateNote(std::move(previousNote_));
    vb::setGateGiveUp(std::move(previousGiveUp_));
}

void Application::awaitingPerson()
{
    // Whatever the person does meanwhile may change a folder: one listed before is listed
    // anew. And a copy of the company does not wait for the person's answer: what a save left
    // so far is what a kill there leaves.
    vb::forgetKeptListings();
    vb::letGatesGo();
}

void Application::start()
{
    started_ = true;
}

int Application::run(Form& startForm)
{
    start();
    startForm.show();
    if (!quitting_)
        host_.runLoop(*this);
    return exitCode_;
}

void Application::quit(int exitCode)
{
    if (quitting_)
        return;
    quitting_ = true;
    exitCode_ = exitCode;
    auto all = forms_;
    for (Form* f : all)
        f->discard();
    active_ = nullptr;
    focused_ = nullptr;
}

void Application::doEvents()
{
    // Whatever the person does meanwhile may change a folder: one listed before is listed anew.
    // The copies' gate stays: a save that lets the windows draw is still under way.
    vb::forgetKeptListings();
    host_.doEvents(*this);
}

void Application::drawWindows()
{
    host_.drawWindows(*this);
}

std::function<void()> Application::drawingNowAndThen()
{
    auto last = std::make_shared<std::optional<std::chrono::steady_clock::time_point>>();
    return [this, last] {
        const auto now = std::chrono::steady_clock::now();
        if (*last && now - **last < std::chrono::milliseconds(40))
            return;
        *last = now;
        drawWindows();
    };
}

void Application::waitUntil(const std::function<bool()>& done)
{
    awaitingPerson();
    while (!done() && !quitting())
        host_.waitEvents(*this);
}

void Application::post(std::function<void()> task)
{
    posted_.push_back(std::move(task));
    host_.taskPosted(*this);
}

bool Application::runPosted()
{
    if (posted_.empty())
        return false;
    std::deque<std::function<void()>> batch;
    batch.swap(posted_);
    for (auto& task : batch)
        dispatch(task);
    return true;
}

void Application::dispatch(const std::function<void()>& fn)
{
    struct Depth
    {
        int& d;
        explicit Depth(int& x) : d(x) { ++d; }
        ~Depth() { --d; }
    };
    if (depth_ > 0) {
        Depth guard(depth_);
        fn();
        return;
    }
    std::string error;
    try {
        // The copies' gate a handler's changes take goes when the handler ends.
        const vb::SaveSpan span;
        Depth guard(depth_);
        fn();
        return;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "Errore imprevisto";
    }
    showError(error);
}

void Application::showError(const std::string& text)
{
    awaitingPerson();
    host_.msgBox(text, MsgStyle::OkOnly | MsgIcon::Critical, titleAttenzione);
}

MsgResult Application::msgBox(const std::string& text, MsgStyle style, const std::string& title)
{
    awaitingPerson();
    return host_.msgBox(text, style, title.empty() ? title_ : title);
}

std::string Application::inputBox(const std::string& prompt, const std::string& title,
                                  const std::string& defaultText)
{
    awaitingPerson();
    return host_.inputBox(prompt, title.empty() ? title_ : title, defaultText).value_or("");
}

void Application::setMousePointer(MousePointer p)
{
    if (mousePointer_ == p)
        return;
    mousePointer_ = p;
    host_.mousePointerChanged(p);
}

Size Application::screenSize() const
{
    return host_.screenSize();
}

Form* Application::findForm(const std::string& name) const
{
    for (Form* f : forms_)
        if (f->name() == name)
            return f;
    return nullptr;
}

bool Application::acceptsInput(const Form& f) const
{
    return modal_.empty() || modal_.back() == &f;
}

void Application::registerForm(Form& f)
{
    if (started_ && constructing_ == 0 && !quitting_)
        host_.formBuiltOutsideMake(f);
    forms_.push_back(&f);
}

void Application::unregisterForm(Form& f)
{
    auto drop = [&f](std::vector<Form*>& v) {
        v.erase(std::remove(v.begin(), v.end(), &f), v.end());
    };
    drop(forms_);
    drop(activation_);
    drop(modal_);
    if (active_ == &f)
        active_ = nullptr;
    if (focused_ && &focused_->form() == &f)
        focused_ = nullptr;
    if (lastPressed_ == &f)
        lastPressed_ = nullptr;
}

void Application::personPressed(Form& f)
{
    ++presses_;
    lastPressed_ = &f;
}

void Application::formShown(Form& f)
{
    activation_.erase(std::remove(activation_.begin(), activation_.end(), &f), activation_.end());
    activation_.insert(activation_.begin(), &f);
}

bool Application::formHidden(Form& f)
{
    activation_.erase(std::remove(activation_.begin(), activation_.end(), &f), activation_.end());
    if (focused_ && &focused_->form() == &f) {
        focused_ = nullptr;
        host_.focusChanged(nullptr);
    }
    if (active_ != &f)
        return false;
    active_ = nullptr;
    return true;
}

void Application::activatePrevious()
{
    if (quitting_ || active_)
        return;
    // A modal form still shown takes the activation back before any other.
    if (!modal_.empty() && modal_.back()->visible()) {
        activate(modal_.back());
        return;
    }
    if (!activation_.empty())
        activate(activation_.back());
}

void Application::activate(Form* f)
{
    if (f == active_ || quitting_)
        return;
    if (f && (!f->loaded() || !f->visible()))
        return;
    Form* old = active_;
    Control* oldFocus = focused_;
    active_ = f;
    if (f) {
        activation_.erase(std::remove(activation_.begin(), activation_.end(), f),
                          activation_.end());
        activation_.push_back(f);
    }
    if (oldFocus && (!f || &oldFocus->form() != f)) {
        focused_ = nullptr;
        host_.focusChanged(nullptr);
        oldFocus->raise(oldFocus->LostFocus, &ArrayEvents::LostFocus);
        if (active_ != f)
            return;
    }
    if (old && old->loaded() && old->Deactivate) {
        auto h = old->Deactivate;
        dispatch(h);
        if (active_ != f)
            return;
    }
    if (!f)
        return;
    host_.formActivated(*f);
    if (f->Activate) {
        auto h = f->Activate;
        dispatch(h);
        if (active_ != f)
            return;
    }
    Control* target = focusOnActivation(*f);
    if (target && focused_ != target)
        moveFocus(target);
}

Control* focusOnActivation(const Form& form)
{
    Control* target = form.activeControl();
    if (target && target->canTakeFocus() && target->shownOnScreen() && target->effectivelyEnabled())
        return target;
    const auto order = form.tabOrder();
    return order.empty() ? nullptr : order.front();
}

void Application::moveFocus(Control* c)
{
    if (focused_ == c)
        return;
    // A date being typed is settled as the focus leaves its box: one the box does not take is
    // refused, naming it, and the focus stays (the person's focus moves settle in the host
    // first; this is the program's, Enter moving to the next box).
    if (auto* picker = dynamic_cast<DatePicker*>(focused_); picker && !picker->userSettle())
        return;
    Control* old = focused_;
    focused_ = c;
    if (c)
        c->form().setActiveControl(c);
    if (old) {
        old->raise(old->LostFocus, &ArrayEvents::LostFocus);
        if (focused_ != c)
            return;
    }
    host_.focusChanged(c);
    if (c)
        c->raise(c->GotFocus, &ArrayEvents::GotFocus);
}

void Application::controlGone(Control& c)
{
    if (focused_ == &c)
        focused_ = nullptr;
}

void Application::pushModal(Form& f)
{
    modal_.erase(std::remove(modal_.begin(), modal_.end(), &f), modal_.end());
    modal_.push_back(&f);
}

void Application::popModal(Form& f)
{
    modal_.erase(std::remove(modal_.begin(), modal_.end(), &f), modal_.end());
}

void Application::timerChanged(TimerControl& t)
{
    host_.timerChanged(t);
}

} // namespace forms
