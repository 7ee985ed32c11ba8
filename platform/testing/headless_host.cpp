/*
 * Answers a program's dialogs, modal windows and DoEvents calls from queues the test fills
 * beforehand, and records what was shown. Answers are taken from the front; one left over when the
 * host is destroyed fails the test, and so does a dialog that no prepared answer covers. Actions
 * given to atDoEvents are run by runLoop, runModal and doEvents through runOneAction, which takes
 * one at a time. Timers tick only inside advanceTime, so no test depends on the clock for them.
 */
#include "platform/testing/headless_host.h"

#include <algorithm>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

namespace ambtest {

namespace {

// Holds the host made last, and null once that one is destroyed, even if an earlier host still
// lives. The reference lets the constructor and destructor reassign it.
const HeadlessHost*& latestHost()
{
    static const HeadlessHost* host = nullptr;
    return host;
}

} // namespace

const HeadlessHost* HeadlessHost::latest()
{
    return latestHost();
}

HeadlessHost::HeadlessHost()
{
    latestHost() = this;
    printer_.deviceName = "Stampante di prova";
    printer_.fonts = {"Arial", "Courier New", "Times New Roman"};
}

HeadlessHost::~HeadlessHost()
{
    // With hosts A and then B alive, destroying A must leave the pointer on B.
    if (latestHost() == this)
        latestHost() = nullptr;
    // ADD_FAILURE does not stop the destructor, so every kind of leftover below is reported in one
    // run.
    for (const MsgAnswer& a : msgAnswers_)
        ADD_FAILURE() << "Risposta a un messaggio non usata"
                      << (a.expectedText ? ": " + *a.expectedText : std::string());
    if (!inputAnswers_.empty())
        ADD_FAILURE() << inputAnswers_.size() << " risposte a InputBox non usate";
    if (!fileAnswers_.empty())
        ADD_FAILURE() << fileAnswers_.size() << " risposte a finestre di file non usate";
    if (!dialogAnswers_.empty())
        ADD_FAILURE() << dialogAnswers_.size() << " risposte a finestre comuni non usate";
    // runModal looks windows up with operator[], which leaves an empty list for a name without
    // actions; only a list that still holds something counts, with one failure per window name.
    for (const auto& [name, list] : modalActions_)
        if (!list.empty())
            ADD_FAILURE() << "Azione per la finestra modale " << name << " non usata";
    if (!actions_.empty())
        ADD_FAILURE() << actions_.size() << " azioni per DoEvents non usate";
    if (!drawingActions_.empty())
        ADD_FAILURE() << drawingActions_.size() << " azioni al disegno delle finestre non usate";
    for (const auto& [text, action] : whileShown_)
        ADD_FAILURE() << "Azione per il messaggio non mostrato: " << text;
}

// Without `expectedText` the answer goes to whatever message next reaches the queue; with it,
// msgBox also compares the text shown.
void HeadlessHost::answerNext(forms::MsgResult answer, std::optional<std::string> expectedText)
{
    msgAnswers_.push_back({answer, std::move(expectedText)});
}

void HeadlessHost::answerInput(std::string text)
{
    inputAnswers_.emplace_back(std::move(text));
}

void HeadlessHost::cancelInput()
{
    // An empty optional is the cancel itself, distinct from an empty text typed and confirmed, and
    // inputBox hands it on without a failure.
    inputAnswers_.emplace_back(std::nullopt);
}

void HeadlessHost::answerFile(std::string path, int filterIndex)
{
    fileAnswers_.emplace_back(forms::FileDialogResult{std::move(path), filterIndex});
}

void HeadlessHost::cancelFile()
{
    fileAnswers_.emplace_back(std::nullopt);
}

// Colour, font, printer and folder answers share one queue, so the order in which the program
// opens these dialogs is checked too: nextDialog fails the test when the front answer is of
// another kind.
void HeadlessHost::answerColor(forms::Color c)
{
    DialogAnswer a;
    a.kind = DialogAnswer::Kind::Color;
    a.color = c;
    dialogAnswers_.push_back(a);
}

void HeadlessHost::answerFont(forms::FontChoice f)
{
    DialogAnswer a;
    a.kind = DialogAnswer::Kind::Font;
    a.font = std::move(f);
    dialogAnswers_.push_back(a);
}

void HeadlessHost::answerPrinter(forms::PrinterSetup s)
{
    DialogAnswer a;
    a.kind = DialogAnswer::Kind::Printer;
    a.printer = std::move(s);
    dialogAnswers_.push_back(a);
}

void HeadlessHost::answerFolder(std::string path)
{
    DialogAnswer a;
    a.kind = DialogAnswer::Kind::Folder;
    a.folder = std::move(path);
    dialogAnswers_.push_back(a);
}

// A cancel fits whichever of the common dialogs comes next, since nextDialog looks for it before
// comparing kinds.
void HeadlessHost::cancelNextDialog()
{
    DialogAnswer a;
    a.kind = DialogAnswer::Kind::Cancel;
    dialogAnswers_.push_back(a);
}

// Several actions under one name serve successive showings of that window, the first showing
// taking the first action.
void HeadlessHost::whenModal(const std::string& formName, std::function<void(forms::Form&)> action)
{
    modalActions_[formName].push_back(std::move(action));
}

void HeadlessHost::atDoEvents(std::function<void()> action)
{
    actions_.push_back(std::move(action));
}

const ShownMessage& HeadlessHost::lastMessage() const
{
    // The result is a reference, so the case without messages needs an object that outlives the
    // call.
    static const ShownMessage none;
    if (messages_.empty()) {
        ADD_FAILURE() << "Nessun messaggio mostrato";
        return none;
    }
    return messages_.back();
}

std::vector<forms::TimerControl*> HeadlessHost::runningTimers() const
{
    std::vector<forms::TimerControl*> out;
    for (const TimerEntry& e : timers_)
        if (e.timer->running())
            out.push_back(e.timer);
    return out;
}

// Works on a snapshot, because a tick may add or drop entries of timers_; a timer not running at
// the start gets none of the time. Each timer uses up its whole time before the next one starts:
// with A and B both at an interval of 100, 200 ms tick A, A, B, B. What is left stays for the next
// call: 250 ms give two ticks and keep 50.
void HeadlessHost::advanceTime(int ms)
{
    for (forms::TimerControl* t : runningTimers()) {
        auto find = [this, t] {
            return std::find_if(timers_.begin(), timers_.end(),
                                [t](const TimerEntry& e) { return e.timer == t; });
        };
        auto it = find();
        // An earlier timer's handler may have removed this one, so its pointer is not touched
        // before it is found again.
        if (it == timers_.end())
            continue;
        it->elapsed += ms;
        while (it != timers_.end() && t->running() && it->elapsed >= t->interval()) {
            // Subtracted before the tick, since the handler may erase this entry and leave `it`
            // invalid.
            it->elapsed -= t->interval();
            t->tick();
            // A handler may have unloaded the form or destroyed this timer.
            it = find();
        }
    }
}

void HeadlessHost::formLoaded(forms::Form& f)
{
    windowLog_.push_back("load " + f.name());
}

void HeadlessHost::formUnloaded(forms::Form& f)
{
    windowLog_.push_back("unload " + f.name());
    // advanceTime and runningTimers follow the stored timer pointers, so entries must go before
    // the form's timers do.
    std::erase_if(timers_, [&f](const TimerEntry& e) { return e.form == &f; });
}

void HeadlessHost::formDestroyed(forms::Form& f)
{
    // Drops whatever entries are left for a form that is destroyed, without adding a line to the
    // window log.
    std::erase_if(timers_, [&f](const TimerEntry& e) { return e.form == &f; });
}

void HeadlessHost::formBuiltOutsideMake(forms::Form& f)
{
    outsideMake_.push_back(f.name());
    ADD_FAILURE() << "La finestra " << f.name()
                  << " è costruita dopo l'avvio fuori da Application::make";
}

void HeadlessHost::formShown(forms::Form& f, bool modal)
{
    windowLog_.push_back((modal ? "modal " : "show ") + f.name());
}

void HeadlessHost::formHidden(forms::Form& f)
{
    windowLog_.push_back("hide " + f.name());
}

void HeadlessHost::formActivated(forms::Form& f)
{
    windowLog_.push_back("activate " + f.name());
}

void HeadlessHost::timerChanged(forms::TimerControl& t)
{
    for (TimerEntry& e : timers_)
        if (e.timer == &t) {
            // A change starts the count afresh: a timer with 80 of 100 ms elapsed needs the full
            // interval again.
            e.elapsed = 0;
            return;
        }
    // The timer is stored twice, as itself and as a Control, so that controlRemoved can compare
    // addresses with no cast.
    timers_.push_back({&t, &t, &t.form(), 0});
}

void HeadlessHost::controlRemoved(forms::Control& c)
{
    std::erase_if(timers_, [&c](const TimerEntry& e) { return e.control == &c; });
}

void HeadlessHost::mousePointerChanged(forms::MousePointer p)
{
    pointers_.push_back(p);
    // A program that changes its pointer is working, not waiting for nobody: a long job run
    // again and again (a benchmark's repetitions) starts its idle count afresh each time.
    idleCalls_ = 0;
}

bool HeadlessHost::runOneAction()
{
    if (actions_.empty())
        return false;
    // Taken off the queue before it runs: the action may queue others or come back here through
    // doEvents, and must not find itself at the front again.
    auto action = std::move(actions_.front());
    actions_.pop_front();
    action();
    return true;
}

// Ends when the program quits, when no form is loaded, or when neither a queued action nor a
// posted task is left, so a test never waits for a person. Posted tasks get their turn only when
// the action queue is empty.
void HeadlessHost::runLoop(forms::Application& app)
{
    while (!app.quitting()) {
        bool any = false;
        for (forms::Form* f : app.forms())
            any = any || f->loaded();
        if (!any)
            return;
        if (!runOneAction() && !app.runPosted())
            return;
    }
}

void HeadlessHost::runModal(forms::Form& form)
{
    auto& list = modalActions_[form.name()];
    if (list.empty()) {
        ADD_FAILURE() << "La finestra modale " << form.name()
                      << " attende l'utente, ma il test non dice che cosa fare";
        // The failure alone would leave the window up; hiding it lets the program go on after its
        // modal call.
        form.hide();
        return;
    }
    auto action = std::move(list.front());
    // Popped before the call, so the same window shown again from within the action takes the next
    // action in the list.
    list.pop_front();
    action(form);
    // Whatever the action left to do through DoEvents and posted tasks runs now.
    while (form.visible() && form.loaded() && !form.app().quitting()) {
        // With nothing left to run, nothing could close the window any more and the loop would not
        // end.
        if (!runOneAction() && !form.app().runPosted()) {
            ADD_FAILURE() << "La finestra modale " << form.name()
                          << " è rimasta aperta alla fine dell'azione del test";
            form.hide();
            return;
        }
    }
}

void HeadlessHost::doEvents(forms::Application& app)
{
    bool ran = runOneAction();
    // runPosted stands first because || skips its right side: the other way round, posted tasks
    // would wait whenever an action had run.
    ran = app.runPosted() || ran;
    if (ran) {
        idleCalls_ = 0;
        return;
    }
    // Counts calls in a row that find nothing to do; with a limit of 3, the third one fails the
    // test. The exception is needed as well, because ADD_FAILURE returns and the program would go
    // on calling DoEvents in its waiting loop.
    if (++idleCalls_ >= idleLimit_) {
        idleCalls_ = 0;
        ADD_FAILURE() << "DoEvents chiamato " << idleLimit_
                      << " volte senza nulla da fare: il programma attende l'utente";
        throw std::runtime_error("Attesa senza fine in DoEvents");
    }
}

// Picks the answer in a fixed order: Escape's while answerAsEscape_ is set, the standing answer
// for this exact text, the front of the queue, OK for a message with that one button under
// autoAcknowledge_, and last a failure with Escape's answer. Only the third way uses up a queued
// answer.
forms::MsgResult HeadlessHost::msgBox(const std::string& text, forms::MsgStyle style,
                                      const std::string& title)
{
    idleCalls_ = 0; // a message answered is something done
    const auto meanwhile = std::find_if(whileShown_.begin(), whileShown_.end(),
                                        [&](const auto& w) { return w.first == text; });
    if (meanwhile != whileShown_.end()) {
        // Moved out and erased before it runs, so an action that shows the same text again does
        // not start itself again. Messages shown by the action are recorded before this one, which
        // is stored at the end.
        const std::function<void()> action = std::move(meanwhile->second);
        whileShown_.erase(meanwhile);
        action();
    }
    ShownMessage m;
    m.text = text;
    m.title = title;
    m.icon = forms::iconOf(style);
    m.buttons = forms::buttonsOf(style);
    m.defaultButton = forms::defaultButtonOf(style);
    m.modal = forms::modalOf(style);
    const auto standing = std::find_if(standingAnswers_.begin(), standingAnswers_.end(),
                                       [&](const auto& s) { return s.first == text; });
    if (answerAsEscape_) {
        m.answer = forms::escapeResultOf(m.buttons);
    } else if (standing != standingAnswers_.end()) {
        m.answer = standing->second;
    } else if (!msgAnswers_.empty()) {
        MsgAnswer a = msgAnswers_.front();
        msgAnswers_.pop_front();
        // Neither a different text nor an answer without a button here holds the answer back: the
        // test fails, yet the program still gets what was queued.
        if (a.expectedText && *a.expectedText != text)
            ADD_FAILURE() << "Messaggio atteso: \"" << *a.expectedText << "\"\nmostrato: \"" << text
                          << "\"";
        auto allowed = forms::resultsOf(m.buttons);
        if (std::find(allowed.begin(), allowed.end(), a.answer) == allowed.end())
            ADD_FAILURE() << "La risposta " << static_cast<int>(a.answer)
                          << " non è un pulsante del messaggio \"" << text << "\"";
        m.answer = a.answer;
    } else if (autoAcknowledge_ && m.buttons == forms::MsgStyle::OkOnly) {
        m.answer = forms::MsgResult::Ok;
    } else {
        ADD_FAILURE() << "Messaggio senza risposta nel test: [" << title << "] " << text;
        m.answer = forms::escapeResultOf(m.buttons);
    }
    messages_.push_back(m);
    return m.answer;
}

// With no answer queued the test fails and the program sees a cancel; the prompt is recorded in
// either case.
std::optional<std::string> HeadlessHost::inputBox(const std::string& prompt,
                                                  const std::string& title,
                                                  const std::string& defaultText)
{
    ShownInput in{prompt, title, defaultText, std::nullopt};
    if (inputAnswers_.empty()) {
        ADD_FAILURE() << "InputBox senza risposta nel test: [" << title << "] " << prompt;
    } else {
        in.answer = inputAnswers_.front();
        inputAnswers_.pop_front();
    }
    inputs_.push_back(in);
    return in.answer;
}

std::optional<forms::FileDialogResult>
HeadlessHost::fileDialog(const forms::FileDialogRequest& request)
{
    // Recorded before an answer is looked for, so the request can be inspected even when none was
    // prepared.
    fileDialogs_.push_back(request);
    if (fileAnswers_.empty()) {
        ADD_FAILURE() << "Finestra di scelta file senza risposta nel test: " << request.title;
        return std::nullopt;
    }
    auto a = fileAnswers_.front();
    fileAnswers_.pop_front();
    return a;
}

// Gives nothing for a cancel, an empty queue or an answer of another kind, the last two failing
// the test. A wrong answer is used up as well: with Color and then Font queued, a first font
// dialog fails and drops Color, and a second one gets Font.
std::optional<HeadlessHost::DialogAnswer> HeadlessHost::nextDialog(DialogAnswer::Kind kind,
                                                                   const char* what)
{
    if (dialogAnswers_.empty()) {
        ADD_FAILURE() << "Finestra " << what << " senza risposta nel test";
        return std::nullopt;
    }
    DialogAnswer a = dialogAnswers_.front();
    dialogAnswers_.pop_front();
    if (a.kind == DialogAnswer::Kind::Cancel)
        return std::nullopt;
    if (a.kind != kind) {
        ADD_FAILURE() << "La risposta preparata non è per la finestra " << what;
        return std::nullopt;
    }
    return a;
}

std::optional<forms::Color> HeadlessHost::colorDialog(forms::Color)
{
    auto a = nextDialog(DialogAnswer::Kind::Color, "dei colori");
    if (!a)
        return std::nullopt;
    return a->color;
}

std::optional<forms::FontChoice> HeadlessHost::fontDialog(const forms::FontChoice&,
                                                          const std::vector<std::string>& fonts)
{
    auto a = nextDialog(DialogAnswer::Kind::Font, "dei caratteri");
    if (!a)
        return std::nullopt;
    // A person could pick only from the list offered, so a name outside it fails the test, though
    // the program still receives the font.
    if (std::find(fonts.begin(), fonts.end(), a->font.font.name) == fonts.end())
        ADD_FAILURE() << "Il carattere " << a->font.font.name << " non è tra quelli offerti";
    return a->font;
}

std::optional<forms::PrinterSetup> HeadlessHost::printerDialog(const forms::PrinterSetup&)
{
    auto a = nextDialog(DialogAnswer::Kind::Printer, "di impostazione stampante");
    if (!a)
        return std::nullopt;
    return a->printer;
}

std::optional<std::string> HeadlessHost::folderDialog(const std::string&, const std::string&)
{
    auto a = nextDialog(DialogAnswer::Kind::Folder, "di scelta cartella");
    if (!a)
        return std::nullopt;
    return a->folder;
}

bool HeadlessHost::openWithDesktop(const std::string& pathOrUrl, std::string* cause)
{
    // Recorded ahead of the refusal, so a refused attempt shows up among the opened ones too.
    opened_.push_back(pathOrUrl);
    if (refusal_) {
        if (cause)
            *cause = *refusal_;
        return false;
    }
    return true;
}

// The window a caption names, as the Qt host's registry chooses it: a window with exactly that
// caption first, else the first whose caption begins with it; an empty caption names none.
std::vector<std::string>::iterator HeadlessHost::windowNamed(std::string_view caption)
{
    // Each caption begins with the empty text, so without this check the prefix search would
    // return the first window.
    if (caption.empty())
        return otherWindows_.end();
    auto exact = std::find(otherWindows_.begin(), otherWindows_.end(), caption);
    if (exact != otherWindows_.end())
        return exact;
    // compare stops at the end of a shorter caption and finds it unequal: "Cli" does not match
    // "Clienti", while "Clienti 2" does.
    return std::find_if(otherWindows_.begin(), otherWindows_.end(), [&](const std::string& c) {
        return c.compare(0, caption.size(), caption) == 0;
    });
}

bool HeadlessHost::activateWindowByCaption(std::string_view captionPrefix)
{
    auto it = windowNamed(captionPrefix);
    if (it == otherWindows_.end())
        return false;
    // Records the window's full caption, not the prefix asked for: "Clienti" may be stored as
    // "Clienti 2". The window stays in the list.
    activatedWindows_.push_back(*it);
    return true;
}

// Closes at most one window per call, so the count is 0 or 1; two windows sharing a prefix take
// two calls.
int HeadlessHost::closeWindowsByCaption(std::string_view captionPrefix)
{
    auto it = windowNamed(captionPrefix);
    if (it == otherWindows_.end())
        return 0;
    otherWindows_.erase(it);
    return 1;
}

} // namespace ambtest
