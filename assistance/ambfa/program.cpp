/*
 * Ties the windows of the assistance client to their work: mail settings, update list, downloads,
 * messages and company archives sent to the service. The constructor makes the windows and hangs
 * the handlers on them; the work then runs inside those handlers, with event turns that let the
 * windows draw. An update request goes from Command_Updates through scaricalista, which brings the
 * list file, to leggilista and leggiscaricati, which fill `updates_` for showing or downloading.
 * The flags `running_` and `interrupted_` join the download loop to its stop button. Whatever is
 * mailed passes through inviasmtpbase, after the mail settings have been read from their file.
 */
#include "assistance/ambfa/program.h"

#include "common/archives/companies.h"
#include "common/launch/held_folders.h"

#include "platform/forms/dialogs.h"
#include "platform/forms/file_error.h"
#include "platform/forms/host.h"
#include "platform/forms/shell_document.h"
#include "platform/vb/files.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/process.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <unistd.h>

namespace ambfa {

namespace {

// The main program's window: this suite's caption first, then the older one.
constexpr const char* mainCaptions[] = {"AMBRELO PER WINDOWS", "AMBRELO DRUMO PER WINDOWS"};

// Keeps what follows "://", any path included; a base without a scheme is returned whole.
std::string hostOf(const std::string& base)
{
    const std::size_t scheme = base.find("://");
    return scheme == std::string::npos ? base : base.substr(scheme + 3);
}

} // namespace

Program::Program(forms::Host& host, vb::Installation install, std::string commandLine)
    : app_(host, "Ambrelo"), install_(std::move(install)),
      programFolder_(amb::archives::holdProgramFolder(install_)),
      commandLine_(std::move(commandLine)), main_(app_.make<Ambfa>(app_)),
      scaricaagg_(
          app_.make<WaitWindow>(app_, "scaricaagg", "Ricezione dati", 3390, scaricaaggText)),
      attendi_(app_.make<WaitWindow>(app_, "attendi", titleInvio, 4380, attendiText)),
      listaagg_(app_.make<Listaagg>(app_)), scaraggnew_(app_.make<Scaraggnew>(app_)),
      parametri_(app_.make<Parametri>(app_)), messaggio_(app_.make<Messaggio>(app_)),
      archivi_(app_.make<Archivi>(app_))
{
    // With the program folder refused the service file is not read; run and start then stop at the
    // same refusal before showing the main window.
    if (programFolder_.refused.empty()) {
        vb::Err err;
        service_ = amb::service::ServiceSettings::read(err, install_);
        if (err)
            err.dismiss("an unreadable service file gives the service's defaults");
    }

    Ambfa& f = *main_;
    f.Load = [this] { formLoad(); };
    f.Command2.Click = [this] { messaggioOpen(); };
    f.Command1.Click = [this] { archiviOpen(); };
    f.Command3.Click = [this] { Command_Updates(3); };
    f.Command4.Click = [this] { Command_Updates(4); };
    f.Command5.Click = [this] { Command_Updates(5); };
    f.Command7.Click = [this] { openParametri(false); };
    f.Command8.Click = [this] { Command8_Click(); };

    Parametri& p = *parametri_;
    p.Text1.KeyPress = [this](int index, int& key) {
        if (key != 13)
            return;
        // Zeroing the key swallows Return in all the boxes. Box 0 passes the focus to 1 and box 1
        // to 2; from box 2 it stays where it is.
        key = 0;
        if (index <= 1)
            parametri_->Text1[index + 1].setFocus();
    };
    p.Command1.Click = [this] { parametriEsci(); };
    // The close box leaves the settings as "Esci" does, writing what was typed; a write that
    // failed (said) keeps the window.
    p.QueryUnload = [this](bool& cancel, forms::UnloadMode mode) {
        // Only the close box saves here. parametriEsci has already saved when it unloads the
        // window, so the other modes pass without a second write.
        if (mode == forms::UnloadMode::FormControlMenu && !parametriScritti())
            cancel = true;
    };

    Listaagg& l = *listaagg_;
    l.Option1.Click = [this](int) {
        // Rebuilt from `listed_`, the entries this window was opened with, so a later download
        // that refills `updates_` does not change them. Option 0 shows every entry, otherwise only
        // the newer ones.
        listaagg_->List1.clear();
        for (const std::string& line : elencaaggbase(listed_, listaagg_->Option1[0].value()))
            listaagg_->List1.addItem(line);
    };
    l.Command1.Click = [this] { listaaggClose(); };

    Scaraggnew& s = *scaraggnew_;
    s.Command1.Click = [this] {
        // Counts only while the download loop runs, and once. The flag is set before the box is
        // shown, so a second click while the box is open does nothing.
        if (!running_ || interrupted_)
            return;
        interrupted_ = true;
        app_.msgBox(msgInterrupted, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                    forms::titleAttenzione);
    };

    Messaggio& m = *messaggio_;
    m.Text1.KeyPress = [this](int& key) {
        if (key == 13) {
            key = 0;
            messaggio_->Text2.setFocus();
        }
    };
    m.Command2.Click = [this] { messaggioInvia(); };
    m.Command1.Click = [this] { messaggio_->unload(); };

    Archivi& a = *archivi_;
    a.prg.Click = [this](int) { prg_Click(); };
    a.Command2.Click = [this] { archiviInvia(); };
    a.Command1.Click = [this] { archivi_->unload(); };

    // Caption 1 names the usual site and caption 0 the alternative one; siteBase reads the same
    // indexes, so the two must change together.
    f.connessione[1].setCaption("Connessione a " + hostOf(service_.site));
    f.connessione[0].setCaption("Connessione a " + hostOf(service_.alternativeSite));
}

Program::~Program() = default;

// A refused folder ends the program with the exit code already set, without entering the event
// loop on the main window.
int Program::run()
{
    if (amb::launch::foldersRefused(app_, programFolder_))
        return app_.exitCode();
    return app_.run(*main_);
}

// Starts the application and shows the main window without running the loop, for a caller that
// drives the events itself. After a refusal the window stays unshown.
void Program::start()
{
    app_.start();
    if (!amb::launch::foldersRefused(app_, programFolder_))
        main_->show();
}

// Read from the window at each call, so the choice that counts is the one standing when a transfer
// begins.
std::string Program::siteBase() const
{
    return main_->connessione[0].value() ? service_.alternativeSite : service_.site;
}

// Complete settings need nothing more. Otherwise the first account found on the computer, or blank
// settings after a warning, is offered in the settings window; nothing is written until the person
// leaves that window.
void Program::formLoad()
{
    if (leggiparametri(install_, recposta_) == 0)
        return;
    std::vector<Recposta> accounts;
    if (cercaaccount(accounts) == 0) {
        // A result of 0 promises at least one account, so `front()` has something to return.
        recposta_ = accounts.front();
    } else {
        app_.msgBox(msgNoAutoConfig, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                    "Configurazione programma");
        recposta_ = {};
    }
    openParametri(true);
}

// --- The mail settings ---

void Program::openParametri(bool fromStart)
{
    Parametri& p = *parametri_;
    // A window already open is only brought forward: filling it again would drop what is being
    // typed.
    if (p.loaded()) {
        p.show();
        return;
    }
    parametriRecord_ = {};
    // `parametriRecord_` and `parametriRead_` keep what the file held and whether it was complete;
    // parametriScritti compares the boxes with them to decide whether to write.
    const bool read = leggiparametri(install_, parametriRecord_) == 0;
    parametriRead_ = read;
    const Recposta& shown = fromStart ? recposta_ : parametriRecord_;
    p.show();
    // At the start the boxes show the account proposed by formLoad, otherwise the file's settings.
    // A file read only in part, outside the start, gives blank boxes and not the lines that were
    // read.
    p.Text1[0].setText(read || fromStart ? vb::trim(shown.displayName) : std::string());
    p.Text1[1].setText(read || fromStart ? vb::trim(shown.sender) : std::string());
    p.Text1[2].setText(read || fromStart ? vb::trim(shown.server) : std::string());
    // The account name has no box here and goes back to the file as the record holds it, so one
    // left by an incomplete read is cleared.
    if (!read)
        parametriRecord_.account.clear();
    p.Text1[0].setFocus();
}

void Program::parametriEsci()
{
    if (parametriScritti())
        parametri_->unload();
}

// True means the window may close: the settings were written, or there was nothing to write. False
// comes after the failure has been said, and both the button and the close box then keep the
// window open.
bool Program::parametriScritti()
{
    Parametri& p = *parametri_;
    Recposta r = parametriRecord_;
    r.displayName = p.Text1[0].text();
    r.sender = p.Text1[1].text();
    r.server = p.Text1[2].text();
    // Settings read and left as they were are not written back: the file stays as it is.
    const auto same = [](const std::string& a, const std::string& b) {
        // The boxes were filled with trimmed text, so blanks at the ends are no change: "posta "
        // in the file and "posta" in the box count as equal.
        return vb::trim(a) == vb::trim(b);
    };
    // Settings that could not be read in full are written even when the person changes nothing, so
    // that a proposed account is kept.
    if (parametriRead_ && same(r.displayName, parametriRecord_.displayName) &&
        same(r.sender, parametriRecord_.sender) && same(r.server, parametriRecord_.server))
        return true;
    vb::Err err;
    if (!scriviparametri(err, install_, r)) {
        app_.msgBox("Impossibile salvare i parametri di posta elettronica nel file " + err.file() +
                        ": " + err.description(),
                    forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
        return false;
    }
    return true;
}

// --- The update list and downloads ---

void Program::deleteList()
{
    vb::Err err;
    (void)vb::deleteFile(err, install_.resolve(amb::service::listFile));
    err.dismiss("a list that cannot be deleted is replaced by the next download");
}

// Returns 1 with the new list in place, or 0 once the person has been told why not.
int Program::scaricalista()
{
    WaitWindow& w = *scaricaagg_;
    w.show();
    app_.doEvents();
    // Both files of an earlier run go first, because their existence is what is tested further
    // down: one left behind would pass for the result of this download.
    for (const char* path : {amb::service::statusFile, amb::service::listFile}) {
        vb::Err err;
        (void)vb::deleteFile(err, install_.resolve(path));
        vb::clearIfMissing(err);
        if (err)
            err.dismiss("an old file left in place is found below: the list is not taken");
    }
    const std::string list = install_.resolve(amb::service::listFile);
    const amb::service::Verifier verifier(executables_);
    net::FetchOptions options;
    options.authorityFile = service_.authorityFile;
    // An old list that could not be deleted counts as a failed download, without trying the
    // transfer; otherwise the check for the file would accept the old one.
    const amb::service::Placed got =
        vb::fileExists(list)
            ? amb::service::Placed{false, "la lista precedente non è stata cancellata"}
            : amb::service::fetchVerified(verifier, siteBase() + service_.olderListPath, list,
                                          options, false);
    {
        // Written whatever the outcome: it says that the transfer has ended, while `got.ok` says
        // whether it succeeded.
        vb::Err err;
        if (!vb::writeTextFile(err, install_.resolve(amb::service::statusFile), {"1"}))
            err.dismiss("the wait for the status file ends by its time limit and says so");
    }
    w.unload();
    // The status file says the download has ended; it is waited for a bounded time, after
    // which the list is not taken.
    double waited = 0;
    bool ended = vb::fileExists(install_.resolve(amb::service::statusFile));
    // Counts its own pauses of a tenth of a second: a limit of 0.25 allows three, at 0, 0.1 and
    // 0.2. A status file already there costs no pause, since it is looked for before the loop.
    while (!ended && waited < statusWaitSeconds_) {
        ::usleep(100000);
        waited += 0.1;
        ended = vb::fileExists(install_.resolve(amb::service::statusFile));
    }
    if (ended && got.ok && vb::fileExists(list))
        return 1;
    // The first cause that applies is given: no status file, then a transfer that succeeded but
    // left no list, then the transfer's own cause.
    listCause_ = !ended ? "il file di stato " + install_.resolve(amb::service::statusFile) +
                              " non è stato scritto"
                 : got.ok ? "la lista non è stata trovata"
                          : got.cause;
    app_.msgBox(std::string(msgNoList) + "\r\n\r\n(" + listCause_ + ")",
                forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
    return 0;
}

// 3 shows the list, 4 downloads the newer updates and 5 all of them. Each needs a fresh list
// first, and a failure there has already been told.
void Program::Command_Updates(int which)
{
    // A download under way is only brought forward: its list is not replaced under it.
    if (scaraggnew_->loaded()) {
        scaraggnew_->show();
        return;
    }
    if (scaricalista() == 0)
        return;
    if (which == 3) {
        if (listaagg_->loaded())
            listaagg_->show(); // the open list is only brought forward, not read again
        else
            listaaggLoad();
        return;
    }
    if (app_.msgBox(msgConfirm, forms::MsgStyle::YesNo | forms::MsgIcon::Question,
                    "Scaricamento aggiornamenti") != forms::MsgResult::Yes)
        return;
    // This box carries the choice to scaraggnewLoad, which takes "new" for the newer updates and
    // any other text for all.
    main_->comando.setText(which == 4 ? "new" : "all");
    scaraggnewLoad();
}

// Fills `updates_`, leaving it empty when the list is missing or unreadable. It tells the person
// itself, so callers only test for no entries. The code width differs by caller: 4 for the list
// window, 3 for the download.
void Program::leggilista(int codeWidth)
{
    vb::Err err;
    const std::vector<std::string> lines =
        vb::readTextFile(err, install_.resolve(amb::service::listFile));
    if (err) {
        // A missing file is no read error: it skips the first box and ends in the general message
        // about the list below.
        vb::clearIfMissing(err);
        if (err)
            app_.msgBox("Impossibile leggere il file " + err.file() + ": " + err.description(),
                        forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
        updates_ = {};
    } else {
        updates_ = amb::service::parseUpdateList(lines, codeWidth);
    }
    if (updates_.beyond > 0)
        app_.msgBox(amb::service::vociOltreIlLimite(updates_), forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, forms::titleAttenzione);
    if (updates_.entries.empty())
        app_.msgBox(msgNoList, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                    forms::titleAttenzione);
}

// Must follow leggilista, which replaces `updates_` and with it the marks set here. A record that
// cannot be read is reported, and the work goes on with what was returned.
void Program::leggiscaricati()
{
    vb::Err err;
    const amb::service::FetchedRecord record =
        amb::service::readFetched(err, install_.resolve(amb::service::fetchedFile));
    if (err)
        app_.msgBox("Impossibile leggere il file " + err.file() + ": " + err.description(),
                    forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
    amb::service::markFetched(updates_, record);
}

void Program::listaaggLoad()
{
    leggilista(4);
    if (updates_.entries.empty()) {
        deleteList();
        return;
    }
    leggiscaricati();
    // A copy of its own for the list window, because a download started while it is open refills
    // `updates_`.
    listed_ = updates_;
    listaagg_->show();
    listaagg_->Option1[1].setValue(true);
    // Cleared before filling, so the lines are not doubled if setting the option has already run
    // its Click handler.
    listaagg_->List1.clear();
    for (const std::string& line : elencaaggbase(listed_, listaagg_->Option1[0].value()))
        listaagg_->List1.addItem(line);
}

// The list file lasts only as long as its use: it goes when the window is closed with its button,
// as it does at the end of a download.
void Program::listaaggClose()
{
    deleteList();
    listaagg_->unload();
}

// Takes a download from the list to the closing message: read the list, check the mail settings,
// fetch, report to the service, record what was fetched. Every way out deletes the list file.
void Program::scaraggnewLoad()
{
    Scaraggnew& s = *scaraggnew_;
    const bool latest = main_->comando.text() == "new";
    // Option 2 stands for the newer updates and option 1 for all; scaricaaggiornamenti reads the
    // choice back from option 1.
    s.Option1[latest ? 2 : 1].setValue(true);
    leggilista(3);
    if (updates_.entries.empty()) {
        deleteList();
        return;
    }
    leggiscaricati();
    amb::archives::CompanyHeader header;
    // The name goes into the report's text only, so a header that cannot be read gives a
    // substitute and does not stop the download.
    const std::string company = header.read(install_.companyFile(0, "ambrelo.int"))
                                    ? header.lines[amb::archives::CompanyHeader::Denominazione]
                                    : std::string("Non rilevabile");
    Recposta r;
    // Checked before anything is fetched, because the report at the end needs these settings.
    if (leggiparametri(install_, r) != 0) {
        app_.msgBox(msgNoMailSettings, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                    forms::titleAttenzione);
        deleteList();
        return;
    }
    s.show();
    s.Command1.setCaption("Interrompi");
    s.Command1.setEnabled(true);
    scaricaaggiornamenti();
    // An interrupted run ends here, before the report, the record and the closing message.
    if (interrupted_) {
        deleteList();
        s.unload();
        return;
    }
    // The report to the service, whatever was fetched; "Interrompi" no longer applies.
    s.Command1.setEnabled(false);
    attendi_->show();
    // Lets the waiting window draw itself before the sending occupies the program.
    app_.doEvents();
    const amb::mail::Outcome report =
        inviasmtpbase(r, "Aggiornamento software", "Scarico eseguito da " + company, "", s.List2);
    attendi_->hide();
    s.Command1.setCaption("Esci");
    s.Command1.setEnabled(false);
    bool critical = false;
    // Recorded whether or not the report was sent. A problem is shown with the icon that
    // `critical` selects, and the closing message still follows.
    const std::string problem =
        run_.record(install_.resolve(amb::service::fetchedFile), updates_, critical);
    if (!problem.empty())
        app_.msgBox(problem,
                    forms::MsgStyle::OkOnly |
                        (critical ? forms::MsgIcon::Critical : forms::MsgIcon::Exclamation),
                    forms::titleAttenzione);
    // An empty text stands for a report that was sent; otherwise its cause goes into the closing
    // message.
    const std::string text = run_.closing(report.sent ? std::string() : report.cause);
    app_.msgBox(text, forms::MsgStyle::OkOnly);
    deleteList();
    s.unload();
}

// Fetches the chosen entries one by one, collecting the results in `run_` for the record and the
// closing message. `running_` is true only for the length of the loop, which is when the stop
// button has effect.
void Program::scaricaaggiornamenti()
{
    Scaraggnew& s = *scaraggnew_;
    s.List1.clear();
    run_ = {};
    interrupted_ = false;
    running_ = true;
    // Taken once, like the site below, so a click on the options or the sites during the loop does
    // not change a run under way.
    const bool all = s.Option1[1].value();
    const amb::service::Verifier verifier(executables_);
    net::FetchOptions options;
    options.authorityFile = service_.authorityFile;
    const std::string base = siteBase();
    for (amb::service::UpdateEntry& e : updates_.entries) {
        // Reset before the choice is made, so that entries passed over are not left marked from an
        // earlier run.
        e.fetchedNow = false;
        if (!all && !e.isNew())
            continue;
        s.List1.addItem("Scarico " + titoloaggiornamento(e, "programma "));
        s.List1.setListIndex(s.List1.listCount() - 1);
        // Draws the new line and lets a click on the stop button reach its handler. The flag is
        // tested straight after, so the entry just announced is not fetched.
        app_.doEvents();
        if (interrupted_)
            break;
        // "Fetched" means verified and in place: the old file stays until the new one is.
        const std::string cause =
            run_.fetch(verifier, install_, base, e, titoloaggiornamento(e, "Programma "), options);
        // An empty cause means success. A failure is listed under its entry and the loop goes on
        // with the next.
        if (!cause.empty())
            s.List1.addItem("   non scaricato: " + cause);
    }
    running_ = false;
}

// --- Mail ---

amb::mail::Outcome Program::inviasmtpbase(const Recposta& r, const std::string& subject,
                                          const std::string& body, const std::string& attachment,
                                          forms::ListBox& replies)
{
    // The older client's four settings are carried into the newer client's structure, the port
    // being added as text; its other fields keep their defaults.
    amb::mail::MailSettings settings;
    settings.accountKey = r.account;
    settings.displayName = r.displayName;
    settings.senderAddress = r.sender;
    settings.server = r.server;
    settings.port = std::to_string(smtpPort_);
    vb::Launcher launcher(install_, executables_);
    amb::mail::Sender sender(app_, install_, launcher);
    sender.setSmtpTimeouts(connectSeconds_, replySeconds_);
    // The older programs' header set: From, To and Subject only.
    sender.setPlainHeaders(true);
    // Holds the caller's list by reference, which is enough because the sender ends with this
    // call.
    sender.setReplyLog([&replies](const std::string& reply) { replies.addItem(reply); });
    return sender.send(amb::mail::Route::Smtp, settings,
                       {service_.supportMailbox, subject, body, attachment});
}

bool Program::ShellDocument(const std::string& document)
{
    return forms::shellDocument(app_.host(), install_, document);
}

void Program::backToMain(forms::Form& window)
{
    window.unload();
    main_->show();
}

void Program::messaggioOpen()
{
    Messaggio& m = *messaggio_;
    Recposta r;
    // Settings that cannot be read stop the person here, before a message is typed that could not
    // be sent.
    if (leggiparametri(install_, r) != 0) {
        app_.msgBox(msgNoMailSettings, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                    forms::titleAttenzione);
        return;
    }
    m.show();
    m.Text1.setText("");
    m.Text2.setText("");
    m.Text1.setFocus();
}

void Program::messaggioInvia()
{
    Messaggio& m = *messaggio_;
    // A second click during the sending would send the message twice. The button is not enabled
    // again, as the window is unloaded at the end.
    m.Command2.setEnabled(false);
    Recposta r;
    // Read again, since the settings may have changed while the message was being typed. A failure
    // becomes an outcome not sent, and so follows the same path as a failed sending.
    const bool read = leggiparametri(install_, r) == 0;
    const amb::mail::Outcome o = read
                                     ? inviasmtpbase(r, m.Text1.text(), m.Text2.text(), "", m.List1)
                                     : amb::mail::Outcome{false, msgNoMailSettings};
    if (o.sent)
        app_.msgBox(msgQueued, forms::MsgStyle::OkOnly, titleInvio);
    else
        app_.msgBox("Il messaggio non è stato inviato: " + o.cause,
                    forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, titleInvio);
    backToMain(m);
}

// --- The archives ---

void Program::archiviOpen()
{
    Archivi& a = *archivi_;
    Recposta r;
    if (leggiparametri(install_, r) != 0) {
        app_.msgBox(msgNoMailSettings, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                    forms::titleAttenzione);
        return;
    }
    a.show();
    a.Text2.setText("");
    a.Text2.setFocus();
}

// Only choice 0 offers the companies. The list is built again each time it is chosen, so it
// follows the companies file.
void Program::prg_Click()
{
    Archivi& a = *archivi_;
    if (!a.prg[0].value()) {
        a.Combo1.setVisible(false);
        return;
    }
    const std::string path = install_.programFile("ambrelo.azi");
    if (!vb::fileExists(path)) {
        app_.msgBox(msgNotInstalled, forms::MsgStyle::OkOnly, app_.title());
        a.Combo1.setVisible(false);
        // The choice is taken back, so archiviInvia finds nothing chosen and refuses to go on.
        a.prg[0].setValue(false);
        return;
    }
    a.Combo1.setVisible(true);
    a.Combo1.clear();
    // The lines read, up to the first that could not be: the codes beyond stay free.
    amb::archives::CompaniesList list;
    vb::Err err;
    list.read(err, path);
    if (err)
        forms::showFileError(app_, err, path);
    // Each line starts with the three-digit code, which archiviInvia cuts back out of the chosen
    // line: "007 ..." gives "007". The form of the line must stay in step with that.
    for (int code = 0; code < amb::archives::CompaniesList::companies; ++code)
        if (!list.isFree(code))
            a.Combo1.addItem(amb::archives::companyCode(code) + " " + list.line(code));
    if (a.Combo1.listCount() > 0)
        a.Combo1.setListIndex(0);
}

// Checks the reason, the choice and the mail settings before anything is copied. It then writes
// the volumes, mails the reason and the volumes, and gathers everything that went wrong into one
// closing message.
void Program::archiviInvia()
{
    Archivi& a = *archivi_;
    if (vb::trim(a.Text2.text()).empty()) {
        app_.msgBox("Non è stato definito il motivo dell'invio degli archivi",
                    forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
        return;
    }
    if (!a.prg[0].value()) {
        app_.msgBox("Non è stato definito quale archivio inviare",
                    forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
        return;
    }
    Recposta r;
    if (leggiparametri(install_, r) != 0) {
        app_.msgBox(msgNoMailSettings, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                    forms::titleAttenzione);
        return;
    }
    // Neither a second sending nor the closing button may come in while the work runs; backToMain
    // unloads the window at every way out from here.
    a.Command1.setEnabled(false);
    a.Command2.setEnabled(false);
    app_.setMousePointer(forms::MousePointer::Hourglass);
    attendi_->show();
    app_.doEvents();
    // With no line selected the code is empty, which creabackup takes as a folder with no files.
    const std::string code =
        a.Combo1.listIndex() >= 0 ? vb::left(a.Combo1.list(a.Combo1.listIndex()), 3) : "";
    // The windows drawn while the company's files are taken: none of the person's input runs
    // while the copies' gate keeps every desk's saves out.
    const Volumes v = creabackup(install_, code, app_.drawingNowAndThen());
    // The company could not be held, so no volume was written: nothing is mailed, not even the
    // reason.
    if (v.refused) {
        app_.setMousePointer(forms::MousePointer::Default);
        attendi_->hide();
        app_.msgBox("Copia degli archivi non eseguita: " + v.failure + ".",
                    forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, titleInvio);
        backToMain(a);
        return;
    }
    std::vector<std::pair<std::string, amb::mail::Outcome>> sent;
    const std::string first = "Invio archivi per il controllo";
    // The person's reason goes alone in the first message; the volumes follow, one to a message
    // and with no text. Each outcome is kept, and a failed message does not stop the next.
    sent.emplace_back(first, inviasmtpbase(r, first, a.Text2.text(), "", a.List1));
    // A volume that could not be written whole is not sent: the service would get it cut.
    const int complete = v.failure.empty() ? v.count : v.count - 1;
    // Three volumes with a failure leave two, sent as "1 di 2" and "2 di 2". A failure before the
    // first volume gives -1, and the loop does not run.
    for (int k = 1; k <= complete; ++k) {
        const std::string subject =
            "Invio archivio " + std::to_string(k) + " di " + std::to_string(complete);
        sent.emplace_back(subject, inviasmtpbase(r, subject, "", volumePath(k), a.List1));
    }
    app_.setMousePointer(forms::MousePointer::Default);
    attendi_->hide();
    std::string failures;
    for (const auto& [subject, o] : sent)
        if (!o.sent)
            failures += "\r\nIl messaggio \"" + subject + "\" non è stato inviato: " + o.cause;
    if (!v.failure.empty())
        failures += "\r\nCopia degli archivi non completata: " + v.failure;
    // Files left out do not hold back the volumes: they are named to the person once the sending
    // is over.
    if (!v.omitted.empty()) {
        failures += "\r\nFiles non inclusi per intero nella copia:";
        for (const std::string& o : v.omitted)
            failures += "\r\n" + o;
    }
    // Every failure begins with a line break, so dropping the first two characters keeps the
    // message from opening with an empty line.
    if (failures.empty())
        app_.msgBox(msgQueued, forms::MsgStyle::OkOnly, titleInvio);
    else
        app_.msgBox(failures.substr(2), forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation,
                    titleInvio);
    backToMain(a);
}

// --- End of work ---

void Program::Command8_Click()
{
    // Only with exactly this command line is the main program brought forward; with any other the
    // client simply ends.
    if (commandLine_ == "001") {
        bool found = false;
        // The captions are tried in order, and the first window activated stops the search, so
        // only one is brought forward.
        for (const char* caption : mainCaptions)
            if (!found && app_.host().activateWindowByCaption(caption))
                found = true;
        if (!found) {
            // Started only when no window was found. The result is not looked at, since the client
            // ends either way.
            vb::Launcher launcher(install_, executables_);
            (void)launcher.start("\\ambwin\\ambwin\\ambrelo.exe");
        }
    }
    app_.quit(0);
}

} // namespace ambfa
