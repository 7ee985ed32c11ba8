#pragma once
// The desktop host: real Qt windows that mirror the forms of a program, message boxes and
// common dialogs, the system printer, the clipboard, the desktop and the windows of the other
// running programs of the suite.
//
// Both ways, once: a property set by the program reaches the widget with its signals
// blocked, and what the person does in a widget reaches the model through the control's
// user action (userEdit, click, userSelect...), which raises the model's events. Every user
// action runs inside Application::dispatch, so an exception of a handler is shown in a box
// and the program goes on. Windows of unloaded forms are hidden at once and deleted at the
// next turn of the event loop, because the handler that unloaded them may still be running
// inside one of their widgets.

#include "platform/forms/host.h"
#include "platform/qt/twips.h"
#include "platform/qt/window_registry.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

class QDialog;
class QEventLoop;
class QLabel;
class QTimer;
class QWidget;

namespace forms {
class Form;
class Control;
} // namespace forms

namespace qthost {

class FormWindow;

struct QtHostOptions
{
    // The folder of the window registry shared with the other programs of the suite.
    QString registryFolder = defaultRegistryFolder();
    // When set, printed documents go into this PDF file instead of the system printer.
    QString printToPdf;
    // When set, called once before the first window or dialog is made or the fonts are listed,
    // before any text of the program is laid out.
    std::function<void()> beforeFirstText;
    // When set, called once before the first window is made, with the form it shows.
    std::function<void(const forms::Form&)> beforeFirstWindow;
};

// The width a window's title bar needs to show `title` whole: the title in a bold title font,
// with room for the window manager's icon and buttons. A message box is at least that wide.
int titleBarWidth(const QString& title);

class QtHost : public forms::Host
{
public:
    // A QApplication must exist.
    explicit QtHost(QtHostOptions options = {});
    ~QtHost() override;
    QtHost(const QtHost&) = delete;
    QtHost& operator=(const QtHost&) = delete;

    // Called with every dialog the host opens (message box, input box, common dialogs) once
    // it is on the screen, inside its modal loop: tests answer dialogs through it.
    void setDialogObserver(std::function<void(QDialog&)> observer);

    // The window of a loaded form, or null. A loaded form's window is made when it is first
    // shown or asked for: a form's Load runs on the model alone (see formLoaded).
    QWidget* window(const forms::Form& form);
    // The widget that shows `control`, or null (not loaded, or a control without a window).
    QWidget* widget(const forms::Control& control);
    const TwipsScale& scale() const { return twips; }
    WindowRegistry& registry() { return windowRegistry; }

    // True while the host writes the model's values into widgets: widget signals and events
    // seen meanwhile are the host's own and are not passed back to the model.
    bool mirroring() const { return mirrorDepth > 0; }
    class Mirror
    {
    public:
        explicit Mirror(QtHost& h) : host(h) { ++host.mirrorDepth; }
        ~Mirror() { --host.mirrorDepth; }
        Mirror(const Mirror&) = delete;
        Mirror& operator=(const Mirror&) = delete;

    private:
        QtHost& host;
    };
    // Runs a user action through the form's application dispatch, unless mirroring.
    void act(forms::Form& form, const std::function<void()>& action);

    // The window system activates windows later than asked, and a window manager carries out
    // requests in its own order, some more than once. The host notes each activation it asks
    // for; what the window system activates within half a second of a request is its answer
    // or its own move, not the person's doing.
    void activationRequested(QWidget* window);
    // Whether the activation of `window` that the window system reports is the person's.
    bool activationByPerson(QWidget* window);
    // The window system activated `window`, not the person: the window of the form the
    // program has active is asked for again, unless a request for it still waits for its
    // answer, so that the focus on the screen and the program's active form agree again.
    // Only the window system's late answers lead to such a request, never another one: the
    // two windows cannot pull the activation back and forth.
    void activatedByWindowSystem(QWidget* window);
    // Whether the program has just asked for another window than `window` to become active:
    // the focus that the window system moves meanwhile is its own, not the person's.
    bool activationPendingElsewhere(const QWidget* window) const;
    // A key the window system delivers to a window of the program before the window meant for
    // it has the focus: to another window while the program has just asked for this one to
    // become active, to a window of another form than the one the program has active (the
    // window system gave it the focus by itself), or to a window none of whose widgets has the
    // focus yet. It goes to the control that window's form focuses on activation; true when
    // it was so taken.
    bool keyBeforeFocus(QObject* receiver, QEvent* event);

    // --- forms::Host ---
    void formLoaded(forms::Form& f) override;
    void formUnloaded(forms::Form& f) override;
    void formDestroyed(forms::Form& f) override;
    void formShown(forms::Form& f, bool modal) override;
    void formHidden(forms::Form& f) override;
    void formActivated(forms::Form& f) override;
    void formChanged(forms::Form& f, forms::Prop p) override;
    void controlChanged(forms::Control& c, forms::Prop p) override;
    void controlAdded(forms::Control& c) override;
    void controlRemoved(forms::Control& c) override;
    void focusChanged(forms::Control* c) override;
    void timerChanged(forms::TimerControl& t) override;
    void mousePointerChanged(forms::MousePointer p) override;
    void taskPosted(forms::Application& app) override;

