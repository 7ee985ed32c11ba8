#pragma once
// ambfass, the assistance client, started by the main program with a three-digit function
// code ("\ambwin\ambwin\ambfass 009"): 001 download the updates, 005 list them, 007 free
// message, 008 company archives, 009 mail settings and test message, 011 update request, 016
// remote assistance, 017 call-back, 999 the bulletin (fetched without a window). An empty or
// zero code is 001; any other code opens the window without a page.
//
//     ambfass::Program program(host, install, "009");
//     program.run();
//
// Every message leaves through inviaposta (the route of the mail settings); every file comes
// from the service site through amb::service::fetchVerified (HTTPS, the maker's signature
// checked before the file is put in place). The service's addresses are the installation's
// settings (amb::service::ServiceSettings, `ambserv.cfg`).
//
// Forms: ambfass, the window with one page per function (ambfass.h), and its wait windows.
// Files: `\ambwin\ambrelo.eml` (read at start, written at the end of a 009 run), the
// companies list `ambrelo.azi`, `\ambwin\Ambrelo.lst` and `Ambrelo.log` (the update list and
// its status, 001 and 005), `\ambwin\Ambrelo.agg` (the updates fetched), the update files at
// the local paths of the list, `\ambwin\Ambrelo.bnn` (999), `\ambwin\ambrelo.zip` (008).

#include "assistance/ambfass/ambfass.h"

#include "common/mail/send.h"
#include "common/mail/settings.h"
#include "common/service/settings.h"
#include "common/service/updates.h"

#include "common/archives/own_folders.h"
#include "platform/forms/application.h"
#include "platform/forms/typed_work.h"
#include "platform/vb/held_folder.h"
#include "platform/vb/installation.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace amb::archives {
class TakenCopy;
}
namespace vb {
class ScratchFolder;
}

namespace forms {
class Host;
}

namespace ambfass {

inline constexpr const char* msgNotAvailable =
    "Funzione non ancora disponibile in questa versione di Ambrelo";
inline constexpr const char* msgNoList = amb::service::msgNoList;
inline constexpr const char* msgDownloadFailed = "Scaricamento non riuscito";
inline constexpr const char* msgNoNewUpdate = "Non è stato trovato alcun nuovo aggiornamento";
inline constexpr const char* msgNothingFetched = amb::service::msgNothingFetched;
inline constexpr const char* msgFetchedPackages = amb::service::msgFetchedPackages;
inline constexpr const char* msgFetchedFiles = amb::service::msgFetchedFiles;
inline constexpr const char* msgQueuedSmtp =
    "Il messaggio è stato posto nella coda dei messaggi in uscita del computer: se i parametri "
    "di posta elettronica memorizzati sono corretti, il messaggio verrò recapitato al Centro di "
    "Assistenza di Zulmark entro pochi minuti.";
inline constexpr const char* msgQueuedDesktop =
    "Il messaggio è stato posto nella coda dei messaggi in uscita del computer: se il programma "
    "di posta elettronica utilizzato è stato correttamente configurato, il messaggio verrò "
    "recapitato al Centro di Assistenza di Zulmark entro pochi minuti.";
inline constexpr const char* msgZipFailed =
    "Si è verificato un errore in fase di compattazione degli archivi: non sarà possibile "
    "procedere all'invio al centro di assistenza di Zulmark";
inline constexpr const char* msgTooLarge =
    "Non è possibile inviare i files in modalità normale in quanto le dimensioni totali degli "
    "archivi sono superiori a 50 MB. Riprovare l'invio in modalità compressa";
inline constexpr const char* titleInvio = "Invio messaggio";
inline constexpr const char* archiveSubject = "Invio archivi per il controllo";
// The normal sending: the total of the files and the files of one message.
inline constexpr long long archiveLimitBytes = 50000000;
inline constexpr int filesPerMessage = 25;

class Program
{
public:
    Program(forms::Host& host, vb::Installation install, std::string code);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    int run();
    // Starts the window as run() does, without entering the event loop (tests).
    void start();

    Ambfass& main() { return *form_; }
    forms::Application& app() { return app_; }
    const std::string& code() const { return code_; }
    // The mail record of the run.
    const amb::mail::MailSettings& mailRecord() const { return record_; }

    // The folder of the installed programs, where the mail-sender program and the maker's key
    // are found.
    void setExecutablesFolder(std::string folder) { executables_ = std::move(folder); }
    // The service of the run (read from the installation when the program is made).
    amb::service::ServiceSettings& service() { return service_; }
    const amb::service::UpdateList& updates() const { return list_; }
    // How long the list download's status file is waited for (60 s) and the pause between two
    // archive mails (5 s).
    void setStatusWaitSeconds(double s) { statusWaitSeconds_ = s; }
    void setArchivePauseSeconds(double s) { archivePauseSeconds_ = s; }
    void setSmtpTimeouts(double connectSeconds, double replySeconds)
    {
        connectSeconds_ = connectSeconds;
        replySeconds_ = replySeconds;
    }
    // The company folder of the archive page (the install's own unless set).
    void setCompanyFolderFor(std::function<std::string(int)> f) { companyFolder_ = std::move(f); }

