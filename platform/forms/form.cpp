// Loading, showing and unloading a form. The invariant kept by load(), unloadWith() and
// discard(): while loaded_ is true the host has the form's window and the controls hold the
// properties set since the load; when it goes false the controls are back to the properties
// saved at the load and the elements loaded at run time are gone.

#include "platform/forms/form.h"

#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/control.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/host.h"
#include "platform/forms/menu.h"

namespace forms {

namespace {

// Border and title bar of a window with a sizable or fixed border, in twips.
constexpr int borderTwips = 60;
// Counted once in the height, while borderTwips counts twice in each direction, once per edge.
constexpr int titleTwips = 330;

} // namespace

// Position and caption go straight into s_, because the setters would call touch() and could load
// a form still being built.
Form::Form(Application& app, std::string name, Rect rect, std::string caption)
    : app_(app), name_(std::move(name))
{
    s_.rect = rect;
    s_.caption = std::move(caption);
    app_.registerForm(*this);
}

Form::~Form()
{
    // No QueryUnload or Unload runs here, and no control is reset: members of a derived form class
    // are destroyed before this body starts. loaded_ goes false first, so a notify() made from
    // here on stays silent.
    if (loaded_) {
        loaded_ = false;
        host().formUnloaded(*this);
    }
    host().formDestroyed(*this);
    app_.unregisterForm(*this);
}

Host& Form::host() const
{
    return app_.host();
}

void Form::setCaption(const std::string& v)
{
    // Loading must come before the change: load() copies s_ to design_, so a later unload takes
    // the new caption back. The Load handler may also set the caption, so the comparison has to
    // follow it.
    touch();
    if (s_.caption == v)
        return;
    s_.caption = v;
    notify(Prop::Text);
}

void Form::setLeft(int v)
{
    move(v, s_.rect.top, s_.rect.width, s_.rect.height);
}

void Form::setTop(int v)
{
    move(s_.rect.left, v, s_.rect.width, s_.rect.height);
}

void Form::setWidth(int v)
{
    move(s_.rect.left, s_.rect.top, v, s_.rect.height);
}

void Form::setHeight(int v)
{
    move(s_.rect.left, s_.rect.top, s_.rect.width, v);
}

void Form::move(int left, int top, int width, int height)
{
    touch();
    Rect r{left, top, width, height};
    // A negative size refuses the whole move, position included; a negative left or top is
    // accepted.
    if (width < 0 || height < 0 || r == s_.rect)
        return;
    bool resized = width != s_.rect.width || height != s_.rect.height;
    s_.rect = r;
    notify(Prop::Geometry);
    if (resized && loaded_ && Resize) {
        // The handler is run from a copy, which stays alive even if the handler assigns another
        // function to Resize. The other events are raised the same way.
        auto h = Resize;
        app_.dispatch(h);
    }
}

int Form::scaleWidth() const
{
    int border = s_.borderStyle == BorderStyle::None ? 0 : 2 * borderTwips;
    return std::max(0, s_.rect.width - border);
}

// With a border, a height of 6000 leaves 6000 - (2 * 60 + 330) = 5550; a height below 450 gives 0,
// not a negative size.
int Form::scaleHeight() const
{
    int frame = s_.borderStyle == BorderStyle::None ? 0 : 2 * borderTwips + titleTwips;
    return std::max(0, s_.rect.height - frame);
}

Size Form::shownInnerSize() const
{
    const Size inner{scaleWidth(), scaleHeight()};
    if (s_.borderStyle == BorderStyle::Sizable || s_.borderStyle == BorderStyle::None ||
        s_.borderStyle == BorderStyle::SizableToolWindow)
        return inner;
    constexpr int maxGrowthTwips = 600;
    constexpr int marginTwips = 60;
    int right = 0;
    int bottom = 0;
    for (const Control* c : controls_) {
        if (c->container() || !c->visible() || c->left() >= width() || c->top() >= height())
            continue;
        right = std::max(right, c->left() + c->width());
        bottom = std::max(bottom, c->top() + c->height());
    }
    // For a fixed form 6000 wide the inner width is 5880. A control ending at 6100 widens it to
    // 6160, one ending at 7000 only to the cap of 6480, and one ending at 3000 leaves it at 5880.
    return {std::max(inner.width, std::min(right + marginTwips, inner.width + maxGrowthTwips)),
            std::max(inner.height, std::min(bottom + marginTwips, inner.height + maxGrowthTwips))};
}

void Form::centre()
{
    Size screen = host().screenSize();
    // On a screen 15360 wide, a form 9360 wide gets left 3000. A form larger than the screen gets
    // a negative position, so that it overhangs both sides equally.
    move((screen.width - s_.rect.width) / 2, (screen.height - s_.rect.height) / 2, s_.rect.width,
         s_.rect.height);
}

void Form::setEnabled(bool v)
{
    touch();
    if (s_.enabled == v)
        return;
    s_.enabled = v;
    notify(Prop::Enabled);
}

void Form::setBorderStyle(BorderStyle b)
{
    s_.borderStyle = b;
    notify(Prop::Style);
}

void Form::setWindowState(WindowState w)
{
    touch();
    if (s_.windowState == w)
        return;
    s_.windowState = w;
    notify(Prop::Geometry);
}

void Form::setPicture(const Picture& p)
{
    touch();
    if (s_.picture == p)
        return;
    s_.picture = p;
    notify(Prop::Picture);
}

void Form::setBackColor(Color c)
{
    touch();
    if (s_.backColor == c)
        return;
    s_.backColor = c;
    notify(Prop::Colors);
}

void Form::clearDrawing()
{
    touch();
    if (s_.drawing.empty())
        return;
    s_.drawing.clear();
    notify(Prop::Drawing);
}

void Form::draw(DrawOp op)
{
    touch();
    s_.drawing.push_back(std::move(op));
    // Operations add up in call order. An unload puts back the list held when the form was loaded.
    notify(Prop::Drawing);
}

void Form::setMousePointer(MousePointer p)
{
    if (s_.mousePointer == p)
        return;
    s_.mousePointer = p;
    notify(Prop::Style);
}

void Form::load()
{
    if (loaded_ || app_.quitting())
        return;
    // The design values are saved before the host or the Load handler can change any;
    // finishUnload() restores exactly these.
    for (Control* c : controls_)
        c->saveDesign();
    design_ = s_;
    // Set before the handler runs: a property set inside Load calls touch(), which would otherwise
    // load the form again without end.
    loaded_ = true;
    loading_ = true;
    host().formLoaded(*this);
    for (Control* c : controls_)
        if (TimerControl* t = c->asTimer())
            app_.timerChanged(*t);
    if (Load) {
        auto h = Load;
        app_.dispatch(h);
    }
    loading_ = false;
}

void Form::show()
{
    load();
    // Still unloaded when the application is quitting or the Load handler unloaded the form.
    if (!loaded_)
        return;
    if (!visible_) {
        // finishUnload() clears shownOnce_, so a form loaded again is centred again, while one
        // merely hidden reappears where it was.
        if (!shownOnce_ && s_.startCentred)
            centre();
        shownOnce_ = true;
        visible_ = true;
        host().formShown(*this, false);
        app_.formShown(*this);
    }
    app_.activate(this);
}

void Form::showModal()
{
    load();
    if (!loaded_)
        return;
    if (!shownOnce_ && s_.startCentred)
        centre();
    shownOnce_ = true;
    modal_ = true;
    app_.pushModal(*this);
    if (!visible_) {
        visible_ = true;
        host().formShown(*this, true);
        app_.formShown(*this);
    }
    app_.activate(this);
    // Handlers run up to this point may have hidden or unloaded the form; entering the modal loop
    // then would wait on a window that is already gone.
    if (visible_ && loaded_ && !app_.quitting()) {
        app_.awaitingPerson();
        host().runModal(*this);
    }
    // hide() and finishUnload() clear modal_ when they pop the form, so this pops only if the loop
    // ended some other way.
    if (modal_) {
        modal_ = false;
        app_.popModal(*this);
    }
}

void Form::hide()
{
    // Hiding an unloaded form loads it and runs its Load handler, then leaves it loaded and not
    // shown.
    load();
    if (!visible_)
        return;
    visible_ = false;
    if (modal_) {
        modal_ = false;
        app_.popModal(*this);
    }
    host().formHidden(*this);
    if (app_.formHidden(*this))
        app_.activatePrevious();
}

bool Form::unload()
{
    return unloadWith(UnloadMode::FormCode);
}

bool Form::userClose()
{
    if (!app_.acceptsInput(*this))
        return false;
    return unloadWith(UnloadMode::FormControlMenu);
}

bool Form::unloadWith(UnloadMode mode)
{
    if (!loaded_)
        return true;
    // A handler that calls unload() on its own form gets true at once, without the events starting
    // again; the outer call still decides, and may yet be cancelled.
    if (unloading_)
        return true;
    unloading_ = true;
    bool cancel = false;
    if (QueryUnload) {
        auto h = QueryUnload;
        // `cancel` is captured by reference and read right afterwards, so the handler must have
        // finished when dispatch() returns.
        app_.dispatch([&] { h(cancel, mode); });
    }
    if (!cancel && Unload) {
        auto h = Unload;
        app_.dispatch([&] { h(cancel); });
    }
    unloading_ = false;
    if (cancel)
        return false;
    // A handler may have led to discard(), which has already reset the form.
    if (!loaded_)
        return true;
    bool wasActive = finishUnload();
    if (wasActive)
        app_.activatePrevious();
    return true;
}

bool Form::finishUnload()
{
    bool wasActive = false;
    if (visible_) {
        visible_ = false;
        host().formHidden(*this);
        wasActive = app_.formHidden(*this);
    }
    if (modal_) {
        modal_ = false;
        app_.popModal(*this);
    }
    // Cleared before the timers are reported and the controls restored, so that notify() sends the
    // host nothing about the reset.
    loaded_ = false;
    for (Control* c : controls_)
        if (TimerControl* t = c->asTimer())
            app_.timerChanged(*t);
    // Elements loaded at run time did not exist when load() saved the designs, so they go before
    // the restoring loop.
    for (ControlArrayBase* a : arrays_)
        a->unloadRuntimeElements();
    for (Control* c : controls_)
        c->restoreDesign();
    // Assigned whole, since the setters would call touch() and load the form again.
    s_ = design_;
    activeControl_ = nullptr;
    shownOnce_ = false;
    host().formUnloaded(*this);
    return wasActive;
}

void Form::discard()
{
    if (loaded_)
        finishUnload();
}

Control* Form::find(const std::string& name, int index) const
{
    for (Control* c : controls_)
        if (c->name() == name && c->index() == index)
            return c;
    return nullptr;
}

std::vector<Menu*> Form::menus() const
{
    std::vector<Menu*> out;
    for (Control* c : controls_)
        if (auto* m = dynamic_cast<Menu*>(c); m && !m->parentMenu())
            out.push_back(m);
    return out;
}

std::vector<Control*> Form::tabOrder() const
{
    std::vector<Control*> out;
    for (Control* c : controls_)
        if (c->canTakeFocus() && c->tabStop() && c->shownOnScreen() && c->effectivelyEnabled())
            out.push_back(c);
    // Controls with equal tab indexes keep their declaration order.
    std::stable_sort(out.begin(), out.end(),
                     [](Control* a, Control* b) { return a->tabIndex() < b->tabIndex(); });
    return out;
}

void Form::focusNext(bool backwards)
{
    auto order = tabOrder();
    if (order.empty())
        return;
    Control* current = app_.focusedControl();
    auto it = std::find(order.begin(), order.end(), current);
    size_t next;
    if (it == order.end())
        next = backwards ? order.size() - 1 : 0;
    else {
        size_t i = static_cast<size_t>(it - order.begin());
        // With five controls, going back from the first gives (0 + 5 - 1) % 5 = 4, the last.
        // Adding the size before subtracting keeps the unsigned index from wrapping below zero.
        next = backwards ? (i + order.size() - 1) % order.size() : (i + 1) % order.size();
    }
    order[next]->userFocus();
}

void Form::userActivate()
{
    if (!loaded_ || !visible_ || !app_.acceptsInput(*this))
        return;
    app_.activate(this);
}

void Form::userResize(int width, int height)
{
    if (width == s_.rect.width && height == s_.rect.height)
        return;
    // Stored without notify(), unlike move(): the change comes from the window itself.
    s_.rect.width = width;
    s_.rect.height = height;
    if (loaded_ && Resize) {
        auto h = Resize;
        app_.dispatch(h);
    }
}

void Form::userMove(int left, int top)
{
    s_.rect.left = left;
    s_.rect.top = top;
}

void Form::userClick()
{
    if (!loaded_ || !visible_ || !app_.acceptsInput(*this))
        return;
    app_.personPressed(*this);
    app_.activate(this);
    if (Click) {
        auto h = Click;
        app_.dispatch(h);
    }
}

void Form::userMouseMove(int button, int shift, int x, int y)
{
    if (!loaded_ || !visible_ || !MouseMove)
        return;
    auto h = MouseMove;
    app_.dispatch([h, button, shift, x, y] { h(button, shift, x, y); });
}

void Form::userMouseLeave()
{
    if (!loaded_ || !visible_ || !MouseLeave)
        return;
    auto h = MouseLeave;
    app_.dispatch(h);
}

void Form::touch()
{
    // Before the start, or while a form is being constructed, setters only change the values that
    // load() will later save as the design.
    if (!loaded_ && app_.started() && !app_.quitting() && !app_.constructing())
        load();
}

void Form::registerControl(Control& c)
{
    // After a removal an index can repeat: with 0, 1, 2 and the first one gone, the next control
    // also gets 2, and tabOrder() places it after the older one.
    c.setTabIndex(static_cast<int>(controls_.size()));
    controls_.push_back(&c);
}

void Form::unregisterControl(Control& c)
{
    controls_.erase(std::remove(controls_.begin(), controls_.end(), &c), controls_.end());
    // Keeps activeControl() from returning a pointer to a control that is gone.
    if (activeControl_ == &c)
        activeControl_ = nullptr;
}

void Form::registerArray(ControlArrayBase& a)
{
    arrays_.push_back(&a);
}

void Form::unregisterArray(ControlArrayBase& a)
{
    arrays_.erase(std::remove(arrays_.begin(), arrays_.end(), &a), arrays_.end());
}

void Form::notify(Prop p)
{
    if (loaded_)
        host().formChanged(*this, p);
}

} // namespace forms
