#include "shell/company/company_forms.h"

#include "common/archives/companies.h"
#include "common/archives/company_at_work.h"
#include "common/archives/company_use.h"
#include "platform/forms/file_error.h"
#include "platform/forms/forms.h"
#include "platform/vb/date.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"
#include "platform/vb/working_date.h"
#include "shell/company/backup_reminders.h"
#include "shell/company/companies_list_change.h"
#include "shell/company/company_files.h"
#include "shell/company/refused_folder.h"
#include "shell/company/running_check.h"
#include "shell/company/zulabak.h"
#include "shell/company/zulabem.h"
#include "shell/company/zulaazz.h"
#include "shell/company/zulaind.h"
#include "shell/company/zulalet.h"
#include "shell/company/zularip.h"
#include "shell/company/zulaver.h"
#include "shell/company/zulcrea.h"

namespace amb::company {

namespace {

// A reminder date, mm-dd-yyyy; "never" when its leading number is 0 or less. A date that does
// not read counts as today.
std::optional<long> reminderDay(const std::string& line, const vb::Date& today)
{
    if (vb::val(line) <= 0)
        return std::nullopt;
    const std::string t = vb::trim(line);
    const vb::Date d =
        vb::Date::parse(vb::mid(t, 4, 2) + "/" + vb::mid(t, 1, 2) + "/" + vb::mid(t, 7, 4));
    return d.isValid() ? d.serial() : today.serial();
}

// The duplicate's line: "Copia di " and the name of company 000, with the year of company 000
// when its line has one, so that the copy of a year is listed, shown and worked on as that
// year's.
std::string duplicateLine(const std::string& line0)
{
    const std::string name = "Copia di " + vb::trim(vb::left(line0, 200));
    const std::string year = archives::CompaniesList::split(line0).year;
    return year.empty() ? name : archives::CompaniesList::makeLine(name, year);
}

} // namespace

CompanyForms::CompanyForms(MainWindow& main)
    : main_(main), zulcrea_(std::make_unique<Zulcrea>(main)),
      zularip_(std::make_unique<Zularip>(main)), zulabem_(std::make_unique<Zulabem>(main)),
      zulaver_(std::make_unique<Zulaver>(main)), zulalet_(std::make_unique<Zulalet>(main)),
      zulabak_(std::make_unique<Zulabak>(main)),
      zulaind_(std::make_unique<Zulaind>(main)), zulaazz_(std::make_unique<Zulaazz>(main))
{
}

CompanyForms::~CompanyForms() = default;

const std::vector<std::string>& CompanyForms::names()
{
    static const std::vector<std::string> list = {
        "zulcrea", "duplicaazienda", "eliminaazienda", "zularip",
        "zulabem", "zulaver",        "zulalet",        "zulaind",  "zulabak",
        "zulaazz"};
    return list;
}

bool CompanyForms::show(const std::string& name)
{
    if (name == "zulcrea")
        zulcrea().show();
    else if (name == "zularip")
        zularip().show();
    else if (name == "zulabem")
        zulabem().show();
    else if (name == "zulaver")
        zulaver().show();
    else if (name == "zulalet")
        zulalet().show();
    else if (name == "zulabak")
        zulabak().show();
    else if (name == "zulaind")
        zulaind().show();
    else if (name == "zulaazz")
        zulaazz().show();
    else if (name == "duplicaazienda")
        duplicaazienda();
    else if (name == "eliminaazienda")
        eliminaazienda();
    else
        return false;
    return true;
}

Zulcrea& CompanyForms::zulcrea()
{
    return *zulcrea_;
}
Zularip& CompanyForms::zularip()
{
    return *zularip_;
}
Zulabem& CompanyForms::zulabem()
{
    return *zulabem_;
}
Zulaver& CompanyForms::zulaver()
{
    return *zulaver_;
}
Zulalet& CompanyForms::zulalet()
{
    return *zulalet_;
}
Zulabak& CompanyForms::zulabak()
{
    return *zulabak_;
}
Zulaind& CompanyForms::zulaind()
{
    return *zulaind_;
}
Zulaazz& CompanyForms::zulaazz()
{
    return *zulaazz_;
}

std::optional<archives::CompaniesList> CompanyForms::elencosudisco()
{
    const std::string path = main_.install().programFile("ambrelo.azi");
    archives::CompaniesList list;
    for (int c = 0; c < archives::CompaniesList::companies; ++c)
        list.setLine(c, main_.elencoaziende()[static_cast<size_t>(c)]);
    vb::Err err;
    list.read(err, path);
    if (err) {
        forms::showFileError(main_.app(), err, path);
        return std::nullopt;
    }
    return list;
}

void CompanyForms::eliminaazienda()
{
    forms::Application& app = main_.app();
    if (app.msgBox("Sei sicuro di voler eliminare l'azienda " + vb::trim(main_.selazienda()) + "?",
                   forms::MsgStyle::YesNo | forms::MsgIcon::Question,
                   "Eliminazione azienda") != forms::MsgResult::Yes)
        return;
    const int code = static_cast<int>(vb::val(vb::left(main_.selazienda(), 3)));
    // The company stays held alone until it is deleted.
    const std::optional<vb::FileLock> alone =
        companyForWork(main_, code, "all'eliminazione dell'azienda");
    if (!alone)
        return;
    app.setMousePointer(forms::MousePointer::Hourglass);
    if (cambiaelencoaziende(main_, [&](archives::CompaniesList& list, bool) {
            if (code != 0)
                list.setLine(code, archives::CompaniesList::freeLine);
            return true;
        }) != archives::ListChange::Written) {
        app.setMousePointer(forms::MousePointer::Default);
        return;
    }
    main_.setAziendacorrente(0);
    const archives::CompanyBox box = archives::CompaniesList::box(0, main_.elencoaziende()[0]);
    main_.setCompanyBox(box.selazienda, box.selazienda2);
    app.setMousePointer(forms::MousePointer::Default);
}

void CompanyForms::duplicaazienda()
{
    forms::Application& app = main_.app();
    const forms::MsgStyle error = forms::MsgStyle::OkOnly | forms::MsgIcon::Critical;
    if (vb::val(vb::left(main_.selazienda(), 3)) != 0) {
        app.msgBox("Selezionare l'azienda 000 prima di richiamare questa funzione.", error,
                   forms::titleAttenzione);
        return;
    }
    std::optional<archives::CompaniesList> read = elencosudisco();
    if (!read)
        return;
    const std::optional<int> code = read->firstFree(991, 999);
    if (!code) {
        app.msgBox("Non è possibile creare ulteriori duplicati di aziende. Si consiglia di "
                   "eliminare il duplicato meno recente per creare spazio per la nuova copia.",
                   error, forms::titleAttenzione);
        return;
    }
    const std::string cr = "\r";
    const std::string question =
        "Questa funzione permette di creare un duplicato dell'azienda in uso." + cr +
        "La nuova azienda creata verrà evidenziata nell'elenco delle aziende" + " con numero " +
        std::to_string(*code) +
        ". Sarà possibile duplicare e quindi tenere in linea fino a 9 diverse copie "
        "dell'azienda di lavoro (es: ultimi 9 anni contabili)." +
        cr + "E' consigliabile duplicare l'azienda prima dell'azzeramento annuale in modo tale" +
        " da averne una copia 'in linea' sempre disponibile." + cr + cr +
        "Confermi la duplicazione dell'azienda?";
    if (app.msgBox(question, forms::MsgStyle::YesNo | forms::MsgIcon::Question,
                   "Duplica azienda") != forms::MsgResult::Yes)
        return;
    // A program left working on a code that is free again would work on the copy's archives.
    const std::optional<vb::FileLock> alone =
        companyForWork(main_, *code, "alla duplicazione dell'azienda");
    if (!alone)
        return;
    // The company copied is held too, as any program that reads it: no re-sort, restore or reset
    // rewrites it under the copy.
    const std::optional<vb::FileLock> sourceHold =
        companyForReading(main_, 0, "la duplicazione non è stata eseguita.");
    if (!sourceHold)
        return;
    if (!codiceancoralibero(*code))
        return;
    app.setMousePointer(forms::MousePointer::Hourglass);
    main_.closeAllFiles();
    vb::Err err;
    // The company's folder copied and the duplicate's folder are the suite's own: a link in the
    // place of either is refused, before anything is made.
    const std::string from = main_.install().companyFolder(0);
    const vb::OpenFolder source = openCompanyFolder(err, main_.install(), 0);
    if (!source.isOpen()) {
        sayFolderNotOpened(app, err, source, ": duplicazione non eseguita.");
        return;
    }
    const std::string to = main_.install().companyFolder(*code);
    const vb::OpenFolder target = openOwnFolder(err, main_.install(), to, true);
    if (!target.isOpen()) {
        sayFolderNotOpened(app, err, target, ": duplicazione non eseguita.");
        return;
    }
    CopyFailure failure;
    // The F24 files with the archives: they belong to the year the duplicate keeps.
    CompanyCopy how;
    how.what = {true, true};
    how.name = "duplicazione dell'azienda";
    how.f24 = true;
    how.meanwhile = app.drawingNowAndThen();
    how.before = [&](const std::string&) { app.drawWindows(); };
    const CopyOutcome copied = copyCompany(source, target, how, err, &failure);
    if (err) {
        app.setMousePointer(forms::MousePointer::Default);
        forms::showFileError(app, err, from);
        return;
    }
    if (copied.failed != 0) {
        // An incomplete copy is not listed as a company: the user sees which file failed.
        app.setMousePointer(forms::MousePointer::Default);
        forms::showFileError(app, failure.err, failure.file);
        return;
    }
    if (!listaduplicato(*code)) {
        app.setMousePointer(forms::MousePointer::Default);
        return;
    }
    app.setMousePointer(forms::MousePointer::Default);
    // A success is said as one; entries left out, which are not in the copy, are a warning.
    app.msgBox("Duplicazione terminata" + leftOutNote(copied.leftOut, "dalla duplicazione") +
                   subfoldersNote(copied.passedOver, "dalla duplicazione"),
               forms::MsgStyle::OkOnly | (copied.leftOut.empty() ? forms::MsgIcon::Information
                                                                  : forms::MsgIcon::Exclamation),
               "Duplica azienda");
}

bool CompanyForms::codiceancoralibero(int code)
{
    // Looked at in the list as it is now, under its lock: a company another desk made on the
    // code since the question would be copied over. Held alone from here, no work takes it.
    bool free = false;
    const archives::ListChange looked =
        cambiaelencoaziende(main_, [&](archives::CompaniesList& list, bool) {
            free = list.isFree(code);
            return false;
        });
    if (looked == archives::ListChange::Failed)
        return false;
    if (!free)
        codiceoccupato(code, "dopo la richiesta: duplicazione non eseguita.");
    return free;
}

void CompanyForms::codiceoccupato(int code, const std::string& when)
{
    main_.app().msgBox("Il codice " + archives::companyCode(code) +
                           " è stato occupato da un'altra azienda " + when,
                       forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
}

bool CompanyForms::listaduplicato(int code)
{
    // Put into the list as it is now, so that a company another desk listed meanwhile stays.
    const archives::ListChange listed =
        cambiaelencoaziende(main_, [&](archives::CompaniesList& list, bool) {
            if (!list.isFree(code))
                return false;
            list.setLine(code, duplicateLine(list.line(0)));
            return true;
        });
    if (listed == archives::ListChange::Failed)
        return false;
    if (listed == archives::ListChange::Refused) {
        // The copy is not said done: the code shows another desk's company, not the copy.
        codiceoccupato(code, "durante la duplicazione: il duplicato non è stato inserito "
                             "nell'elenco delle aziende.");
        return false;
    }
    const archives::CompanyBox box = archives::CompaniesList::box(0, main_.elencoaziende()[0]);
    main_.setCompanyBox(box.selazienda, box.selazienda2);
    return true;
}

int CompanyForms::leggipromemoria(std::string& giorni)
{
    const BackupReminders read = readBackupReminders(main_.install());
    if (read.linesRead < BackupReminders::lineCount)
        return 0;
    righepromemoria = read.lines;
    const vb::Date today = vb::today(main_.install());
    auto due = [&](size_t switchLine, size_t dateLine, size_t intervalLine) {
        if (vb::val(righepromemoria[switchLine]) != 1)
            return false;
        const std::optional<long> last = reminderDay(righepromemoria[dateLine], today);
        if (!last) {
            giorni.clear();
            return true;
        }
        if (*last + vb::val(righepromemoria[intervalLine]) <= today.serial()) {
            giorni = std::to_string(today.serial() - *last);
            return true;
        }
        return false;
    };
    if (due(1, 5, 3))
        return 2;
    if (due(0, 4, 2))
        return 1;
    return 0;
}

void CompanyForms::copiaautomatica()
{
    forms::Application& app = main_.app();
    app.setMousePointer(forms::MousePointer::Hourglass);
    const std::string kept = main_.rete();
    main_.setRete("Attendere - Analisi copia di backup da eseguire");
    // Companies whose copy is incomplete: the date of the last copy is recorded only when every
    // company was copied whole, so that a failed copy is asked for again at the next exit.
    std::vector<std::string> failed;
    std::vector<std::string> leftOut;    // as "000/name"
    std::vector<std::string> passedOver; // as "000/name"
    std::string refused;                 // the copies' folders refused, one line each
    for (int code = 0; code < archives::CompaniesList::companies; ++code) {
        const std::string& entry = main_.elencoaziende()[static_cast<size_t>(code)];
        if (vb::trim(entry).empty() || entry == archives::CompaniesList::freeLine)
            continue;
        const std::string folder = main_.install().companyFolder(code);
        if (!vb::fileExists(folder + "/ambrelo.tot"))
            continue;
        vb::Err err;
        // The company held shared until its last file is taken: no work that rewrites it runs
        // under the copy, at this desk or another (company_copy.h).
        const vb::FileLock use = archives::useCompany(err, folder + "/ambrelo.tot");
        if (!use.locked()) {
            refused += "\r\n" + (use.heldByAnother() ? archives::companyAtWork(code) + "."
                                                     : "Impossibile usare il file " + err.file() +
                                                           ": " + err.description() + ".");
            err.dismiss("said: the company is listed among those whose copy is not complete");
            failed.push_back(archives::companyCode(code));
            continue;
        }
        // The copies' folder is the suite's own: a link in its place is refused, naming it.
        // Opened through the company's folder, which is refused the same way.
        const vb::OpenFolder copies =
            openOwnFolder(err, main_.install(), folder + "/ambaz0.bkk", true);
        const vb::OpenFolder source =
            copies.isOpen() ? openCompanyFolder(err, main_.install(), code) : vb::OpenFolder();
        if (err) {
            err.dismiss("said: the company is listed among those whose copy is not complete");
            if (copies.linkRefused())
                refused += "\r\n" + linkedFolderText(copies.path()) + ": non è stata usata.";
            failed.push_back(archives::companyCode(code));
            continue;
        }
        if (main_.height() > 2000)
            main_.setRete("Attendere - copia degli archivi dell'azienda " +
                          vb::trim(vb::left(entry, 200)));
        CompanyCopy how;
        how.what = {true, true};
        how.name = "copia automatica di fine lavoro";
        how.taken = [](const std::string& name) { return vb::ucase(name) != "AMBRELO.BAK"; };
        how.f24 = true;
        how.meanwhile = app.drawingNowAndThen();
        how.before = [&](const std::string&) { app.drawWindows(); };
        const CopyOutcome copied = copyCompany(source, copies, how, err);
        if (err) {
            // Said with the company: a copy of this program under way, a wait given up...
            refused += "\r\n" + archives::companyCode(code) + ": " + err.description() + ".";
            failed.push_back(archives::companyCode(code));
        } else if (copied.failed != 0)
            failed.push_back(archives::companyCode(code));
        for (const std::string& name : copied.leftOut)
            leftOut.push_back(archives::companyCode(code) + "/" + name);
        for (const std::string& name : copied.passedOver)
            passedOver.push_back(archives::companyCode(code) + "/" + name);
    }
    main_.setRete(kept);
    app.setMousePointer(forms::MousePointer::Default);
    const std::string note =
        leftOutNote(leftOut, "dalla copia") + subfoldersNote(passedOver, "dalla copia");
    if (!failed.empty()) {
        std::string list;
        for (const std::string& c : failed)
            list += (list.empty() ? "" : ", ") + c;
        app.msgBox("Copia automatica non completata per le aziende: " + list +
                       ". La copia verrà richiesta di nuovo alla prossima uscita." + refused + note,
                   forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, "Attenzione");
        return;
    }
    // The copy is whole without what is no ordinary file, and the sub-folders, which are named.
    if (!note.empty())
        app.msgBox("Copia automatica eseguita." + note,
                   forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, "Attenzione");
    righepromemoria[5] = reminderDate(vb::today(main_.install()));
    vb::Err err;
    if (!writeBackupReminders(err, main_.install(), righepromemoria))
        forms::showFileError(app, err, main_.install().programFile("ambrelo.pry"));
}

} // namespace amb::company