    // Waits `seconds` while the window's events run.
    void wait(double seconds);
    // Opens a document with the desktop's application, as a document's PDF copy is opened:
    // only an existing regular file is handed over. False otherwise, or when the desktop
    // cannot open it.
    bool ShellDocument(const std::string& document);

    // Fills Combo1 with the existing companies of the companies list: "NNN " and the line.
    void elencaaziende();
    // Sends a message by the route of the selected send-mode option: Option3(1) the suite's
    // SMTP, Option3(2) the mail-sender program (the password protected on its command line),
    // any other state the desktop's mail program.
    amb::mail::Outcome inviaposta(const amb::mail::Message& message);
    // The route the options choose (as inviaposta does).
    amb::mail::Route route() const;
    // The installation's line for the service: product code and computer.
    std::string productLine() const;

    // The update pages.
    int scaricalista();
    void leggilista();
    void leggiagg();
    void elencaagg();
    void scaricaaggiornamenti();
    int fetchedPackages() const { return run_.packages; }
    int fetchedFiles() const { return run_.files; }

private:
    void showPage(forms::Frame& page);
    void scaricabollettino();
    void cancellafile();
    void scrivefile(const std::string& code);
    void download(bool all);
    void command2_Click(int index);
    void Image1_Click(int index);
    void command7_Click();
    void command3_Click();
    void command6_Click(int index);
    void sendArchives(bool compressed);
    // The company's files a sending takes into `taken`, under the company's gate (company_copy.h):
    // with `plain` the archives and the year's takings files, for the messages, otherwise every
    // file that is not hidden, as the archive packs them. Not Yes: `why` holds the failure.
    enum class Took { Yes, GateRefused, NotRead, WorkFailed };
    Took takeArchives(const std::string& folder, bool plain, amb::archives::TakenCopy& taken,
                      vb::Err& why);
    // Writes the files taken into the work folder, below it at `below` (its folders made): false,
    // `why` holding the failure, when the folder or a file cannot be made.
    bool writeTaken(const amb::archives::TakenCopy& taken, const vb::ScratchFolder& work,
                    const std::string& below, vb::Err& why);
    void Text4_KeyPress(int index, int& keyAscii);
    void Form_MouseMove(int button, int x, int y);
    amb::mail::Outcome sendBy(amb::mail::Route route, const amb::mail::Message& message);
    // The closing notice of the route, or what was not sent and why.
    // The end of a send: the failures, or that the messages left; then the entries of the
    // company folder left out because they are no ordinary file (never sent).
    void tellOutcome(const std::vector<std::pair<std::string, amb::mail::Outcome>>& sent,
                     const std::vector<std::string>& leftOut = {});
    void showWait(WaitWindow& w);
    void hideWait(WaitWindow& w);

    void formLoad();
    void loadMailSettings();
    void b_fine_Click();
    void Text1_Change(int index);
    void Text1_KeyPress(int index, int& keyAscii);
    void Option3_Click();
    void flag_Click(int index);

    forms::Application app_;
    vb::Installation install_;
    // The installation's root, \ambwin and the program folder, held from the start to the end:
    // their files are opened through them; the program reads nothing when one is refused.
    amb::archives::ProgramFolders programFolder_;
    std::string code_;
    std::unique_ptr<Ambfass> form_;
    // The message and request boxes as the run's page was shown: the close box asks while they
    // differ.
    forms::TypedWork richiesta_;
    std::unique_ptr<WaitWindow> attendere_;
    std::unique_ptr<WaitWindow> attendi2_;
    amb::mail::MailSettings record_;
    // The mail page's password box while it shows the password the settings opened, and the
    // server, port and user that password was opened for: changing one of them empties the box.
    bool savedPasswordShown_ = false;
    bool loadingPage_ = false;
    amb::mail::PasswordUse loadedUse_;
    amb::service::ServiceSettings service_;
    amb::service::UpdateList list_;
    std::string executables_;
    std::function<std::string(int)> companyFolder_;
    double statusWaitSeconds_ = 60;
    double archivePauseSeconds_ = 5;
    double connectSeconds_ = 8;
    double replySeconds_ = 5;
    amb::service::DownloadRun run_;
    amb::mail::Outcome notice_{true, {}};
    bool ending_ = false;
    // The mail settings file is there and could not be read: it is not written over.
    bool postaIlleggibile_ = false;
    bool postaLetta_ = false;                // the mail settings file was read whole
    amb::mail::MailSettings postaComeLetta_; // its values as read, before the page had them
    int dragX_ = 0; // the point the window is dragged by
    int dragY_ = 0;
};

} // namespace ambfass
