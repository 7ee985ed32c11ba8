#pragma once
// The headless host: forms live without a screen. Tests drive controls through the same user
// actions as the Qt host (click, userPress and userRelease, type, pressKey, userSelect...), answer
// message boxes, input boxes and common dialogs from a script, and read back what was shown and
// printed.
//
// A message box or input box that no script answers fails the test with its text (and is
// answered with the box's escape result so that the program goes on). So does a modal form
// that no script handles, which is then hidden so that showModal returns. Answers left
// unused when the host is destroyed fail the test too.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/host.h"

namespace forms {
class Form;
}

namespace ambtest {

struct ShownMessage
{
    std::string text;
    std::string title;
    forms::MsgIcon icon = forms::MsgIcon::None;
    forms::MsgStyle buttons = forms::MsgStyle::OkOnly;
    int defaultButton = 0; // 0 .. 2: the button Enter presses, left to right
    forms::MsgModal modal = forms::MsgModal::Application;
    forms::MsgResult answer = forms::MsgResult::Ok;
};

struct ShownInput
{
    std::string prompt;
    std::string title;
    std::string defaultText;
    std::optional<std::string> answer;
};

class HeadlessHost : public forms::Host
{
public:
    HeadlessHost();
    ~HeadlessHost() override;

    // --- Script: answers, used in order ---
    // The next message box gets `answer`; with `expectedText`, the box must show that text.
    void answerNext(forms::MsgResult answer, std::optional<std::string> expectedText = {});
    // Every box that shows `text` gets `answer`, before the queue of answerNext is looked at:
    // for a run whose path is not known beforehand (two programs racing).
    void answerWhenShown(std::string text, forms::MsgResult answer)
    {
        standingAnswers_.emplace_back(std::move(text), answer);
    }
    // OK-only boxes are answered OK without a script (they are still recorded).
    void setAutoAcknowledge(bool on) { autoAcknowledge_ = on; }
    // Every box is answered as Escape answers it (No, Cancel, OK), before the standing answers
    // and the queue of answerNext, which stay for after; still recorded: a sweep that does not
    // know which questions a window asks and must see what Escape does, whatever the test
    // scripted for its own steps.
    void setAnswerAsEscape(bool on) { answerAsEscape_ = on; }
    void answerInput(std::string text);
    void cancelInput();
    void answerFile(std::string path, int filterIndex = 1);
    void cancelFile();
    void answerColor(forms::Color c);
    void answerFont(forms::FontChoice f);
    void answerPrinter(forms::PrinterSetup s);
    void answerFolder(std::string path);
    // Cancels the next colour, font, printer or folder dialog.
    void cancelNextDialog();

    // What the person does while `formName` is shown modally; the action should end with
    // the form hidden or unloaded. Used once, in order per form name.
    void whenModal(const std::string& formName, std::function<void(forms::Form&)> action);
    // What happens while the next box showing `text` is open, before it is answered (once):
    // another desk's work at that point of a run, or the program's end with the box open.
    void whileShown(std::string text, std::function<void()> action)
    {
        whileShown_.emplace_back(std::move(text), std::move(action));
    }
    // What the person does at the next DoEvents (one action per DoEvents call). A DoEvents
    // loop that runs long with nothing to do fails the test and throws, so that it ends.
    void atDoEvents(std::function<void()> action);
    // How many DoEvents calls in a row with nothing to run count as a loop that waits for
    // nothing (default 1000000, well above the calls of a long job that lets events run). A
    // message box or a change of the mouse pointer between them starts the count again.
    void setIdleLimit(int calls) { idleLimit_ = calls; }
    // What the test looks at each time the program has its windows drawn while it waits
    // (drawWindows): the windows as they would be drawn then.
    void whileDrawing(std::function<void()> look) { drawing_ = std::move(look); }
    // What another desk does the next time the program has its windows drawn (one action per
    // drawing, after the look above): while a copy of the company takes its files, say, which
    // draws the windows between them and takes none of the person's input.
    void atDrawing(std::function<void()> action) { drawingActions_.push_back(std::move(action)); }
    // How many times the program had its windows drawn while it waited.
    int windowsDrawn() const { return windowsDrawn_; }
    // The waiting notes shown (waitNote), each as it came, an empty one where a note went.
    const std::vector<std::string>& waitNotes() const { return waitNotes_; }
    // From now on the person gives a wait up while its note shows, once `giveUp` says so of the
    // note's text (nothing: never).
    void giveUpWaits(std::function<bool(const std::string& note)> giveUp)
    {
        giveUp_ = std::move(giveUp);
    }

