#pragma once
// ambfa, the older assistance client: a window program of its own, started by no other
// program ("\ambwin\ambwin\ambfa" or "ambfa 001"). The main window offers a message to the
// service, the company archives in backup volumes, the update list, the download of the new
// or of every update, the four mail settings, and the end of work, which with the command
// line "001" brings the main program back (its window, or the program started anew).
//
//     ambfa::Program program(host, install, "001");
//     program.run();
//
// Every file comes from the chosen service site (main or alternative) through
// amb::service::fetchVerified: HTTPS, the maker's signature checked before the file is put
// in place, paths confined to the installation. The record of fetched files `Ambrelo.agg` is
// the one the newer client keeps, written through the same writer under its lock. Mail goes
// by the suite's SMTP sender to port 25, to the service mailbox of the service settings.
//
// Files: `\ambwin\ambrelo.eml` (lines 1 to 4 read and written, 5 to 10 kept),
// `\ambwin\Ambrelo.lst` and `Ambrelo.log` (the list and its status), `\ambwin\Ambrelo.agg`,
// the update files at the list's local paths, `ambrelo.azi` and `ambrelo.int` of company
// 000, the volumes `\ambwin\amb1.bak`, `amb2.bak`...

#include "assistance/ambfa/older_client.h"
#include "assistance/ambfa/windows.h"

#include "common/archives/own_folders.h"
#include "common/mail/send.h"
#include "common/service/settings.h"
#include "common/service/updates.h"

#include "platform/forms/application.h"
#include "platform/vb/installation.h"

#include <memory>
#include <string>
#include <vector>

namespace forms {
class Host;
}

namespace ambfa {

inline constexpr const char* msgNoList = amb::service::msgNoList;
inline constexpr const char* msgNoAutoConfig =
    "Non è stato possibile configurare automaticamente il programma di posta elettronica: "
    "questo settaggio dovrà essere eseguito manualmente!";
inline constexpr const char* msgNoMailSettings =
    "Non sono stati definiti i parametri di posta elettronica";
inline constexpr const char* msgConfirm = "Confermi lo scaricamento degli aggiornamenti?";
inline constexpr const char* msgQueued =
    "Il messaggio è stato posto nella coda dei messaggi in uscita";
inline constexpr const char* msgInterrupted = "Procedura di scaricamento aggiornamenti interrotta";
inline constexpr const char* msgNothingFetched = amb::service::msgNothingFetched;
inline constexpr const char* msgFetchedPackages = amb::service::msgFetchedPackages;
inline constexpr const char* msgFetchedFiles = amb::service::msgFetchedFiles;
inline constexpr const char* msgNotInstalled =
    "Il programma Ambrelo gestione aziendale non è stato installato";
inline constexpr const char* titleInvio = "Invio messaggio";

class Program
{
public:
    Program(forms::Host& host, vb::Installation install, std::string commandLine);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    int run();
    // Starts the main window as run() does, without entering the event loop (tests).
    void start();

    forms::Application& app() { return app_; }
    // Opens a document with the desktop's application (a public routine of the window; the
    // client itself does not call it): only an existing regular file is handed over. False
    // otherwise, or when the desktop cannot open it.
    bool ShellDocument(const std::string& document);
    Ambfa& main() { return *main_; }
    Listaagg& listaagg() { return *listaagg_; }
    Scaraggnew& scaraggnew() { return *scaraggnew_; }
    Parametri& parametri() { return *parametri_; }
    Messaggio& messaggio() { return *messaggio_; }
    Archivi& archivi() { return *archivi_; }
    const amb::service::UpdateList& updates() const { return updates_; }
    const Recposta& recposta() const { return recposta_; }
    int fetchedPackages() const { return run_.packages; }
    int fetchedFiles() const { return run_.files; }

    amb::service::ServiceSettings& service() { return service_; }
    // The folder of the installed programs, where the main program and the maker's key are
    // found.
    void setExecutablesFolder(std::string folder) { executables_ = std::move(folder); }
    // The mail server's port (25) and time limits (8 s to connect, 5 s for a reply), and how
    // long the list's status file is waited for (60 s): tests shorten them.
    void setSmtpPort(int port) { smtpPort_ = port; }
    void setSmtpTimeouts(double connectSeconds, double replySeconds)
    {
        connectSeconds_ = connectSeconds;
        replySeconds_ = replySeconds;
    }
    void setStatusWaitSeconds(double s) { statusWaitSeconds_ = s; }

    // The base address of the chosen site: connessione(0) the alternative one, else the main.
    std::string siteBase() const;

    // The list download with its wait window; 1 when the list is there, 0 (said) otherwise.
    int scaricalista();
    // Reads the list into the table, a line being an entry by its first `codeWidth`
    // characters; says when none was found (and how many past 200 were left out).
    void leggilista(int codeWidth);
    // The fetched date of each entry, from the record of fetched files.
    void leggiscaricati();
    // The download run of the download window (in its load).
    void scaricaaggiornamenti();
    // Sends by the suite's SMTP sender with the four mail settings `r`.
    amb::mail::Outcome inviasmtpbase(const Recposta& r, const std::string& subject,
                                     const std::string& body, const std::string& attachment,
                                     forms::ListBox& replies);

private:
    void formLoad();
    void Command_Updates(int which); // 3 list, 4 new, 5 all
    void Command8_Click();
    void openParametri(bool fromStart);
    void parametriEsci();
    // The settings typed written when they changed (or were not read); false when the write
    // failed, which is said naming the file.
    bool parametriScritti();
    void listaaggLoad();
    void listaaggClose();
    void scaraggnewLoad();
    void scaraggnewEnd();
    void messaggioOpen();
    void messaggioInvia();
    void archiviOpen();
    void prg_Click();
    void archiviInvia();
    void deleteList();
    void backToMain(forms::Form& window);

    forms::Application app_;
    vb::Installation install_;
    // The installation's root, \ambwin and the program folder, held from the start to the end:
    // their files are opened through them; the program reads nothing when one is refused.
    amb::archives::ProgramFolders programFolder_;
    std::string commandLine_;
    std::unique_ptr<Ambfa> main_;
    std::unique_ptr<WaitWindow> scaricaagg_;
    std::unique_ptr<WaitWindow> attendi_;
    std::unique_ptr<Listaagg> listaagg_;
    std::unique_ptr<Scaraggnew> scaraggnew_;
    std::unique_ptr<Parametri> parametri_;
    std::unique_ptr<Messaggio> messaggio_;
    std::unique_ptr<Archivi> archivi_;
    amb::service::ServiceSettings service_;
    amb::service::UpdateList updates_;
    amb::service::UpdateList listed_; // the list window's own, as it read it
    Recposta recposta_;        // the main window's
    Recposta parametriRecord_; // the settings window's own
    bool parametriRead_ = false; // parametriRecord_ was read from the file
    std::string listCause_;    // why the last list download failed
    std::string executables_;
    int smtpPort_ = 25;
    double connectSeconds_ = 8;
    double replySeconds_ = 5;
    double statusWaitSeconds_ = 60;
    amb::service::DownloadRun run_;
    bool running_ = false;     // the download window fetches
    bool interrupted_ = false; // its "Interrompi" was pressed
};

} // namespace ambfa
