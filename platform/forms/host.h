#pragma once
// The Host carries everything that needs a screen, a person or a printer. The Qt host shows
// real windows; the headless host of the tests answers from a script and records what it
// was shown.
//
// Direction of calls. The model tells the host what changed through the notifications
// below (a window to make, show, hide, bring to the front; a property to mirror). The host
// tells the model what the person did through the user actions of the controls and forms
// (TextBox::userEdit, Control::userPress and userRelease, Form::userClose...), which raise
// the model's events once. A host must not call a user action from inside a notification
// for the same change.
//
// Notifications about a control or form come only while its form is loaded.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/dialogs.h"
#include "platform/forms/printer.h"
#include "platform/forms/types.h"

namespace forms {

class Application;
class Control;
class Form;
class TimerControl;

class Host
{
public:
    virtual ~Host() = default;

    // --- Windows (notifications; default: nothing) ---
    // The form was loaded: its window can be made (it is not shown yet).
    virtual void formLoaded(Form&) {}
    // The form was unloaded: its window goes.
    virtual void formUnloaded(Form&) {}
    // The form is being destroyed, after its controls (use the reference only as a key).
    virtual void formDestroyed(Form&) {}
    // A form is being built while the application runs, outside Application::make: the first
    // property its constructor sets loads it before its handlers are wired. A fault of the
    // program; only its name may be read (the form is not built yet). The headless host fails
    // the test; the desktop goes on as before.
    virtual void formBuiltOutsideMake(Form&) {}
    virtual void formShown(Form&, bool /*modal*/) {}
    virtual void formHidden(Form&) {}
    // The form became the active window: bring it to the front.
    virtual void formActivated(Form&) {}
    virtual void formChanged(Form&, Prop) {}
    virtual void controlChanged(Control&, Prop) {}
    // An array element was loaded at run time while its form was loaded.
    virtual void controlAdded(Control&) {}
    // A control of a loaded form is being destroyed (from its destructor: use the reference
    // only as a key).
    virtual void controlRemoved(Control&) {}
    // The focus moved to `c` (null: no control has it).
    virtual void focusChanged(Control* /*c*/) {}
    // A timer started, stopped or changed its interval; TimerControl::running() says which.
    virtual void timerChanged(TimerControl&) {}
    virtual void mousePointerChanged(MousePointer) {}
    // Application::post queued a task: a host whose loop sleeps wakes it, so that the task runs
    // at the next turn (Application::runPosted). Called once per task, from the program's thread.
    virtual void taskPosted(Application&) {}

    // --- Loops ---
    // Runs the event loop until app.quitting() or no form is loaded.
    virtual void runLoop(Application& app) = 0;
    // Runs window events until `form` is hidden or unloaded, or the application quits.
    virtual void runModal(Form& form) = 0;
    // Lets pending window events run once (DoEvents), then the application's posted tasks.
    virtual void doEvents(Application& app) = 0;
    // Sleeps until at least one window event or posted task is there, then runs them as
    // doEvents does. A host without a real loop (the scripted one) just runs doEvents.
    virtual void waitEvents(Application& app) { doEvents(app); }
    // While a handler waits on something outside the program: the windows draw what changed,
    // and the events that are not the person's run (timers, other programs' requests); keys
    // and clicks wait for the loop, and posted tasks are not run. A host without a screen has
    // nothing to draw.
    virtual void drawWindows(Application& /*app*/) {}
    // A note that stays on the screen without waiting for the person while the program waits
    // on another desk (a save for a copy of the company's archives, a copy for the saves):
    // `text` shown, an empty text taking it away. It offers the person to give the wait up.
    virtual void waitNote(const std::string& /*text*/) {}
    // Asked again and again while a note is shown: whether the person gave the wait up there.
    // Nothing else of the program's windows takes the person's input meanwhile.
    virtual bool waitGivenUp(Application& /*app*/) { return false; }

    // --- The screen ---
    // Screen size in twips.
    virtual Size screenSize() { return {15360, 11520}; }
    // Logical dots per inch across the screen; 96 when the host cannot tell.
    virtual int screenDotsPerInch() { return 96; }

    // --- Boxes and dialogs (the person answers) ---
    virtual MsgResult msgBox(const std::string& text, MsgStyle style, const std::string& title) = 0;
    // The typed text, or nothing when the person cancelled.
    virtual std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) = 0;
    virtual std::optional<FileDialogResult> fileDialog(const FileDialogRequest& request) = 0;
    virtual std::optional<Color> colorDialog(Color initial) = 0;
    virtual std::optional<FontChoice> fontDialog(const FontChoice& initial,
                                                 const std::vector<std::string>& fonts) = 0;
    virtual std::optional<PrinterSetup> printerDialog(const PrinterSetup& current) = 0;
    virtual std::optional<std::string> folderDialog(const std::string& title,
                                                    const std::string& initialFolder) = 0;

    // --- The printer ---
    virtual PrinterInfo printerInfo() = 0;
    // A finished document (at Printer::endDoc). False when the printer refused one of its
    // pages: the pages from that one on are not printed. The host says why, or, with `cause`,
    // puts why there and says nothing, for a caller that says it itself.
    virtual bool printJob(const PrintJob& job, std::string* cause) = 0;

    // --- The desktop ---
    virtual void setClipboardText(const std::string& text) = 0;
    virtual std::string clipboardText() = 0;
    // Opens a file with its application, or an address in the browser or the mail program.
    // Returns whether the desktop took it; when it did not, `cause` (when given) receives why,
    // in words for the person.
    virtual bool openWithDesktop(const std::string& pathOrUrl, std::string* cause = nullptr) = 0;
    // The window a caption names, in any running program of the suite: a window with exactly
    // that caption first, else one whose caption begins with it; an empty caption names none.
    // Brings that window to the front. Returns false when none matches.
    virtual bool activateWindowByCaption(std::string_view captionPrefix) = 0;
    // Asks the window the caption names (as above) to close, as the person's close box would.
    // One window per call: the end of work calls it once for each caption it recorded.
    // Returns how many were asked (0 or 1).
    virtual int closeWindowsByCaption(std::string_view captionPrefix) = 0;
    // The captions of the windows that other running programs of the suite have open (this
    // program's own windows not included); empty where the host knows of no other program.
    virtual std::vector<std::string> otherProgramWindows() { return {}; }
    // Another running program of the suite by its process id: brings its front window (its
    // open box, else its active window) to the front. False when that program cannot be
    // asked: it shows no window yet, does not answer, or the host knows of no other program.
    virtual bool activateProgram(int /*pid*/) { return false; }
    // Asks that program to end as the close boxes of its windows would end it, by its own
    // rules: a window may keep itself open (unsaved work), and a program with a box open or a
    // step under way closes nothing and brings its front window forward instead. True when it
    // took the request; whether it ended is seen by its process.
    virtual bool askProgramToEnd(int /*pid*/) { return false; }
};

} // namespace forms
