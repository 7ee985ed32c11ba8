#pragma once
// The application: the forms of one running program, which of them is active and which
// control has the focus, the mouse pointer, the printer, the dispatch of events with its
// error box, posted tasks and DoEvents. The host drives it; one program holds one.
//
// Activation: showing a form makes it the active window (Deactivate of the one before, then
// Activate). When the active form is hidden or unloaded, the form that was active before it
// and is still shown becomes active again and receives Activate: this is how a form learns
// that a pick list over it has closed. Focus is program-wide: when another form becomes
// active, the control that had the focus receives LostFocus and the new form's active
// control GotFocus.
//
// The application must outlive its forms: a program declares it before them.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/dialogs.h"
#include "platform/forms/types.h"

namespace forms {

class Control;
class Form;
class Host;
class Printer;
class TimerControl;

class Application
{
public:
    explicit Application(Host& host, std::string title = "Ambrelo");
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    Host& host() const { return host_; }
    Printer& printer() { return *printer_; }
    // The default title of message and input boxes.
    const std::string& title() const { return title_; }
    void setTitle(std::string t) { title_ = std::move(t); }

    // --- Running ---
    // From now on, code that touches a form loads it. run() calls it.
    void start();
    bool started() const { return started_; }
    // Starts, shows `startForm` and runs the host's event loop until quit() or until no form
    // is loaded. Returns the exit code given to quit() (0 otherwise).
    int run(Form& startForm);
    // Ends the program: every form goes without events, the loops return.
    void quit(int exitCode = 0);
    bool quitting() const { return quitting_; }
    // Builds a form (or anything that builds forms) while the application runs: properties
    // its constructor sets do not load it, so its Load runs later, once its handlers are wired.
    template <class F, class... Args> std::unique_ptr<F> make(Args&&... args)
    {
        ++constructing_;
        struct Done
        {
            int& n;
            ~Done() { --n; }
        } done{constructing_};
        return std::make_unique<F>(std::forward<Args>(args)...);
    }
    // True while make() builds: touching a form then does not load it.
    bool constructing() const { return constructing_ > 0; }
    int exitCode() const { return exitCode_; }

    // Lets pending window events and posted tasks run.
    void doEvents();
    // Draws the windows while a long step runs that takes no input of the person (a copy of
    // the company's files): the person's keys and clicks wait until it ends, and so do posted
    // tasks.
    void drawWindows();
    // The same for a step that asks it once per file of thousands: what it calls draws the
    // windows at its first call and then at most every few hundredths of a second.
    std::function<void()> drawingNowAndThen();
    // Runs events, sleeping between them, until `done()` is true or the application quits:
    // the wait for a person that uses no processor time while nothing happens.
    void waitUntil(const std::function<bool()>& done);
    // Runs `task` at the next turn of the event loop (or DoEvents); the host is told
    // (Host::taskPosted) so that its loop wakes.
    void post(std::function<void()> task);
    // Runs the tasks posted so far; returns whether any ran. Hosts call it from their loop.
    bool runPosted();

    // Runs `fn` as an event handler: an exception that leaves the outermost handler is
    // caught here and its text shown in a message box titled "Attenzione" with the error
    // icon; the program goes on.
    void dispatch(const std::function<void()>& fn);
    int dispatchDepth() const { return depth_; }
    // Before the program waits for a person (a box, a dialog, a modal window): folder listings
    // kept are dropped, and the copies' gate this program's saves hold goes (vb::SaveSpan).
    void awaitingPerson();

    // --- Boxes (title empty: the application title) ---
    MsgResult msgBox(const std::string& text, MsgStyle style = MsgStyle::OkOnly,
                     const std::string& title = {});
    // The text typed, or an empty text when the person cancelled.
    std::string inputBox(const std::string& prompt, const std::string& title = {},
                         const std::string& defaultText = {});

    // --- The screen ---
    // Screen.MousePointer: the hourglass while a long step runs.
    void setMousePointer(MousePointer p);
    MousePointer mousePointer() const { return mousePointer_; }
    Size screenSize() const;

    // --- Forms ---
    const std::vector<Form*>& forms() const { return forms_; }
    Form* findForm(const std::string& name) const;
    Form* activeForm() const { return active_; }
    Control* focusedControl() const { return focused_; }
    // The innermost form shown modally, or null.
    Form* modalForm() const { return modal_.empty() ? nullptr : modal_.back(); }
    // Whether the person can act on `f` now (no other modal form above it).
    bool acceptsInput(const Form& f) const;

    // --- The person's presses ---
    // Each press of the person on a control, on a form's surface or on a menu item counts here,
    // with the form it landed on. A form that loses the activation tells by them whether the
    // person went to another window or the window system moved the activation by itself (a
    // window manager activating the window shown just before).
    void personPressed(Form& f);
    long presses() const { return presses_; }
    // The form of the last press; null before any, or once that form is gone.
    Form* lastPressed() const { return lastPressed_; }

    // --- For the model's own use ---
    void registerForm(Form& f);
    void unregisterForm(Form& f);
    void formShown(Form& f);
    // Takes a hidden form out of the activation order; returns whether it was the active one.
    bool formHidden(Form& f);
    // Activates the form that was active before the one just hidden, if still shown.
    void activatePrevious();
    void activate(Form* f);
    void moveFocus(Control* c);
    void controlGone(Control& c);
    void pushModal(Form& f);
    void popModal(Form& f);
    void timerChanged(TimerControl& t);

private:
    void showError(const std::string& text);

    Host& host_;
    std::string title_;
    std::unique_ptr<Printer> printer_;
    std::vector<Form*> forms_;
    std::vector<Form*> activation_; // shown forms, most recently active last
    std::vector<Form*> modal_;
    Form* active_ = nullptr;
    Control* focused_ = nullptr;
    Form* lastPressed_ = nullptr;
    long presses_ = 0;
    std::deque<std::function<void()>> posted_;
    MousePointer mousePointer_ = MousePointer::Default;
    bool started_ = false;
    bool quitting_ = false;
    int constructing_ = 0;
    bool activating_ = false;
    int exitCode_ = 0;
    int depth_ = 0;
    std::function<void(const std::string&)> previousNote_; // the gate's note before this one
    std::function<bool()> previousGiveUp_;                 // and its giving up
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true); // false once this is gone
};

} // namespace forms
