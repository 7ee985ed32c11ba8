/*
 * Goes through folders entry by entry, reports each name in a list box and clears the read-only
 * attribute where it finds it. The Verifica button runs verificaattributi, which picks the folders
 * and calls checkFolder for them in turn. The window works only while it has the company's hold,
 * taken in Load before the open files are closed and released in Unload.
 */
#include "shell/company/zulalet.h"

#include "platform/forms/pressed_look.h"
#include "platform/vb/strings.h"
#include "shell/company/company_files.h"
#include "shell/tables/window_helpers.h"

namespace amb::company {

Zulalet::Zulalet(amb::tables::MainWindow& main)
    : forms::Form(main.app(), "zulalet", {0, 0, 14910, 8520},
                  "Verifica attributi sola lettura archivi"),
      main_(main)
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    xsfondo.setStretch(true);
    selcop[0].setCaption("Controlla solo gli archivi operativi");
    selcop[1].setCaption("Controlla tutti i files (archivi operativi e files di sistema)");
    selcop[0].setValue(true);
    bottone[0].setCaption("Esci");
    bottone[1].setCaption("Verifica");
    Load = [this] {
        if (!hold_.take(*this, main_.install(), main_.aziendacorrente())) {
            unload();
            return;
        }
        amb::tables::layWindow(*this, xsfondo);
        main_.closeAllFiles();
        show();
    };
    Deactivate = [this] { unload(); };
    Unload = [this](bool&) { hold_.release(); };
    bottone.Click = [this](int i) {
        if (i == 0)
            unload();
        else
            verificaattributi();
    };
    forms::pressedLook(bottone, 8010, 8030);
}

// A folder that cannot be listed is reported and left; the caller goes on with the next one.
void Zulalet::checkFolder(const std::string& folder, bool hidden, bool folders)
{
    vb::Err err;
    const std::vector<std::string> names = listEntries(err, folder, {hidden, folders});
    if (err) {
        forms::showFileError(main_.app(), err, folder);
        return;
    }
    for (const std::string& name : names) {
        // Padding and then cutting gives exactly 15 characters: ambrelo.tot gets four spaces, and
        // a longer name loses its end in the list only, as the work below uses the full name.
        const std::string column = vb::left(vb::padRight(name, 15), 15);
        if (isPlainReadOnly(folder, name)) {
            List1.addItem("Verifico il file " + column + " Status -> Sola lettura");
            List1.addItem("Correggo il file " + column);
            List1.setListIndex(List1.listCount() - 1);
            clearReadOnly(folder + "/" + name);
        } else {
            List1.addItem("Verifico il file " + column + " Status -> OK");
            List1.setListIndex(List1.listCount() - 1);
        }
        // Lets the window repaint after each entry, so the list moves on while the check runs.
        main_.app().doEvents();
    }
}

void Zulalet::verificaattributi()
{
    main_.app().setMousePointer(forms::MousePointer::Hourglass);
    List1.clear();
    // The company's folder is checked whichever option is chosen; the second option adds to it.
    checkFolder(main_.install().companyFolder(main_.aziendacorrente()), true, true);
    if (selcop[1].value()) {
        checkFolder(main_.install().programFolder(), false, true);
        checkFolder(main_.install().root(), true, false);
    }
    main_.app().setMousePointer(forms::MousePointer::Default);
    main_.app().msgBox("Verifica terminata", forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation,
                       "Verifica attributi sola lettura");
}

} // namespace amb::company
