/*
 * Builds the running main program and wires its windows to the other subsystems. The constructor
 * holds the folders, reads settings and tokens through them, then makes the main window, its
 * companion forms and last the registry of linked forms; the destructor undoes this in a fixed
 * order. A form is opened by name through a map of openers, and the linked ones share a single set
 * of objects built at the first request. Company, rights and printing settings live in the program
 * object, and the other parts reach them through callbacks, so they see the value current at the
 * time of the call.
 */
#include "shell/ambrelo/program.h"

#include "common/archives/own_folders.h"
#include "common/launch/held_folders.h"
#include "common/menus/menu_table.h"
#include "common/printing/settings_load.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/file_error.h"
#include "platform/forms/host.h"
#include "platform/vb/held_folder.h"
#include "platform/vb/strings.h"
#include "shell/ambrelo/ambxelo.h"
#include "shell/ambrelo/banner.h"
#include "shell/ambrelo/zulabout.h"
#include "shell/ambrelo/zulagg2.h"
#include "shell/ambrelo/zulbgr.h"
#include "shell/ambrelo/zulchkp.h"
#include "shell/ambrelo/zulselazi.h"
#include "shell/ambrelo/zultass.h"
#ifdef AMB_HAVE_SHELLSETTINGS
#include "shell/settings/settings.h"
#endif
#ifdef AMB_HAVE_SHELLTABLES
#include "shell/tables/main_window.h"
#include "shell/tables/table_forms.h"
#endif
#ifdef AMB_HAVE_SHELLCOMPANY
#include "shell/company/company_forms.h"
#endif
#include "shell/grids/zullyy.h"
#include "shell/grids/zulnum.h"
#include "shell/grids/zulteti.h"
#include "shell/grids/zulttab.h"
#include "shell/layouts/zullay.h"
#include "shell/yearend/year_end_forms.h"

