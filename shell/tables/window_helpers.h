#pragma once
// Small behaviours every window of the tables and company maintenance shares.

#include <string>

#include "common/archives/code_tables.h"
#include "platform/forms/file_error.h"
#include "platform/forms/forms.h"
#include "platform/vb/error.h"
#include "shell/tables/main_window.h"

namespace amb::tables {

// The pressed look of an image-button array: its top moves to `pressed` while the mouse
// button is down and back to `rest` when it is released.
template <class Buttons> void wirePressedLook(Buttons& buttons, int pressed, int rest)
{
    buttons.MouseDown = [&buttons, pressed](int i, int, int, int, int) {
        buttons[i].setTop(pressed);
    };
    buttons.MouseUp = [&buttons, rest](int i, int, int, int, int) { buttons[i].setTop(rest); };
}

// Centres the window and lays its background picture over it.
inline void layWindow(forms::Form& form, forms::Image& xsfondo)
{
    form.centre();
    xsfondo.move(0, 0, form.width() - 60, 8550);
}

// A file of the company in use.
inline std::string currentCompanyFile(const MainWindow& main, const std::string& name)
{
    return main.install().companyFile(main.aziendacorrente(), name);
}

// Writes the code tables back into the company in use; a failure is shown with the file's
// name and gives false, so that the window stays open with what the person typed.
inline bool writeCompanyTables(MainWindow& main, const archives::CodeTables& tables)
{
    vb::Err err;
    const std::string path = currentCompanyFile(main, "ambrelo.tab");
    return tables.scrivitabelle(path, err) || forms::showFileError(main.app(), err, path);
}

} // namespace amb::tables
