#include "shell/company/zulcrea.h"

#include "common/archives/company_at_work.h"
#include "common/archives/company_creation.h"
#include "common/records/general.h"
#include "platform/forms/bound_texts.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/date.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "shell/company/companies_list_change.h"
#include "shell/company/company_files.h"
#include "shell/company/refused_folder.h"
#include "shell/company/running_check.h"
#include "shell/tables/window_helpers.h"

namespace amb::company {

namespace {

// The captions of the boxes Text1(0) to Text1(12); the last serves the four note lines.
const char* const boxCaptions[] = {"Denominazione azienda",
                                   "Indirizzo",
                                   "Città",
                                   "Indirizzo",
                                   "Città",
                                   "Telefono",
                                   "Fax",
                                   "Indirizzo e-mail",
                                   "Codice fiscale",
                                   "Partita iva",
                                   "CCIAA",
                                   "Tribunale",
                                   "Note"};

const char* const captions[] = {"Creazione azienda", "Creazione nuova azienda",
                                "Modifica dati azienda", "Duplicazione azienda",
                                "Eliminazione azienda"};

} // namespace

Zulcrea::Zulcrea(amb::tables::MainWindow& main)
    : forms::Form(main.app(), "zulcrea", {0, 0, 14910, 8520}, "Creazione nuova azienda"),
      main_(main)
{
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    xsfondo.setStretch(true);
    for (int i = 0; i < Label1.count(); ++i)
        Label1[i].setCaption(boxCaptions[i]);
    bottone[0].setCaption("Annulla");
    bottone[1].setCaption("Conferma");
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    Deactivate = [this] {
        if (main_.modoazienda() == 0) {
            main_.app().msgBox("E' obbligatorio creare l'azienda",
                               forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                               forms::titleAttenzione);
            Text1[0].setFocus();
        } else {
            close();
        }
    };
    QueryUnload = [this](bool& cancel, forms::UnloadMode mode) {
        if (mode != forms::UnloadMode::FormControlMenu)
            return;
        // The company's data typed for a new, changed or duplicated company are not dropped
        // unasked.
        const int modo = main_.modoazienda();
        if (modo >= 1 && modo <= 3 && typed_.typed() &&
            !forms::uscireSenzaMemorizzare(main_.app())) {
            cancel = true;
            return;
        }
        if (modo == 0) {
            main_.setCreazioneaperta(0);
            main_.endProgram();
        }
    };
    Unload = [this](bool&) { hold_.release(); };
    typed_ = forms::TypedWork(forms::controlli(Combo1, Combo2, Text1));
    Text1.GotFocus = [this](int) {
        if (main_.modoazienda() == 4)
            Text2.setFocus();
    };
    Text1.KeyPress = [this](int i, int& key) {
        if (key != 13)
            return;
        key = 0;
        if (i < 15)
            Text1[i + 1].setFocus();
    };
    bottone.Click = [this](int i) { bottone_Click(i); };
    forms::pressedLook(bottone, 8010, 8030);
}

void Zulcrea::Form_Load()
{
    main_.closeAllFiles();
    // The change, the duplicate and the deletion read the company in use.
    if (main_.modoazienda() >= 2 && !hold_.take(*this, main_.install(), main_.aziendacorrente())) {
        close();
        return;
    }
    amb::tables::layWindow(*this, xsfondo);
    // The name takes at most what the companies list keeps of it.
    forms::bindWidth(Text1[0], archives::CompaniesList::nameWidth);
    filled_ = false;
}

void Zulcrea::Form_Activate()
{
    // Filled once per opening; a return from a message box activates the window again.
    if (filled_)
        return;
    filled_ = true;
    const int mode = main_.modoazienda();
    for (int i = 0; i < 16; ++i) {
        Text1[i].setText("");
        righeintestazione[static_cast<size_t>(i)].clear();
    }
    Combo1.clear();
    for (int y = 2000; y <= 2100; ++y)
        Combo1.addItem(std::to_string(y));
    Combo1.setListIndex(0);
    if (mode >= 1)
        caricadatiazienda();
    setCaption(captions[mode >= 0 && mode <= 4 ? mode : 1]);
    if (Combo1.text() == "2000")
        Combo1.setText(std::to_string(vb::today(main_.install()).year()));
    Combo2.clear();
    Combo2.addItem(">>> Nessuna azienda collegata");
    for (int code = 0; code < archives::CompaniesList::companies; ++code)
        if (!aziende.isFree(code) && mode >= 1)
            Combo2.addItem(archives::companyCode(code) + " " + aziende.line(code));
    Combo2.setListIndex(0);
    if (mode >= 2) {
        main_.caricaconfig();
        vb::Err err;
        const std::string gnrPath =
            main_.install().companyFile(main_.aziendacorrente(), "ambrelo.gnr");
        const std::string gnr = vb::readFileRange(err, gnrPath, 253, 3);
        vb::clearIfMissing(err); // no general record: no company chosen beforehand
        // One that is there and cannot be read: the link shown as none is not what it holds.
        if (err)
            forms::showFileError(main_.app(), err, gnrPath);
        const double link = vb::val(gnr);
        if ((link >= 1 && link <= 999) || gnr == "000")
            for (int i = 1; i < Combo2.listCount(); ++i)
                if (vb::left(Combo2.list(i), 3) == gnr)
                    Combo2.setListIndex(i);
    }
    typed_.take();
    Text1[0].setFocus();
}

void Zulcrea::caricadatiazienda()
{
    aziende = archives::CompaniesList{};
    elencoIlleggibile.clear();
    const std::string listPath = main_.install().programFile("ambrelo.azi");
    vb::Err listErr;
    aziende.read(listErr, listPath);
    if (listErr) {
        elencoIlleggibile = listPath;
        forms::showFileError(main_.app(), listErr, listPath);
    }
    const int mode = main_.modoazienda();
    if (mode >= 2) {
        // A header of fewer than 17 lines comes in the older order, which the reader moves
        // into the current one; it has no year, so the year read before stays.
        archives::CompanyHeader header;
        if (header.read(main_.install().companyFile(main_.aziendacorrente(), "ambrelo.int"))) {
            for (size_t i = 0; i < 16; ++i)
                righeintestazione[i] = header.lines[i];
            if (!header.anno.empty())
                righeintestazione[16] = header.anno;
        }
        for (int i = 0; i < 16; ++i)
            Text1[i].setText(vb::trim(righeintestazione[static_cast<size_t>(i)]));
    }
    const double year = vb::val(righeintestazione[16]);
    if (year >= 2000 && year <= 2100)
        Combo1.setText(std::to_string(static_cast<int>(year)));
}

archives::CompanyHeader Zulcrea::typedHeader() const
{
    archives::CompanyHeader header;
    for (int i = 0; i < 16; ++i)
        header.lines[static_cast<size_t>(i)] = Text1[i].text();
    header.anno = vb::trim(Combo1.text());
    return header;
}

std::string Zulcrea::companyLine() const
{
    return archives::CompaniesList::makeLine(Text1[0].text(), Combo1.text());
}

std::string Zulcrea::linkCode() const
{
    return vb::left(Combo2.text(), 3);
}

void Zulcrea::scrivegnr(int code)
{
    // The linked previous-year company, three characters at offset 253 of record 1.
    const std::string path = main_.install().companyFile(code, "ambrelo.gnr");
    vb::Err err;
    if (!vb::fileExists(path)) {
        if (!vb::folderExists(main_.install().companyFolder(code)))
            return;
        if (!vb::writeFileRange(err, path, 0, vb::encodeRecord(records::RecGenerale{}))) {
            forms::showFileError(main_.app(), err, path);
            return;
        }
    }
    if (!vb::writeFileRange(err, path, 253, vb::padRight(linkCode(), 3)))
        forms::showFileError(main_.app(), err, path);
}

bool Zulcrea::creaarchivi(int code)
{
    const auto made = archives::creaarchivi(main_.install(), code, typedHeader(),
                                            vb::today(main_.install()), vb::TimeOfDay::systemNow());
    if (made && !made->complete)
        forms::showFileError(main_.app(), made->err);
    return made && made->complete;
}

bool Zulcrea::copiaazienda(int code)
{
    vb::Err err;
    // The company's folder copied and the new company's folder are the suite's own: a link in
    // the place of either is refused, before anything is made.
    const std::string from = main_.install().companyFolder(main_.aziendacorrente());
    const vb::OpenFolder source = openCompanyFolder(err, main_.install(), main_.aziendacorrente());
    if (!source.isOpen())
        return sayFolderNotOpened(main_.app(), err, source, ": duplicazione non eseguita.");
    const std::string to = main_.install().companyFolder(code);
    const vb::OpenFolder target = openOwnFolder(err, main_.install(), to, true);
    if (!target.isOpen())
        return sayFolderNotOpened(main_.app(), err, target, ": duplicazione non eseguita.");
    // Sub-folders are listed to be named as passed over, the F24 files copied with the archives.
    CopyFailure failure;
    CompanyCopy how;
    how.what = {false, true};
    how.name = "duplicazione dell'azienda";
    how.f24 = true;
    how.meanwhile = main_.app().drawingNowAndThen();
    const CopyOutcome copied = copyCompany(source, target, how, err, &failure);
    if (err)
        return forms::showFileError(main_.app(), err, from);
    if (copied.failed != 0) {
        forms::showFileError(main_.app(), failure.err, failure.file);
        return false;
    }
    const std::string note = leftOutNote(copied.leftOut, "dalla duplicazione") +
                             subfoldersNote(copied.passedOver, "dalla duplicazione");
    if (!note.empty())
        main_.app().msgBox("Duplicazione terminata" + note,
                           forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, caption());
    const std::string header = main_.install().companyFile(code, "ambrelo.int");
    if (!typedHeader().write(header)) {
        forms::showFileError(main_.app(), header);
        return false;
    }
    return true;
}

void Zulcrea::showCompany(int code, const std::string& name, const std::string& year)
{
    main_.setCompanyBox(archives::companyCode(code) + " " + vb::trim(name), vb::trim(year));
}

void Zulcrea::close()
{
    main_.setCreazioneaperta(0);
    unload();
}

void Zulcrea::bottone_Click(int index)
{
    const int mode = main_.modoazienda();
    const forms::MsgStyle error = forms::MsgStyle::OkOnly | forms::MsgIcon::Critical;
    if (index == 0) {
        if (mode == 0) {
            main_.app().msgBox("E' obbligatorio creare l'azienda", error, forms::titleAttenzione);
            Text1[0].setFocus();
            return;
        }
        close();
        return;
    }
    // The list names every company: one that could not be read is not written over.
    if (mode != 0 && !elencoIlleggibile.empty()) {
        forms::showFileError(main_.app(), elencoIlleggibile);
        return;
    }
    // The base company always exists: it is never deleted, whoever opened the window.
    if (mode == 4 && main_.aziendacorrente() == 0) {
        main_.app().msgBox("Selezionare una azienda con codice diverso da 000 prima di "
                           "richiamare questa funzione.",
                           error, forms::titleAttenzione);
        close();
        return;
    }
    if (mode == 4 && main_.app().msgBox("Sei sicuro di voler eliminare l'azienda visualizzata?",
                                        forms::MsgStyle::YesNo | forms::MsgIcon::Question,
                                        "Eliminazione azienda") != forms::MsgResult::Yes) {
        close();
        return;
    }
    const std::string listPath = main_.install().programFile("ambrelo.azi");
    const std::string usoPath = main_.install().programFile("ambrelo.uso");
    const std::string line = companyLine();
    // Modes 1 and 3 need a free code, taken in the list as it stands, under its lock, with
    // this company's line; with none, nothing is written and no company is overwritten.
    std::optional<int> fresh;
    if (mode == 1 || mode == 3) {
        const archives::ListChange taken =
            cambiaelencoaziende(main_, [&](archives::CompaniesList& list, bool) {
                fresh = list.firstFree();
                if (fresh)
                    list.setLine(*fresh, line);
                return fresh.has_value();
            });
        if (taken == archives::ListChange::Failed)
            return;
        if (taken == archives::ListChange::Refused) {
            main_.app().msgBox("Non è possibile creare ulteriori aziende: tutti i codici da 000 "
                               "a 999 sono già utilizzati.",
                               error, forms::titleAttenzione);
            return;
        }
    }
    // Archives made or copied onto a code, or a company deleted, with a program of the suite
    // still working there: it would go on over them.
    // Each company the work replaces stays held alone until the work ends.
    std::optional<vb::FileLock> deleted, created;
    if (mode == 4) {
        hold_.release();
        deleted = companyForWork(main_, main_.aziendacorrente(), "all'eliminazione dell'azienda");
        if (!deleted) {
            // The window stays open on the company, held again; one that cannot hold it any
            // more says so and closes, for it would work unseen by the work that rewrites it.
            const amb::tables::CompanyHold::Taken again =
                hold_.hold(main_.install(), main_.aziendacorrente());
            if (again == amb::tables::CompanyHold::Taken::Held)
                return;
            main_.app().msgBox(again == amb::tables::CompanyHold::Taken::InWork
                                   ? archives::companyAtWork(main_.aziendacorrente()) +
                                         ": la finestra viene chiusa. Riaprirla al termine del "
                                         "lavoro."
                                   : hold_.failure(),
                               error, forms::titleAttenzione);
            close();
            return;
        }
    }
    if (fresh) {
        created = companyForWork(main_, *fresh, "alla creazione dell'azienda");
        if (!created) {
            (void)liberacodice(main_, *fresh, line);
            return;
        }
    }
    main_.app().setMousePointer(forms::MousePointer::Hourglass);
    const int current = main_.aziendacorrente();
    // A write that fails is said with its file, and the step stops there.
    auto failed = [this](bool written, const std::string& path) {
        if (written)
            return false;
        main_.app().setMousePointer(forms::MousePointer::Default);
        forms::showFileError(main_.app(), path);
        return true;
    };
    switch (mode) {
    case 0: {
        archives::CompaniesList list;
        list.setLine(0, companyLine());
        vb::Err err;
        if (!vb::makeFolders(err, main_.install().programFolder())) {
            main_.app().setMousePointer(forms::MousePointer::Default);
            forms::showFileError(main_.app(), err, main_.install().programFolder());
            return;
        }
        if (failed(list.write(listPath), listPath) ||
            failed(archives::writeCompanyInUse(usoPath, 0), usoPath))
            return;
        main_.setAziendacorrente(0);
        creaarchivi(0);
        // Written once the folder exists, so that the new company keeps its link.
        scrivegnr(0);
        showCompany(0, Text1[0].text(), Combo1.text());
        break;
    }
    case 1:
        if (failed(archives::writeCompanyInUse(usoPath, *fresh), usoPath)) {
            (void)liberacodice(main_, *fresh, line);
            return;
        }
        main_.setAziendacorrente(*fresh);
        if (!creaarchivi(*fresh)) {
            // A company whose files could not be made is not listed: its code stays free and
            // the company in use stays the one it was.
            (void)liberacodice(main_, *fresh, line);
            failed(archives::writeCompanyInUse(usoPath, current), usoPath);
            main_.setAziendacorrente(current);
            main_.app().setMousePointer(forms::MousePointer::Default);
            main_.app().msgBox("Non è stato possibile creare gli archivi della nuova azienda "
                               "nella cartella " +
                                   main_.install().companyFolder(*fresh) +
                                   ": l'azienda non è stata creata.",
                               error, forms::titleAttenzione);
            break;
        }
        scrivegnr(*fresh);
        showCompany(*fresh, Text1[0].text(), Combo1.text());
        break;
    case 2: {
        const std::string header = main_.install().companyFile(current, "ambrelo.int");
        if (failed(typedHeader().write(header), header) ||
            cambiaelencoaziende(main_, [&](archives::CompaniesList& list, bool) {
                list.setLine(current, line);
                return true;
            }) != archives::ListChange::Written)
            return;
        scrivegnr(current);
        showCompany(current, Text1[0].text(), Combo1.text());
        break;
    }
    case 3:
        if (!copiaazienda(*fresh))
            return;
        if (failed(archives::writeCompanyInUse(usoPath, *fresh), usoPath))
            return;
        main_.setAziendacorrente(*fresh);
        scrivegnr(*fresh);
        showCompany(*fresh, Text1[0].text(), Combo1.text());
        break;
    case 4: {
        if (cambiaelencoaziende(main_, [&](archives::CompaniesList& list, bool) {
                list.setLine(current, archives::CompaniesList::freeLine);
                return true;
            }) != archives::ListChange::Written)
            return;
        main_.setAziendacorrente(0);
        const archives::CompanyBox box = archives::CompaniesList::box(0, main_.elencoaziende()[0]);
        main_.setCompanyBox(box.selazienda, box.selazienda2);
        break;
    }
    default:
        break;
    }
    // Keep the main window's companies array current with the list on disk.
    archives::CompaniesList written;
    vb::Err writtenErr;
    if (written.read(writtenErr, listPath))
        for (int code = 0; code < archives::CompaniesList::companies; ++code)
            main_.elencoaziende()[static_cast<size_t>(code)] = written.line(code);
    main_.app().setMousePointer(forms::MousePointer::Default);
    if (writtenErr)
        forms::showFileError(main_.app(), writtenErr, listPath);
    close();
}

} // namespace amb::company