namespace ambrelo {

#ifdef AMB_HAVE_SHELLTABLES
// The main window as the code-table and company windows see it.
class ShellMainWindow : public amb::tables::MainWindow
{
public:
    explicit ShellMainWindow(Program& p) : p_(p) {}
    forms::Application& app() override { return p_.app(); }
    const vb::Installation& install() const override { return p_.install(); }
    int aziendacorrente() const override { return p_.company(); }
    // Only the number changes here. The printing settings stay those of the previous company until
    // caricaconfig() runs.
    void setAziendacorrente(int code) override { p_.aziendacorrente = code; }
    int modoazienda() const override { return p_.modoazienda; }
    void setCreazioneaperta(int value) override { p_.attesaform = value; }
    std::string selazienda() const override { return p_.ambxelo().selazienda.caption(); }
    void setCompanyBox(const std::string& s, const std::string& s2) override
    {
        // Captions only: the company in use is set separately through setAziendacorrente.
        p_.ambxelo().selazienda.setCaption(s);
        p_.ambxelo().selazienda2.setCaption(s2);
    }
    // Hands out the main window's own array, so a change made through the reference is a change to
    // its list.
    std::array<std::string, 1000>& elencoaziende() override { return p_.ambxelo().aziende; }
    std::string rete() const override { return p_.ambxelo().rete.caption(); }
    void setRete(const std::string& caption) override { p_.ambxelo().rete.setCaption(caption); }
    int height() const override { return p_.ambxelo().height(); }
    void caricaconfig() override
    {
        // The loader is a public std::function that can be replaced or emptied, and calling an
        // empty one would throw.
        if (p_.caricaconfig)
            p_.caricaconfig();
    }
    void endProgram() override { p_.endProgram(); }
    void showZulabak() override
    {
        // The rights are checked here because showForm opens whatever name it is given without
        // looking at them.
        if (p_.checkPosition(amb::menus::rightsPosition("x_bak")))
            p_.showForm("zulabak");
    }
    std::vector<std::string> runningPrograms(int company) override
    {
        return p_.launcher().programsOn(company);
    }

private:
    Program& p_;
};
#endif

// The forms of the other subsystems that run inside the main program. Their names are known
// from the start; the forms themselves are made when the first of them is asked for, so that
// the main window does not wait for them.
class LinkedForms
{
public:
    // Registers names and stores callbacks; no linked form is built here. The main window must
    // already exist, since two of its handlers are set below. The closures keep `this`, so none of
    // them may run once this object is gone.
    explicit LinkedForms(Program& p) : p_(p)
    {
#ifdef AMB_HAVE_SHELLSETTINGS
        for (const char* name :
             {"zultimp", "zultcau", "zultbil", "zultvet", "zultcas", "zultpwd", "zulpasw"}) {
            // The closure keeps its own copy of the name, because it runs long after the loop has
            // ended.
            const std::string n = name;
            p.registerForm(n, [this, n](Program&) { forms().settings->show(n); });
        }
#endif
#ifdef AMB_HAVE_SHELLTABLES
        for (const std::string& n : amb::tables::TableForms::names())
            p.registerForm(n, [this, n](Program&) { forms().tables.show(n); });
#endif
#if defined(AMB_HAVE_SHELLTABLES) && defined(AMB_HAVE_SHELLCOMPANY)
        for (const std::string& n : amb::company::CompanyForms::names())
            p.registerForm(n, [this, n](Program&) { forms().company.show(n); });
        // These two handlers go through forms() as well, so a call from the main window can be
        // what builds the whole set.
        p.ambxelo().leggipromemoria = [this](std::string& days) {
            return forms().company.leggipromemoria(days);
        };
        p.ambxelo().copiaautomatica = [this] { forms().company.copiaautomatica(); };
#endif
#ifdef AMB_HAVE_SHELLTABLES
        // tipofunzione is read when the form is opened, not when it is registered: whoever calls
        // showForm must set it first.
        p.registerForm("zullay",
                       [this](Program& program) { forms().zullay.open(program.tipofunzione); });
        p.registerForm("zullyy",
                       [this](Program& program) { forms().zullyy.open(program.tipofunzione); });
        p.registerForm("zulttab", [this](Program&) { forms().zulttab.show(); });
        p.registerForm("zulnum", [this](Program&) { forms().zulnum.show(); });
        p.registerForm("zulteti",
                       [this](Program& program) { forms().zulteti.open(program.tipofunzione); });
#endif
        // Registered in every build, whereas the names above depend on the libraries compiled in;
        // a name left out gets the message in showForm.
        for (const std::string& n : amb::yearend::YearEndForms::names())
            p.registerForm(n, [this, n](Program&) { forms().yearend->show(n); });
    }

private:
    struct Forms
    {
        explicit Forms([[maybe_unused]] Program& p)
#ifdef AMB_HAVE_SHELLTABLES
            : mainWindow(p), tables(mainWindow)
#ifdef AMB_HAVE_SHELLCOMPANY
              ,
              company(mainWindow)
#endif
#endif
        {
            yearend = std::make_unique<amb::yearend::YearEndForms>(amb::yearend::YearEndContext{
                p.app(), p.install(), [&p] { return p.company(); }, p.tipofunzione,
                p.primaattivazione,
                [&p](int company) { return p.launcher().programsOn(company); }});
#ifdef AMB_HAVE_SHELLSETTINGS
            settings = std::make_unique<amb::settings::SettingsForms>(context(p));
#endif
#ifdef AMB_HAVE_SHELLTABLES
            // The layout editor keeps the kind it was opened with; "Personalizza" opens the
            // grid window of that kind.
            zullay.showGridEditor = [&p](int kind) {
                // The kind must be set before showForm, whose opener for "zullyy" reads it at
                // once. With kind 2 the grid window is opened by open(2), whatever tipofunzione
                // held before.
                p.tipofunzione = kind;
                p.showForm("zullyy");
            };
            zulttab.closed = [&p] { p.esitofinestra = 1; };
            zulnum.closed = [&p] { p.esitofinestra = 1; };
            zulteti.closed = [&p] { p.esitofinestra = 1; };
#endif
        }

#ifdef AMB_HAVE_SHELLTABLES
        // Must stay the first member: the members below are built with a reference to it, and
        // being destroyed in reverse order they go before it.
        ShellMainWindow mainWindow;
        amb::tables::TableForms tables;
#ifdef AMB_HAVE_SHELLCOMPANY
        amb::company::CompanyForms company;
#endif
        amb::layouts::Zullay zullay{mainWindow};
        amb::grids::Zullyy zullyy{mainWindow};
        amb::grids::Zulttab zulttab{mainWindow};
        amb::grids::Zulnum zulnum{mainWindow};
        amb::grids::Zulteti zulteti{mainWindow};
#endif
        std::unique_ptr<amb::yearend::YearEndForms> yearend;
#ifdef AMB_HAVE_SHELLSETTINGS
        std::unique_ptr<amb::settings::SettingsForms> settings;

