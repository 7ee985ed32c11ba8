#pragma once
// What every module program of the suite stands on: the application over its host, the
// installation and the launch text, the company, the printing settings, the launch check, the
// launcher made on first use, the archives the program holds open and the forms it owns. A
// program derives from Skeleton<its archives>, adds only its own values, makes its forms in
// its constructor and names its main window; main.cpp makes it over the Qt host and runs it.
//
//     class Program : public amb::program::Skeleton<CustomerFiles> { ... };
//
//     Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
//         : Skeleton(host, std::move(install), std::move(arguments))
//     {
//         ambcli_ = &own(std::make_unique<Ambcli>(*this));
//         setMainForm(*ambcli_);
//     }
//
//     // In the Load handler of the main window:
//     auto start = program_.checkLaunch(); // sets program_.company
//     if (!start) return;                   // the program is ending
//     if (!program_.openArchives()) return; // said, naming the archive; the program is ending
//
// At the end the program's own values go (a form's destructor runs no handler, so no form
// reads them then), the archives close, the forms and windows go in the reverse order of their
// making, then the launcher, the settings and the application. Nothing here opens a file or
// starts a process before a form asks for it.

#include "common/ambsel/ambsel.h"
#include "common/archives/company_use.h"
#include "common/archives/own_folders.h"
#include "common/launch/launch.h"
#include "common/printing/settings.h"
#include "common/printing/settings_load.h"
#include "common/report/pdf_output.h"
#include "common/report/unread_settings.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/error.h"
#include "platform/vb/held_folder.h"
#include "platform/vb/installation.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace forms {
class Form;
class Host;
} // namespace forms
namespace vb {
class Launcher;
class FileLock;
}
namespace amb::archives {
class CodeTables;
}
namespace amb::report {
struct ReportContext;
}

namespace amb::program {

// The part of the skeleton that does not depend on the program's archives.
class ProgramCore
{
public:
    // `arguments`: the launch text after the program path (token, company, mode).
    ProgramCore(forms::Host& host, vb::Installation install, std::string arguments);
    ~ProgramCore();
    ProgramCore(const ProgramCore&) = delete;
    ProgramCore& operator=(const ProgramCore&) = delete;

    // Starts the application and shows the main window; its Load handler checks the launch
    // line and opens the archives. A program whose folders could not be held
    // (archives::holdProgramFolder) says so instead, and ends showing nothing.
    void start();
    // Shows the main window and runs the host's event loop; the exit code. The same when the
    // folders could not be held.
    int run();

    forms::Application& app() { return app_; }
    forms::Host& host() { return host_; }
    const vb::Installation& install() const { return install_; }
    const std::string& arguments() const { return arguments_; }
    vb::Err& err() { return err_; }
    // The printing module's settings; the main window loads them for the company (caricaconfig).
    printing::Settings& settings() { return settings_; }
    // Loads the settings of the company from the launch line. A general record that could not
    // be read is said and the program goes on with it in memory; a header or global settings
    // file that could not be read is said and ends the program, so that nothing is printed or
    // worked out on their defaults: false then.
    [[nodiscard]] bool loadSettings()
    {
        settings_ = printing::Settings(install_, company);
        printing::caricaconfig(app_, settings_);
        if (report::impostazioniLette(app_, settings_))
            return true;
        app_.quit(0);
        return false;
    }

    // The start of a main window's load: the launch line checked and, when it is valid, the
    // company's settings loaded. False when the program is ending.
    bool avvia() { return checkLaunch() && loadSettings(); }

