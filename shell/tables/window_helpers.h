#pragma once
// Small behaviours every window of the tables and company maintenance shares.

#include <string>

#include "common/archives/code_tables.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/drives.h"
#include "platform/forms/file_error.h"
#include "platform/forms/forms.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "shell/tables/main_window.h"

namespace amb::tables {

// The blue of the layout, form grid and print settings windows.
inline constexpr forms::Color formsWindowBlue = 0x00B1703A;

// The look of those windows: a fixed border without the maximise button, the blue, and the
// bold base font.
inline void layFormsWindow(forms::Form& form)
{
    form.setBorderStyle(forms::BorderStyle::FixedDialog);
    form.setMaxButton(false);
    form.setBackColor(formsWindowBlue);
    forms::Font font;
    font.name = "MS Sans Serif";
    font.size = 8.25;
    font.bold = true;
    form.setFont(font);
}

// Centres the window and lays its background picture over it.
inline void layWindow(forms::Form& form, forms::Image& xsfondo)
{
    form.centre();
    xsfondo.move(0, 0, form.width() - 60, 8550);
}

// The drive list of a folder panel: the folder list follows the drive chosen; a drive that is
// not there is said and the folder list goes back to drive C:.
inline void followDrive(MainWindow& main, forms::DriveListBox& drive, forms::DirListBox& dir)
{
    forms::followDrive(main.app(), drive, dir, main.install().resolve("c:\\"));
}

// The folder choice of a backup or restore window: while `open`, the panel with the drive
// and folder lists lies over the choice of the medium, and only the button `confirm` shows
// instead of the exit and start buttons `exit` and `start`.
template <class Buttons>
void showFolderChoice(forms::Frame& pan, Buttons& buttons, bool open, int exit = 0, int start = 1,
                      int confirm = 2)
{
    pan.setVisible(open);
    buttons[exit].setVisible(!open);
    buttons[start].setVisible(!open);
    buttons[confirm].setVisible(open);
}

// A file of the company in use.
inline std::string currentCompanyFile(const MainWindow& main, const std::string& name)
{
    return main.install().companyFile(main.aziendacorrente(), name);
}

// What a window says when the code tables it read were saved otherwise meanwhile, in a line
// it changed too.
inline constexpr const char* tablesChangedMessage =
    "Le tabelle sono state modificate da un altro programma dopo l'apertura di questa finestra: "
    "le modifiche non sono state memorizzate. Chiudere la finestra e riaprirla per vedere le "
    "tabelle come sono ora.";

// Writes into the code tables file at `path` the lines `edited` changes from `read`, the tables
// as the window read them, over what the file holds now (archives::CodeTables::saveChanges).
// A conflict with what another program saved meanwhile is said and a failure shown
// with the file's name: both give false, nothing written, so that the window stays open with
// what the person typed.
inline bool saveTables(forms::Application& app, const std::string& path,
                       const archives::CodeTables& read, const archives::CodeTables& edited)
{
    vb::Err err;
    switch (edited.saveChanges(path, read, err)) {
    case archives::CodeTables::SaveStatus::Written:
        return true;
    case archives::CodeTables::SaveStatus::Conflict:
        app.msgBox(tablesChangedMessage, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                   forms::titleAttenzione);
        return false;
    case archives::CodeTables::SaveStatus::Failed:
        break;
    }
    return forms::showFileError(app, err, path);
}

// saveTables() into the code tables of the company in use.
inline bool writeCompanyTables(MainWindow& main, const archives::CodeTables& read,
                               const archives::CodeTables& edited)
{
    return saveTables(main.app(), currentCompanyFile(main, "ambrelo.tab"), read, edited);
}

} // namespace amb::tables