        static amb::settings::Context context(Program& p)
        {
            amb::settings::Context c(p.app(), p.install());
            // Callbacks rather than values, because the company, the user and the printing
            // settings can change after this context is made.
            c.aziendacorrente = [&p] { return p.company(); };
            c.nuser = [&p] { return p.ambxelo().nuser.caption(); };
            c.chiudifile = [] {};
            c.printing = [&p] { return p.printing(); };
            return c;
        }
#endif
    };

    Forms& forms()
    {
        // forms_ is assigned only after the whole constructor of Forms has returned, so nothing
        // run by that constructor may call forms(): it would start a second set.
        if (!forms_)
            forms_ = p_.app().make<Forms>(p_);
        return *forms_;
    }

    Program& p_;
    std::unique_ptr<Forms> forms_;
};

namespace {
// The installation's tokens; `unread` says why a file there was not read.
amb::launch::Tokens tokensOf(const vb::Installation& install, std::string& unread)
{
    // The tokens are returned even after an error, and `unread` is written only in that case;
    // otherwise it keeps what the caller passed, here an empty string.
    vb::Err err;
    const amb::launch::Tokens tokens = amb::launch::readTokens(install, err);
    if (err)
        unread = forms::fileErrorText(err, {});
    return tokens;
}

// A null starter means the real one; tests pass their own.
std::unique_ptr<ProcessStarter> orSystem(std::unique_ptr<ProcessStarter> s,
                                         const vb::Installation& install)
{
    return s ? std::move(s) : std::make_unique<SystemStarter>(install);
}
} // namespace

// Members are initialised in the order of their declaration, and this list relies on it: the held
// folders come before the reading of settings and tokens, tokensUnread_ before tokensOf writes
// into it, and app_, starter_, settings_ and tokens_ before the launcher built from them.
Program::Program(forms::Host& host, vb::Installation install,
                 std::unique_ptr<ProcessStarter> starter)
    : host_(host), app_(host, "Ambrelo"), install_(std::move(install)),
      programFolder_(amb::archives::holdProgramFolder(install_)),
      // Nothing is read from folders that could not be held: the program only says so.
      settings_(programFolder_.refused.empty() ? ShellSettings::read(install_) : ShellSettings{}),
      tokens_(programFolder_.refused.empty() ? tokensOf(install_, tokensUnread_)
                                             : amb::launch::defaultTokens()),
      starter_(orSystem(std::move(starter), install_)),
      launcher_(app_, *starter_, settings_, tokens_), downloader_(siteDownloader())
{
    caricaconfig = [this] {
        // Replaces the previous object, so a pointer obtained earlier from printing() is no longer
        // valid after a reload; ask for it again. With no company set yet, company() gives 0.
        printing_ = std::make_unique<amb::printing::Settings>(install_, company());
        // The company's folder, opened once from the installation's root and held while the
        // settings are read and written through it: a link in its place, or above it, is
        // refused and nothing of it is read or written; the settings stay the defaults.
        vb::Err err;
        vb::OpenFolder opened = amb::archives::openCompanyFolder(err, install_, company());
        if (opened.linkRefused()) {
            err.dismiss("said here, naming the folder refused");
            app_.msgBox(amb::archives::linkedFolderText(opened.path()) +
                            ": le impostazioni e gli archivi della ditta " +
                            vb::Installation::companyCode(company()) + " non vengono aperti.",
                        forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
            return;
        }
        err.dismiss("a folder missing or that cannot be opened: the settings' reading says what "
                    "it finds");
        // Looks unused, but its lifetime matters: it keeps the folder held until caricaconfig has
        // returned.
        const vb::HeldFolder held(std::move(opened));
        amb::printing::caricaconfig(app_, *printing_);
    };
    // The main window comes first and linked_ last, because LinkedForms sets handlers on the main
    // window. Until this assignment is complete ambxelo() has nothing to return, so the form's
    // constructor must not use it.
    ambxelo_ = std::make_unique<Ambxelo>(*this);
    // The main window fills the screen and is the suite's desktop: a click on it leaves the
    // module windows and their boxes in front.
    ambxelo_->setStaysBelow(true);
    launcher_.setEndNotice([this](bool waiting) { ambxelo_->showEndWait(waiting); });
    zulchkp_ = std::make_unique<Zulchkp>(*this);
    zulselazi_ = std::make_unique<Zulselazi>(*this);
    zulagg2_ = std::make_unique<Zulagg2>(*this);
    zultass_ = std::make_unique<Zultass>(*this);
    zulabout_ = std::make_unique<Zulabout>(*this);
    zulbgr_ = std::make_unique<Zulbgr>(*this);
    linked_ = std::make_unique<LinkedForms>(*this);
}

Downloader Program::siteDownloader()
{
    // Only `this` is captured, so the folder and the authority file are looked up at each
    // download. Of the result just the success flag is passed on.
    return [this](const std::string& address, const std::string& path, int seconds) {
        return downloadFile(starter_->executablesFolder(), settings_.authorityFile, address, path,
                            seconds)
            .ok;
    };
}

// The explicit order is needed: linked_ is declared before the forms, so left to the compiler it
// would be destroyed after the main window it refers to.
Program::~Program()
{
    // The forms go before the application they belong to.
    linked_.reset();
    zulbgr_.reset();
    zulabout_.reset();
    zultass_.reset();
    zulagg2_.reset();
    zulselazi_.reset();
    zulchkp_.reset();
    // The notice calls into the main window, so it is removed before that window goes.
    launcher_.setEndNotice({});
    ambxelo_.reset();
}

void Program::start()
{
    app_.start();
    // With a folder refused the main window is never shown and startup() never runs.
    if (amb::launch::foldersRefused(app_, programFolder_))
        return;
    // Unreadable settings are reported, but the start goes on.
    if (!settings_.illeggibile.empty())
        app_.msgBox(settings_.illeggibile, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                    forms::titleAttenzione);
    ambxelo_->show();
    app_.dispatch([this] { ambxelo_->startup(); });
}

int Program::run()
{
    start();
    // start() may already have ended the program; the loop is then skipped and the exit code
    // returned directly.
    if (!app_.quitting())
        host_.runLoop(app_);
    return app_.exitCode();
}

int Program::screenDpi() const
{
    return screenDpi_ ? *screenDpi_ : host_.screenDotsPerInch();
}

void Program::endProgram()
{
    app_.quit(0);
}

bool Program::positionGranted(int position) const
{
    // Only a "1" withholds. With "0100", position 2 is refused and position 3 granted; position 9,
    // past the end, yields an empty text and is granted, as is every position when the string is
    // blank.
    return position <= 0 || vb::mid(privilegi_, position, 1) != "1";
}

bool Program::checkPosition(int position)
{
    if (positionGranted(position))
        return true;
    app_.msgBox("Funzione non disponibile per il profilo utente selezionato",
                forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
    return false;
}

bool Program::startProgram(const std::string& commandLine)
{
    const vb::ProcessStatus s = starter().start(commandLine);
    // Put back before the result is tested, so that both outcomes restore the pointer and the
    // error box appears with the arrow.
    app_.setMousePointer(forms::MousePointer::Default);
    if (s.started())
        return true;
    app_.msgBox("Si è verificato un errore durante l'esecuzione del programma: errore" +
                    std::to_string(s.number()),
                forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
    return false;
}

void Program::registerForm(const std::string& name, FormOpener opener)
{
    // Registering a name again replaces its opener.
    openers_[name] = std::move(opener);
}

void Program::showForm(const std::string& name)
{
    // find() and not operator[], which would insert an empty opener for an unknown name and make
    // hasForm answer true for it.
    const auto it = openers_.find(name);
    if (it == openers_.end()) {
        app_.msgBox("Funzione non ancora disponibile in questa versione di Ambrelo",
                    forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, forms::titleAttenzione);
        return;
    }
    it->second(*this);
}

} // namespace ambrelo
