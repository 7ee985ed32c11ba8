/*
 * Converts the archives of a compatible program by copying the files of a chosen folder into the
 * folder of the company in use. The chosen path lives in Label4, which mostrapercorso fills and
 * both the check and the conversion read back. Converti first looks for the file that marks a
 * compatible folder, then asks for confirmation, takes the company alone, checks its folder,
 * copies its files aside and at last converts. Each step must succeed before the next one starts.
 */
#include "shell/company/zulabem.h"

#include "platform/forms/pressed_look.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"
#include "shell/company/company_files.h"
#include "shell/company/refused_folder.h"
#include "shell/company/running_check.h"
#include "shell/tables/window_helpers.h"

namespace amb::company {

namespace {
constexpr const char* title = "Conversione archivi";
}

Zulabem::Zulabem(amb::tables::MainWindow& main)
    : forms::Form(main.app(), "zulabem", {0, 0, 14910, 8520},
                  "Conversione archivi di programmi compatibili"),
      main_(main)
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    xsfondo.setStretch(true);
    bottone[0].setCaption("Esci");
    bottone[1].setCaption("Converti");
    Load = [this] { Form_Load(); };
    Deactivate = [this] { unload(); };
    Drive1.Change = [this] {
        amb::tables::followDrive(main_, Drive1, Dir1);
        mostrapercorso();
    };
    Dir1.Change = [this] { mostrapercorso(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    forms::pressedLook(bottone, 8010, 8030);
}

void Zulabem::Form_Load()
{
    amb::tables::layWindow(*this, xsfondo);
    // Files left open by the main window are closed before the person can start a conversion that
    // writes to the company's folder.
    main_.closeAllFiles();
    target_ = main_.install().companyFolder(main_.aziendacorrente());
    show();
    Dir1.setPath(main_.install().resolve("c:\\"));
    mostrapercorso();
}

void Zulabem::mostrapercorso()
{
    // The caption is also the source of the conversion, so whatever is written here is the folder
    // that will be read.
    Label4.setCaption(vb::trim(Dir1.path()));
}

void Zulabem::controllafirma()
{
    main_.app().setMousePointer(forms::MousePointer::Hourglass);
    cartella = vb::trim(Label4.caption());
    std::string folder = cartella;
    // A closing slash is dropped before the file name is added: "/mnt/usb/" gives
    // "/mnt/usb/ambrelo.tot". A lone "/" is kept, as the length test requires more than one
    // character.
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (!vb::fileExists(folder + "/ambrelo.tot"))
        cartella = "$$@";
    main_.app().setMousePointer(forms::MousePointer::Default);
}

bool Zulabem::companyFolderIsReal()
{
    vb::Err err;
    const vb::OpenFolder company = openCompanyFolder(err, main_.install(), main_.aziendacorrente());
    // A refused link stops the work here, before the copy aside is made. Other failures pass as
    // true and come up again in the later steps.
    if (company.linkRefused())
        return sayFolderNotOpened(main_.app(), err, company, ": conversione non eseguita.");
    err.dismiss("any other failure is the copy's and the conversion's to say");
    return true;
}

// Returns -1 when nothing was copied because a folder could not be used, 0 when every copy
// succeeded, and otherwise the number of files that failed.
int Zulabem::convertiarchivi()
{
    main_.app().setMousePointer(forms::MousePointer::Hourglass);
    main_.closeAllFiles();
    // Kept in a local because the progress below overwrites Label4 with each file's name.
    const std::string source = vb::trim(Label4.caption());
    vb::Err err;
    const vb::OpenFolder from(err, source);
    // One error object runs through opening and listing; the company's folder is opened just when
    // both went well, so an earlier error is still there to be shown.
    const std::vector<std::string> names = listEntries(err, from, {false, true});
    // The company's folder is the suite's own: a link in its place is refused, naming it.
    const vb::OpenFolder to =
        err ? vb::OpenFolder() : openCompanyFolder(err, main_.install(), main_.aziendacorrente());
    // Tested before the general error, as a refused link has its own message naming the folder.
    if (to.linkRefused()) {
        sayFolderNotOpened(main_.app(), err, to, ": conversione non eseguita.");
        return -1;
    }
    if (err) {
        // Nothing of the folder is copied: the conversion did not happen.
        main_.app().setMousePointer(forms::MousePointer::Default);
        forms::showFileError(main_.app(), err);
        return -1;
    }
    Label3.setCaption("Converto il file");
    const CopyOutcome copied = copyEntries(from, to, names, [&](const std::string& name) {
        Label4.setCaption(source + "/" + name);
        // Lets the window handle its events, so that the name just set can be seen during a long
        // copy.
        main_.app().doEvents();
    });
    Label3.setCaption("");
    Label4.setCaption("");
    main_.app().setMousePointer(forms::MousePointer::Default);
    // The return value carries just the count, so the names left out are kept here for the closing
    // message of bottone_Click.
    leftOut_ = copied.leftOut;
    return copied.failed;
}

void Zulabem::bottone_Click(int index)
{
    if (index != 1) {
        unload();
        return;
    }
    controllafirma();
    // The window stays open after this message, so that another folder can be chosen.
    if (cartella == "$$@") {
        main_.app().msgBox(
            "La cartella selezionata non contiene archivi compatibili con Ambrelo per Windows",
            forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
        return;
    }
    if (main_.app().msgBox("Sei proprio sicuro?", forms::MsgStyle::YesNo | forms::MsgIcon::Question,
                           title) == forms::MsgResult::Yes) {
        // The company stays held alone until the conversion ends.
        const std::optional<vb::FileLock> alone =
            companyForWork(main_, main_.aziendacorrente(), "alla conversione degli archivi");
        if (!alone)
            return;
        if (!companyFolderIsReal())
            return;
        // The company's files are copied aside first, so that a conversion from the wrong
        // folder, or one that stops half-way, can be undone by hand.
        const Aside aside = copyAside(main_.install(), main_.aziendacorrente(),
                                      "prima-del-ripristino", main_.app().drawingNowAndThen());
        const std::string asideNote =
            leftOutNote(aside.leftOut, "dalla copia dell'azienda in uso fatta prima della "
                                       "conversione");
        // An empty folder name means that no copy aside was made; the conversion is then not
        // tried, since there would be nothing to go back to.
        if (aside.folder.empty()) {
            main_.app().msgBox("Non è stato possibile salvare una copia dell'azienda in uso" +
                                   (aside.why.empty() ? std::string()
                                                      : " (" + aside.why + ")") +
                                   ": la conversione non è stata eseguita.",
                               forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                               forms::titleAttenzione);
        } else if (const int failed = convertiarchivi(); failed < 0) {
            // The folder could not be listed, which was said: nothing was converted.
        } else if (failed > 0) {
            // With 2 failures the text begins "Conversione non completata: 2" and names the folder
            // of the copy aside, from which the earlier archives can be put back.
            main_.app().msgBox("Conversione non completata: " + std::to_string(failed) +
                                   " file non sono stati copiati. Gli archivi dell'azienda "
                                   "prima della conversione sono nella cartella " +
                                   aside.folder + leftOutNote(leftOut_, "dalla conversione") +
                                   asideNote,
                               forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                               forms::titleAttenzione);
        } else {
            main_.app().msgBox("Conversione eseguita" + leftOutNote(leftOut_, "dalla conversione") +
                                   asideNote,
                               forms::MsgStyle::OkOnly | forms::MsgIcon::Information, title);
        }
    }
    // Reached after any attempt, failed or not, and also when the question was not answered Yes.
    // An unsuitable folder, a company not obtained or a refused link return earlier and leave the
    // window open.
    unload();
}

} // namespace amb::company