    // The company code from the launch line, set by checkLaunch.
    int company = 0;
    std::string companyFile(const std::string& name) const
    {
        return install_.companyFile(company, name);
    }
    // The check of the launch line (amb::launch::checkLaunch); when valid, `company` takes the
    // company code. A program that opens the company's archives is ended there, saying so and
    // naming the folder, when the company's folder is missing (companyFolderMissing), so that
    // it opens nothing and shows no empty data. nullopt when the program is ending. Such a
    // program then holds the company's folder, opened once from the installation's root, for
    // its life: every file of the company it opens by its path is opened through it. It then
    // holds the company (holdCompany).
    std::optional<launch::Start> checkLaunch();
    // The program's hold on the company's archives, kept to its end (archives::useCompany): no
    // work that rewrites them whole runs meanwhile, here or on another desk. False, said, when
    // such work has the company now, or when the company's lock file cannot be had (said naming
    // it): the program must end without opening its archives. No folder to hold the lock file
    // in: nothing to hold, true.
    bool holdCompany();
    // The company alone for the program's own work that writes one of its archives anew (a
    // re-sort, a reorder, a compaction), for as long as the value returned is kept: the
    // program's hold turned exclusive (archives::CompanyAlone), then shared again. Empty, said
    // (archives::companyInUseText, `work` naming it: "al riordino"), while any program of any
    // desk holds the company, naming those of this computer on it (programsHere), or, none
    // there, the windows of the main program that hold it (archives::windowsHolding); a lock
    // file that cannot be had is said naming it.
    std::optional<archives::CompanyAlone> companyForWork(const std::string& work);
    // The other programs of this computer on a company, by the names the person knows them by
    // (programsOnCompany over the process table); tests put their own.
    std::function<std::vector<std::string>(int company)> programsHere;
    // companyForWork, for the shared windows and routines that take the company alone through
    // a callback.
    archives::CompanyForWork forWork()
    {
        return [this](const std::string& work) { return companyForWork(work); };
    }