    void runLoop(forms::Application& app) override;
    void runModal(forms::Form& form) override;
    void doEvents(forms::Application& app) override;
    void drawWindows(forms::Application& app) override;
    void waitNote(const std::string& text) override;
    bool waitGivenUp(forms::Application& app) override;
    void waitEvents(forms::Application& app) override;
    forms::Size screenSize() override;
    int screenDotsPerInch() override;

    forms::MsgResult msgBox(const std::string& text, forms::MsgStyle style,
                            const std::string& title) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    std::optional<forms::FileDialogResult>
    fileDialog(const forms::FileDialogRequest& request) override;
    std::optional<forms::Color> colorDialog(forms::Color initial) override;
    std::optional<forms::FontChoice> fontDialog(const forms::FontChoice& initial,
                                                const std::vector<std::string>& fonts) override;
    std::optional<forms::PrinterSetup> printerDialog(const forms::PrinterSetup& current) override;
    std::optional<std::string> folderDialog(const std::string& title,
                                            const std::string& initialFolder) override;

    forms::PrinterInfo printerInfo() override;
    bool printJob(const forms::PrintJob& job, std::string* cause) override;

    void setClipboardText(const std::string& text) override;
    std::string clipboardText() override;
    bool openWithDesktop(const std::string& pathOrUrl, std::string* cause = nullptr) override;
    bool activateWindowByCaption(std::string_view captionPrefix) override;
    int closeWindowsByCaption(std::string_view captionPrefix) override;
    std::vector<std::string> otherProgramWindows() override;
    bool activateProgram(int pid) override;
    bool askProgramToEnd(int pid) override;

private:
    FormWindow* windowOf(const forms::Form& f) const;
    // The window of a loaded form, made now if it is not yet.
    FormWindow* madeWindow(const forms::Form& f);
    void dropWindow(forms::Form& f);
    int execDialog(QDialog& dialog);
    // The parent of a dialog about to be made.
    QWidget* dialogParent();
    void beforeText();
    void quitLoopsIfDone();
    // What this program does when another program of the suite asks it as a whole (through
    // the window registry): whether it can close its windows now, bringing its front window
    // forward, and closing its windows so that it ends.
    bool canEndOnRequest() const;
    void frontOnRequest();
    static bool boxFrontNow();
    void endOnRequest();

    QtHostOptions options;
    TwipsScale twips;
    // The note shown while the program waits on another desk (waitNote), made at its first use,
    // its text, and whether its "Rinuncia" was pressed while it shows.
    QPointer<QWidget> note;
    QLabel* noteText = nullptr;
    bool noteGivenUp = false;
    WindowRegistry windowRegistry;
    std::map<const forms::Form*, std::unique_ptr<FormWindow>> windows;
    // Loaded forms whose window is not made yet.
    std::set<forms::Form*> unmade;
    // The running timers, with the form each belongs to: a timer goes with its form or its
    // control, and is never followed after that.
    struct Timer
    {
        std::unique_ptr<QTimer> timer;
        const forms::Form* form;
    };
    std::map<const forms::TimerControl*, Timer> timers;
    void dropTimers(const forms::Form* form, const forms::Control* control);
    struct ModalLoop
    {
        forms::Form* form;
        QEventLoop* loop;
        forms::Application* app; // outlives the loop, unlike the form
    };
    std::vector<ModalLoop> modalLoops;
    // Posted tasks run at the next turn of the innermost running loop: taskPosted starts
    // this zero-interval timer, and so does the start of a loop.
    std::unique_ptr<QTimer> taskWake;
    void wakeForTasks();
    void runPostedTasks();
    QEventLoop* mainLoop = nullptr;
    forms::Application* runningApp = nullptr;
    std::function<void(QDialog&)> dialogObserver;
    int mirrorDepth = 0;
    bool overrideCursor = false;
    // The latest activation asked for, and every one asked for in the last half second.
    QPointer<QWidget> pendingActivation;
    qint64 pendingSince = 0;
    struct ActivationRequest
    {
        QPointer<QWidget> window;
        qint64 since;
        bool answered; // the window system has activated that window since
    };
    std::vector<ActivationRequest> activationRequests;
    // Forgets the requests older than half a second, and those of windows gone.
    void forgetOldRequests();
    // Whether a recent request for `window` has had no answer yet.
    bool awaitingActivation(const QWidget* window);
    // Watches the keys the window system delivers, for keyBeforeFocus.
    std::unique_ptr<QObject> keyWatch;
    // Starts the watch once the application exists.
    void watchKeys();
};

} // namespace qthost
