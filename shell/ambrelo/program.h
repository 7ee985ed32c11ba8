#pragma once
// The main program: its application, installation, settings, the launcher, the program-wide
// values and its forms. Tests make one over the headless host; main.cpp over the Qt host.
//
//     ambtest::HeadlessHost host;
//     ambrelo::Program program(host, install, std::make_unique<RecordingStarter>());
//     program.start();                   // the main window loads: the whole start-up
//     program.ambxelo().menu("x_ambcli").click();

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "common/launch/launch.h"
#include "common/printing/settings.h"
#include "platform/forms/application.h"
#include "common/archives/own_folders.h"
#include "platform/vb/held_folder.h"
#include "platform/vb/installation.h"
#include "shell/ambrelo/launcher.h"
#include "shell/ambrelo/shell_settings.h"

namespace forms {
class Host;
class Form;
} // namespace forms

namespace ambrelo {

class Ambxelo;
class LinkedForms;
class Zulchkp;
class Zulselazi;
class Zulagg2;
class Zultass;
class Zulabout;
class Zulbgr;

// Fetches an address into a file within the time limit; true when the whole file arrived.
using Downloader =
    std::function<bool(const std::string& address, const std::string& path, int seconds)>;

class Program
{
public:
    Program(forms::Host& host, vb::Installation install,
            std::unique_ptr<ProcessStarter> starter = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Starts the application and shows the main window: its Load handler is the start-up.
    void start();
    // start(), then the host's event loop until the program ends; the exit code.
    int run();

    forms::Application& app() { return app_; }
    forms::Host& host() { return host_; }
    const vb::Installation& install() const { return install_; }
    ShellSettings& settings() { return settings_; }
    ProcessStarter& starter() { return *starter_; }
    ModuleLauncher& launcher() { return launcher_; }
    const amb::launch::Tokens& tokens() const { return tokens_; }
    // Why the tokens file was there and not read (the built-in tokens are in use), naming it;
    // empty when it was read or is missing.
    const std::string& tokensUnread() const { return tokensUnread_; }

    // The download of the news banner: siteDownloader() unless changed.
    void setDownloader(Downloader d) { downloader_ = std::move(d); }
    const Downloader& downloader() const { return downloader_; }
    // The maker's site through downloadFile, with the settings' authority file.
    Downloader siteDownloader();
    // The screen's logical dots per inch, as the host reports it; setScreenDpi stands in for
    // another screen.
    int screenDpi() const;
    void setScreenDpi(int dpi) { screenDpi_ = dpi; }
    // How long the start waits for another desk's install of the assistance client before it
    // goes on without the update (30 s unless changed).
    void setUpdateWait(int milliseconds) { updateWaitMs_ = milliseconds; }
    int updateWait() const { return updateWaitMs_; }

    // Ends the program at once: files closed, every form goes.
    void endProgram();

    // Starts a program of the suite by its command line and puts the arrow pointer back; a
    // start that fails is said with its error number. True when the program started.
    bool startProgram(const std::string& commandLine);

    // The shared settings loader of the printing module, run before the login and by the
    // company choice for the company in `aziendacorrente`; by default it loads `printing()`.
    std::function<void()> caricaconfig;
    // The printing module's settings as last loaded (null before the first load).
    amb::printing::Settings* printing() { return printing_.get(); }

    // --- Program-wide values ---
    std::optional<int> aziendacorrente; // empty until the companies step sets it
    int attesaform = 0;
    int modoazienda = 0;
    int focusdata = 0;
    int tipofunzione = 0;
    int primaattivazione = 0;
    // Set to 1 by the margins, label layout and register numbering windows when they close.
    int esitofinestra = 0;
    // The company in use as the settings loader and the forms take it (empty counts as 0).
    int company() const { return aziendacorrente.value_or(0); }

    // --- Rights of the user logged in ---
    // The privilege string the menu build read for the user now logged in (blank for the
    // administrator and for a user not identified, who may use everything).
    void setPrivilegi(std::string rights) { privilegi_ = std::move(rights); }
    // Whether the user may use the function at rights position `position` (0: a function no
    // position governs, always allowed).
    bool positionGranted(int position) const;
    // The one check of every door of the main program that opens a form or starts a program
    // for a function with a rights position (menu items, built-in toolbar commands, the
    // assistance window's buttons): true when granted; when withheld it says "Funzione non
    // disponibile per il profilo utente selezionato" (title "Attenzione", error icon, OK) and
    // the caller starts nothing.
    bool checkPosition(int position);

    // --- Forms ---
    Ambxelo& ambxelo() { return *ambxelo_; }
    Zulchkp& zulchkp() { return *zulchkp_; }
    Zulselazi& zulselazi() { return *zulselazi_; }
    Zulagg2& zulagg2() { return *zulagg2_; }
    Zultass& zultass() { return *zultass_; }
    Zulabout& zulabout() { return *zulabout_; }
    Zulbgr& zulbgr() { return *zulbgr_; }

    // Forms of the other subsystems that run inside the main program, shown without blocking
    // by name ("zultimp", "zulcrea"...). Their libraries register an opener; a form that has
    // none yet answers "Funzione non ancora disponibile".
    using FormOpener = std::function<void(Program&)>;
    void registerForm(const std::string& name, FormOpener opener);
    bool hasForm(const std::string& name) const { return openers_.count(name) != 0; }
    void showForm(const std::string& name);

private:
    forms::Host& host_;
    forms::Application app_;
    vb::Installation install_;
    // The installation's root, \ambwin and the program folder, held from the start to the end:
    // their files are opened through them. When one could not be held the program reads
    // nothing, says so at its start and ends.
    amb::archives::ProgramFolders programFolder_;
    ShellSettings settings_;
    std::string tokensUnread_; // the tokens file there and not read (a link, a pipe...), said
    amb::launch::Tokens tokens_;
    std::unique_ptr<ProcessStarter> starter_;
    ModuleLauncher launcher_;
    Downloader downloader_;
    std::optional<int> screenDpi_;
    int updateWaitMs_ = 30000;
    std::map<std::string, FormOpener> openers_;
    std::unique_ptr<amb::printing::Settings> printing_;
    std::unique_ptr<LinkedForms> linked_;
    std::string privilegi_;

    std::unique_ptr<Ambxelo> ambxelo_;
    std::unique_ptr<Zulchkp> zulchkp_;
    std::unique_ptr<Zulselazi> zulselazi_;
    std::unique_ptr<Zulagg2> zulagg2_;
    std::unique_ptr<Zultass> zultass_;
    std::unique_ptr<Zulabout> zulabout_;
    std::unique_ptr<Zulbgr> zulbgr_;
};

} // namespace ambrelo