    // The installation's launcher, made when first asked for.
    vb::Launcher& launcher();
    // Runs a program of the suite by its command line and waits for it to end (the PDF
    // program); the launcher unless a test replaces it.
    report::ProgramRun runProgram;
    // Starts a program of the suite by its command line without waiting for it; the launcher
    // unless a test replaces it.
    report::ProgramRun startProgram;
    // What the report windows share, made when first asked for.
    const report::ReportContext& reportContext();
    // The company's code tables `ambrelo.tab`, empty until caricatabelle reads them.
    archives::CodeTables& tabelle();
    void caricatabelle();
    // The program's selection list, once its constructor has kept one (keepList), and the
    // caller code it is opened under: the calling window's code, 99 after a pick.
    ambsel::Ambsel& ambsel() { return *ambsel_; }
    int16_t codicechiamante = 0;
    // The kind handed over with the program's start (launch::modalitaConsegnata), read by
    // leggimodalita; empty when the start carries none.
    std::string modalita;
    void leggimodalita() { modalita = launch::modalitaConsegnata(arguments_); }

protected:
    // Set by a program that opens the company's archives (by Skeleton for every program with
    // archives of its own; by the constructor of one that opens them itself): its launch check
    // then wants the company's folder.
    bool wantsCompanyFolder = false;
    // Keeps a form (or an object that holds forms) until the program ends; returns it.
    template <class T> T& own(std::unique_ptr<T> object)
    {
        T& kept = *object;
        owned_.emplace_back(object.release(), [](void* p) { delete static_cast<T*>(p); });
        return kept;
    }
    // Builds a form with the application's make and keeps it (a form made on first use).
    template <class F, class... Args> F& make(Args&&... args)
    {
        return own(app_.make<F>(std::forward<Args>(args)...));
    }
    // Keeps `list` as the program's selection list until the program ends and registers there
    // the search box `nome` of the form `caller` for every caller code the program `name`
    // gives that form.
    ambsel::Ambsel& keepList(std::unique_ptr<ambsel::Ambsel> list, std::string_view name,
                             const forms::Form& caller, forms::TextBox& nome);
    // The window that start and run show.
    void setMainForm(forms::Form& form) { mainForm_ = &form; }
    // Lets the forms go, the last made first.
    void releaseForms();

private:
    forms::Host& host_;
    forms::Application app_;
    vb::Installation install_;
    // The installation's root, \ambwin and the program folder, held from the start to the end.
    archives::ProgramFolders programFolder_;
    std::string arguments_;
    // The company's folder, let go after everything opened in it.
    vb::HeldFolder companyFolder_;
    vb::Err err_;
    printing::Settings settings_;
    std::unique_ptr<vb::Launcher> launcher_;
    std::unique_ptr<vb::FileLock> companyUse_;
    std::unique_ptr<report::ReportContext> reportContext_;
    std::unique_ptr<archives::CodeTables> tabelle_;
    std::vector<std::unique_ptr<void, void (*)(void*)>> owned_;
    forms::Form* mainForm_ = nullptr;
    ambsel::Ambsel* ambsel_ = nullptr;
};

// The archives of a program that holds none open.
struct NoFiles
{
    explicit NoFiles(vb::Err&) {}
    void open(const vb::Installation&, int) {}
    void close() {}
};

// `Files`: the program's archives, made over the program's error record, with
// open(install, company) and close().
template <class Files> class Skeleton : public ProgramCore
{
public:
    Skeleton(forms::Host& host, vb::Installation install, std::string arguments)
        : ProgramCore(host, std::move(install), std::move(arguments)), files_(err())
    {
        wantsCompanyFolder = !std::is_same_v<Files, NoFiles>;
    }
    ~Skeleton()
    {
        files_.close();
        releaseForms();
    }

    Files& files() { return files_; }
    // Opens the archives of the company of the launch line. An archive that cannot be opened is
    // said naming its file and the program ends: false then, and the caller shows nothing.
    [[nodiscard]] bool openArchives()
    {
        files_.open(install(), company);
        if (err()) {
            forms::showFileError(app(), err());
            endProgram();
            return false;
        }
        // A counters file the opening made is held from now on.
        if (holdCompany())
            return true;
        endProgram();
        return false;
    }
    // Closes every file and ends the program.
    void endProgram()
    {
        files_.close();
        app().quit();
    }

protected:
    // The customer selection list ("Selezione cliente") over the customers of the program's
    // files (`tot`, `src`, `cli`), kept until the end; `caller` is the program's caller code.
    ambsel::Ambsel& makeCustomerList(int16_t& caller) { return own(customerList(caller)); }
    // The same, kept as the program's selection list with the search box `nome` of the form
    // `form` registered for the caller codes the program `name` gives it (keepList).
    ambsel::Ambsel& makeCustomerList(int16_t& caller, std::string_view name,
                                     const forms::Form& form, forms::TextBox& nome)
    {
        return keepList(customerList(caller), name, form, nome);
    }

    // The supplier selection list ("Selezione fornitore") over the suppliers of the program's
    // files (`tot`, `srf`, `fornitori`), kept as the program's selection list (keepList).
    ambsel::Ambsel& makeSupplierList(int16_t& caller, std::string_view name,
                                     const forms::Form& form, forms::TextBox& nome)
    {
        return keepList(std::make_unique<ambsel::Ambsel>(
                            app(), caller, settings().generale, ambsel::ListKind::Fornitori,
                            ambsel::supplierSource(files_.tot, files_.srf, files_.fornitori)),
                        name, form, nome);
    }

    // The article selection list over the articles of the program's files (`tot`, `sra`,
    // `art`), kept as the program's selection list in the same way.
    ambsel::Ambsel& makeArticleList(int16_t& caller, std::string_view name, const forms::Form& form,
                                    forms::TextBox& nome)
    {
        return keepList(std::make_unique<ambsel::Ambsel>(
                            app(), caller, settings().generale, ambsel::ListKind::Articoli,
                            ambsel::articleSource(files_.tot, files_.sra, files_.art, settings())),
                        name, form, nome);
    }

private:
    std::unique_ptr<ambsel::Ambsel> customerList(int16_t& caller)
    {
        return std::make_unique<ambsel::Ambsel>(
            app(), caller, settings().generale,
            ambsel::customerSource(files_.tot, files_.src, files_.cli), "Selezione cliente");
    }

    Files files_;
};

// Says that the folder of `company` in `install` is missing, naming it and what to do (critical
// icon, title "Attenzione"), when it is, or that it is a link and no folder of the installation
// ("La cartella <folder> è un collegamento simbolico, non una cartella vera e propria: il
// programma termina senza aprire gli archivi della ditta NNN."): a folder that exists, or cannot
// be looked at for another reason (left to the archives' opening to say), gives false. The
// folder is opened from the installation's root one name at a time, a link refused at each
// (archives::openCompanyFolder); when it opens, `held` holds it.
bool companyFolderMissing(forms::Application& app, const vb::Installation& install, int company,
                          vb::HeldFolder& held);

// Tells that a command of this version does nothing yet: "Funzione non ancora disponibile in
// questa versione di Ambrelo" (information icon, title "Attenzione").
void nonDisponibile(forms::Application& app);

} // namespace amb::program
