#pragma once
// Message box and input box styles and results, and the requests of the common dialogs
// (open and save file, colour, font, printer set-up, folder choice), with the CommonDialog
// control through which forms use them.

#include <optional>
#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace forms {

// The title of the suite's warnings and error boxes.
inline constexpr const char* titleAttenzione = "Attenzione";

// Button sets, with the numbers the programs combine.
enum class MsgStyle : int {
    OkOnly = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
};
enum class MsgIcon : int {
    None = 0,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64
};
enum class MsgDefault : int { Button1 = 0, Button2 = 256, Button3 = 512 };
// Application: the box keeps the program's own windows waiting. System: it also stays above
// the windows of every other program until it is answered, so that no window of another
// program of the suite can cover it.
enum class MsgModal : int { Application = 0, System = 4096 };
enum class MsgResult : int {
    Ok = 1,
    Cancel = 2,
    Abort = 3,
    Retry = 4,
    Ignore = 5,
    Yes = 6,
    No = 7
};

constexpr MsgStyle operator|(MsgStyle s, MsgIcon i)
{
    return static_cast<MsgStyle>(static_cast<int>(s) | static_cast<int>(i));
}
constexpr MsgStyle operator|(MsgStyle s, MsgDefault d)
{
    return static_cast<MsgStyle>(static_cast<int>(s) | static_cast<int>(d));
}
constexpr MsgStyle operator|(MsgStyle s, MsgModal m)
{
    return static_cast<MsgStyle>(static_cast<int>(s) | static_cast<int>(m));
}
constexpr MsgStyle operator|(MsgIcon i, MsgStyle s)
{
    return s | i;
}
constexpr MsgStyle buttonsOf(MsgStyle s)
{
    return static_cast<MsgStyle>(static_cast<int>(s) & 15);
}
constexpr MsgIcon iconOf(MsgStyle s)
{
    return static_cast<MsgIcon>(static_cast<int>(s) & 0x70);
}
// 0, 1 or 2: which button of the set is the default.
constexpr int defaultButtonOf(MsgStyle s)
{
    return (static_cast<int>(s) >> 8) & 3;
}
constexpr MsgModal modalOf(MsgStyle s)
{
    return static_cast<MsgModal>(static_cast<int>(s) & 4096);
}
// The results of the buttons of a set, left to right.
std::vector<MsgResult> resultsOf(MsgStyle buttons);
// The result that closing the box without a button gives: Cancel where the set has it,
// else Ok for OkOnly, else No for YesNo, else the last button.
MsgResult escapeResultOf(MsgStyle buttons);
// Captions of the buttons, for hosts: "OK", "Annulla", "Sì", "No", "Riprova", "Interrompi",
// "Ignora".
std::string captionOf(MsgResult r);

class Application;
// Asks whether to leave a window whose typed data were not stored ("I dati inseriti non sono
// stati memorizzati: uscire senza memorizzarli?", Yes/No, title "Attenzione"); true on Yes. Every
// window that would drop typed work asks this before it goes.
bool uscireSenzaMemorizzare(Application& app);

// Open or save file.
struct FileDialogRequest
{
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    std::string title;
    // Pairs "description|pattern" separated by "|": "Testo (*.txt)|*.txt|Tutti (*.*)|*.*".
    std::string filter;
    int filterIndex = 1; // 1-based
    std::string initialDir;
    std::string fileName;
    std::string defaultExt;
    bool overwritePrompt = false;
    bool fileMustExist = false;
};
struct FileDialogResult
{
    std::string fileName; // full path
    int filterIndex = 1;
};

struct FontChoice
{
    Font font;
    Color color = colorBlack;
    bool operator==(const FontChoice&) const = default;
};

enum class Orientation : int { Portrait = 1, Landscape = 2 };

// What the printer set-up dialog shows and changes.
struct PrinterSetup
{
    std::string deviceName;
    Orientation orientation = Orientation::Portrait;
    int copies = 1;
    int fromPage = 0; // 0: all pages
    int toPage = 0;
    bool operator==(const PrinterSetup&) const = default;
};

// The common dialog control: properties as the programs set them, one show call per
// dialog. Each show returns false when the person cancelled, leaving the properties as they
// were.
class CommonDialog : public Control
{
public:
    CommonDialog(Form& form, std::string name);
    const char* kind() const override { return "CommonDialog"; }
    bool canTakeFocus() const override { return false; }
    bool isInvisibleAtRunTime() const override { return true; }

    std::string dialogTitle;
    std::string filter;
    int filterIndex = 1;
    std::string initDir;
    std::string fileName; // full path after a choice
    std::string defaultExt;
    bool overwritePrompt = false;
    bool fileMustExist = false;
    Color color = colorBlack;
    Font font;
    Orientation orientation = Orientation::Portrait;
    int copies = 1;

    // The name part of fileName.
    std::string fileTitle() const;

    bool showOpen();
    bool showSave();
    bool showColor();
    // Offers the printer's fonts.
    bool showFont();
    // Printer set-up; a confirmed choice also sets the application printer's orientation,
    // copies and device.
    bool showPrinter();
    // Folder choice; the chosen folder goes into fileName.
    bool showFolder();
};

} // namespace forms
