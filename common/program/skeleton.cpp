#include "common/program/skeleton.h"

#include "common/archives/code_tables.h"
#include "common/archives/company_at_work.h"
#include "common/archives/company_use.h"
#include "common/archives/interrupted_reset.h"
#include "common/archives/own_folders.h"
#include "common/docedit/company_work.h"
#include "common/launch/held_folders.h"
#include "common/program/programs_here.h"
#include "common/report/report_window.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/file_error.h"
#include "platform/forms/form.h"
#include "platform/vb/process.h"

#include <unistd.h>

namespace amb::program {

ProgramCore::ProgramCore(forms::Host& host, vb::Installation install, std::string arguments)
    : host_(host), app_(host), install_(std::move(install)),
      programFolder_(archives::holdProgramFolder(install_)), arguments_(std::move(arguments)),
      settings_(install_, 0)
{
    runProgram = [this](const std::string& commandLine) { return launcher().run(commandLine); };
    startProgram = [this](const std::string& commandLine) { return launcher().start(commandLine); };
    programsHere = [this](int on) {
        return programsOnCompany(launcher().running(), launch::readTokens(install_), on,
                                 static_cast<int>(::getpid()));
    };
}

ProgramCore::~ProgramCore()
{
    releaseForms();
    // The hold goes last, after the archives closed.
    companyUse_.reset();
}

ambsel::Ambsel& ProgramCore::keepList(std::unique_ptr<ambsel::Ambsel> list, std::string_view name,
                                      const forms::Form& caller, forms::TextBox& nome)
{
    ambsel_ = &own(std::move(list));
    ambsel::registraChiamante(*ambsel_, name, caller, nome);
    return *ambsel_;
}

void ProgramCore::releaseForms()
{
    while (!owned_.empty())
        owned_.pop_back();
}

void ProgramCore::start()
{
    app_.start();
    if (!launch::foldersRefused(app_, programFolder_))
        mainForm_->show();
}

int ProgramCore::run()
{
    if (launch::foldersRefused(app_, programFolder_))
        return app_.exitCode();
    return app_.run(*mainForm_);
}

std::optional<launch::Start> ProgramCore::checkLaunch()
{
    if (launch::foldersRefused(app_, programFolder_))
        return std::nullopt;
    auto start = launch::checkLaunch(app_, install_, arguments_);
    if (!start)
        return start;
    company = start->company;
    if (wantsCompanyFolder && companyFolderMissing(app_, install_, company, companyFolder_)) {
        app_.quit(0);
        return std::nullopt;
    }
    if (wantsCompanyFolder && !holdCompany()) {
        app_.quit(0);
        return std::nullopt;
    }
    return start;
}

bool ProgramCore::holdCompany()
{
    if (companyUse_ && companyUse_->locked())
        return true;
    vb::Err err;
    vb::FileLock use = archives::useCompany(err, companyFile("ambrelo.tot"));
    // Looked at under the hold: no reset starts or ends while it is held. An interrupted one
    // may have left the archives part reset and the counts not yet the new ones.
    if (use.locked() && archives::resetInterrupted(install_, company)) {
        app_.msgBox(archives::resetInterruptedText(company) +
                        ": il programma termina senza aprirne gli archivi.",
                    forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, "Attenzione");
        return false;
    }
    if (use.locked()) {
        companyUse_ = std::make_unique<vb::FileLock>(std::move(use));
        return true;
    }
    if (err.pendingIs(vb::ErrorCode::PathNotFound)) {
        // No folder for the lock file holds no archive either: the opening of the archives
        // says what it finds.
        err.dismiss("nothing to hold: the archives' opening says what is wrong with them");
        return true;
    }
    if (!use.heldByAnother()) {
        // Without its lock file the program would work unseen by the work that rewrites the
        // archives.
        const std::string file = err.file();
        forms::showFileError(app_, err, file);
        return false;
    }
    err.dismiss("said below: the company is being rewritten");
    app_.msgBox(archives::companyAtWork(company) +
                    ": il programma termina senza aprirli. Riavviarlo al termine del lavoro.",
                forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, "Attenzione");
    return false;
}

std::optional<archives::CompanyAlone> ProgramCore::companyForWork(const std::string& work)
{
    if (!companyUse_)
        companyUse_ = std::make_unique<vb::FileLock>();
    const std::string tot = companyFile("ambrelo.tot");
    return docedit::companyForWork(app_, *companyUse_, tot, company, work, [this, &tot] {
        // None of this computer's programs: the main program's windows that hold the company,
        // at any desk, name themselves, before the other desks are spoken of.
        std::vector<std::string> names = programsHere(company);
        return names.empty() ? archives::windowsHolding(tot) : names;
    });
}

vb::Launcher& ProgramCore::launcher()
{
    if (!launcher_) {
        launcher_ = std::make_unique<vb::Launcher>(install_);
        // While another program of the suite runs and this one waits for it (the PDF program,
        // the mail sender), the windows are drawn again as that program's windows and boxes
        // come and go; the person's keys and clicks wait.
        launcher_->setWhileWaiting([this] { app_.host().drawWindows(app_); });
    }
    return *launcher_;
}

const report::ReportContext& ProgramCore::reportContext()
{
    if (!reportContext_)
        reportContext_ = std::make_unique<report::ReportContext>(
            report::ReportContext{app_, install_, settings_, runProgram, company});
    return *reportContext_;
}

archives::CodeTables& ProgramCore::tabelle()
{
    if (!tabelle_)
        tabelle_ = std::make_unique<archives::CodeTables>();
    return *tabelle_;
}

void ProgramCore::caricatabelle()
{
    // The tables start from a new one's cells, emptied in place.
    tabelle().clear();
    const std::string path = companyFile("ambrelo.tab");
    // Tables that are there and cannot be read are told; they stay as the read left them, so
    // that they can never be written back over the file.
    if (tabelle_->leggitabelle(path) == archives::CodeTables::ReadStatus::Unreadable)
        forms::showFileError(app_, path);
}

void nonDisponibile(forms::Application& app)
{
    app.msgBox("Funzione non ancora disponibile in questa versione di Ambrelo",
               forms::MsgStyle::OkOnly | forms::MsgIcon::Information, "Attenzione");
}

bool companyFolderMissing(forms::Application& app, const vb::Installation& install, int company,
                          vb::HeldFolder& held)
{
    const std::string folder = install.companyFolder(company);
    vb::Err err;
    vb::OpenFolder opened = archives::openCompanyFolder(err, install, company);
    if (opened.isOpen()) {
        held = vb::HeldFolder(std::move(opened));
        return false;
    }
    // A link in the folder's place, or in the place of a folder above it, is no folder of the
    // installation: nothing is opened there.
    if (opened.linkRefused()) {
        err.dismiss("said here, naming the folder refused");
        app.msgBox(archives::linkedFolderText(opened.path()) +
                       ": il programma termina senza aprire gli archivi della ditta " +
                       vb::Installation::companyCode(company) + ".",
                   forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
        return true;
    }
    if (!err.pendingIs(vb::ErrorCode::PathNotFound)) {
        err.dismiss("a folder that cannot be opened: the archives' opening says what it finds");
        return false;
    }
    err.dismiss("said here, naming the folder");
    app.msgBox("La cartella dei dati della ditta " + vb::Installation::companyCode(company) +
                   " non esiste:\n" + folder +
                   "\n\nLa ditta è stata cancellata, oppure la sua cartella è stata spostata o "
                   "rinominata. Il programma termina senza aprire gli archivi: scegliere "
                   "un'altra ditta dal programma principale, oppure riportare la cartella al suo "
                   "posto o ripristinare la ditta da una copia di backup.",
               forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
    return true;
}

} // namespace amb::program