    // The host made last of those alive (nullptr: none): where a harness that runs a test's
    // work in a child (kill_points.h) looks for what the work said.
    static const HeadlessHost* latest();

    // --- Records ---
    const std::vector<ShownMessage>& messages() const { return messages_; }
    // The last message box; fails the test (and gives an empty record) when there was none.
    const ShownMessage& lastMessage() const;
    void clearMessages() { messages_.clear(); }
    const std::vector<ShownInput>& inputs() const { return inputs_; }
    const std::vector<forms::FileDialogRequest>& fileDialogs() const { return fileDialogs_; }
    // Lines such as "load ambcli", "show ambsel", "modal ambclii", "activate ambcli",
    // "hide ambsel", "unload ambsel".
    const std::vector<std::string>& windowLog() const { return windowLog_; }
    void clearWindowLog() { windowLog_.clear(); }
    const std::vector<forms::PrintJob>& printJobs() const { return printJobs_; }
    // From now on the printer refuses page `page` of every document (and those after it).
    void refusePage(int page) { refusedPage_ = page; }
    // Files and addresses opened with the desktop.
    const std::vector<std::string>& opened() const { return opened_; }
    // From now on the desktop opens nothing and gives `cause` (still recorded in opened()).
    void refuseOpening(std::string cause) { refusal_ = std::move(cause); }
    std::vector<forms::MousePointer> pointerChanges() const { return pointers_; }
    // Names of the forms built after the start outside Application::make (each also fails
    // the test).
    const std::vector<std::string>& formsBuiltOutsideMake() const { return outsideMake_; }

    // --- Environment ---
    void setPrinterInfo(forms::PrinterInfo info) { printer_ = std::move(info); }
    void setScreenSize(forms::Size s) { screen_ = s; }
    // Captions of the windows of other programs of the suite, for activation and closing.
    void setOtherWindows(std::vector<std::string> captions) { otherWindows_ = std::move(captions); }
    const std::vector<std::string>& otherWindows() const { return otherWindows_; }
    const std::vector<std::string>& activatedWindows() const { return activatedWindows_; }
    // Other programs of the suite by process id: `answer` says whether the program `pid`
    // takes the request (it has a window to bring forward; it goes about ending), and does
    // what the program would (a test's fake process ends). Without it no program is reached.
    // Every request is recorded, taken or not.
    void setProgramRequests(std::function<bool(bool end, int pid)> answer)
    {
        programRequests_ = std::move(answer);
    }
    const std::vector<int>& activatedPrograms() const { return activatedPrograms_; }
    const std::vector<int>& programsAskedToEnd() const { return programsAskedToEnd_; }
    // Timers that run now.
    std::vector<forms::TimerControl*> runningTimers() const;
    // Lets `ms` milliseconds pass: each running timer ticks once per whole interval passed.
    void advanceTime(int ms);

    // --- Host ---
    void formLoaded(forms::Form& f) override;
    void formUnloaded(forms::Form& f) override;
    void formDestroyed(forms::Form& f) override;
    void formBuiltOutsideMake(forms::Form& f) override;
    void formShown(forms::Form& f, bool modal) override;
    void formHidden(forms::Form& f) override;
    void formActivated(forms::Form& f) override;
    void timerChanged(forms::TimerControl& t) override;
    void controlRemoved(forms::Control& c) override;
    void mousePointerChanged(forms::MousePointer p) override;
    void runLoop(forms::Application& app) override;
    void runModal(forms::Form& form) override;
    void doEvents(forms::Application& app) override;
    void waitNote(const std::string& text) override { waitNotes_.push_back(text); }
    bool waitGivenUp(forms::Application&) override
    {
        return giveUp_ && !waitNotes_.empty() && !waitNotes_.back().empty() &&
               giveUp_(waitNotes_.back());
    }
    void drawWindows(forms::Application&) override
    {
        ++windowsDrawn_;
        if (drawing_)
            drawing_();
        if (!drawingActions_.empty()) {
            auto action = std::move(drawingActions_.front());
            drawingActions_.pop_front();
            action();
        }
    }
    forms::Size screenSize() override { return screen_; }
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
    forms::PrinterInfo printerInfo() override { return printer_; }
    // A refused job is kept with the pages before the refused one; its cause, asked for, names
    // the page.
    bool printJob(const forms::PrintJob& job, std::string* cause) override
    {
        printJobs_.push_back(job);
        if (!refusedPage_ || *refusedPage_ > static_cast<int>(job.pages.size()))
            return true;
        printJobs_.back().pages.resize(static_cast<size_t>(*refusedPage_ - 1));
        if (cause)
            *cause = "la stampante ha rifiutato la pagina " + std::to_string(*refusedPage_);
        return false;
    }
    void setClipboardText(const std::string& text) override { clipboard_ = text; }
    std::string clipboardText() override { return clipboard_; }
    bool openWithDesktop(const std::string& pathOrUrl, std::string* cause = nullptr) override;
    bool activateWindowByCaption(std::string_view captionPrefix) override;
    int closeWindowsByCaption(std::string_view captionPrefix) override;
    std::vector<std::string> otherProgramWindows() override { return otherWindows_; }
    bool activateProgram(int pid) override
    {
        activatedPrograms_.push_back(pid);
        return programRequests_ && programRequests_(false, pid);
    }
    bool askProgramToEnd(int pid) override
    {
        programsAskedToEnd_.push_back(pid);
        return programRequests_ && programRequests_(true, pid);
    }

private:
    std::vector<std::string>::iterator windowNamed(std::string_view caption);
    struct MsgAnswer
    {
        forms::MsgResult answer;
        std::optional<std::string> expectedText;
    };
    struct DialogAnswer
    {
        enum class Kind { Cancel, Color, Font, Printer, Folder };
        Kind kind = Kind::Cancel;
        forms::Color color = 0;
        forms::FontChoice font;
        forms::PrinterSetup printer;
        std::string folder;
    };
    std::optional<DialogAnswer> nextDialog(DialogAnswer::Kind kind, const char* what);
    bool runOneAction();

    std::deque<MsgAnswer> msgAnswers_;
    std::vector<std::pair<std::string, forms::MsgResult>> standingAnswers_;
    std::deque<std::optional<std::string>> inputAnswers_;
    std::deque<std::optional<forms::FileDialogResult>> fileAnswers_;
    std::deque<DialogAnswer> dialogAnswers_;
    std::map<std::string, std::deque<std::function<void(forms::Form&)>>> modalActions_;
    std::deque<std::function<void()>> actions_;
    std::vector<std::pair<std::string, std::function<void()>>> whileShown_;
    bool autoAcknowledge_ = false;
    bool answerAsEscape_ = false;
    int idleLimit_ = 1000000;
    std::function<void()> drawing_;
    int windowsDrawn_ = 0;
    std::vector<std::string> waitNotes_;
    std::function<bool(const std::string&)> giveUp_;
    std::deque<std::function<void()>> drawingActions_;
    int idleCalls_ = 0;

    std::vector<ShownMessage> messages_;
    std::vector<std::string> outsideMake_;
    std::vector<ShownInput> inputs_;
    std::vector<forms::FileDialogRequest> fileDialogs_;
    std::vector<std::string> windowLog_;
    std::vector<forms::PrintJob> printJobs_;
    std::optional<int> refusedPage_;
    std::vector<std::string> opened_;
    std::optional<std::string> refusal_;
    std::vector<forms::MousePointer> pointers_;
    std::vector<std::string> otherWindows_;
    std::vector<std::string> activatedWindows_;
    std::function<bool(bool, int)> programRequests_;
    std::vector<int> activatedPrograms_;
    std::vector<int> programsAskedToEnd_;
    struct TimerEntry
    {
        forms::Control* control; // the same object, kept as a key for controlRemoved
        forms::TimerControl* timer;
        forms::Form* form;
        int elapsed = 0;
    };
    std::vector<TimerEntry> timers_;
    std::string clipboard_;
    forms::PrinterInfo printer_;
    forms::Size screen_{15360, 11520};
};

} // namespace ambtest
