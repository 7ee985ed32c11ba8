// The pages of the assistance window: the updates (001, 005), the test message (009), the
// requests (007, 011, 016, 017), the company archives (008), and the bulletin (999).
#include "assistance/ambfass/messages.h"
#include "assistance/ambfass/program.h"
#include "common/archives/company_at_work.h"
#include "common/archives/company_copy.h"
#include "common/archives/company_use.h"
#include "common/archives/left_out.h"
#include "common/archives/own_folders.h"
#include "common/service/program_codes.h"

#include "common/service/signature.h"

#include "platform/forms/dialogs.h"
#include "platform/forms/host.h"
#include "platform/forms/shell_document.h"
#include "platform/vb/files.h"
#include "platform/vb/held_folder.h"
#include "platform/vb/numbers.h"
#include "platform/vb/open_folder.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/scratch_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"
#include "platform/zip/zip.h"

#include <filesystem>
#include <optional>
#include <unistd.h>

namespace ambfass {

namespace {

// These are installation paths in DOS form. Each use goes through install_.resolve before it
// touches the disk.
constexpr const char* listPath = amb::service::listFile;
constexpr const char* statusPath = amb::service::statusFile;
constexpr const char* aggPath = amb::service::fetchedFile;
constexpr const char* bulletinPath = "\\ambwin\\Ambrelo.bnn";
constexpr const char* zipPath = "c:\\ambwin\\ambrelo.zip";

// `what` is joined directly to the file name, so callers end it with a space. Call this while
// `err` still holds the failure, before any dismiss or clearIfMissing.
std::string fileFailure(const char* what, const vb::Err& err)
{
    return std::string(what) + err.file() + ": " + err.description();
}

} // namespace

// Events are handled about every 5 ms while the time passes, so the windows stay alive, and a
// handler of this form can therefore run inside a wait. Callers must not assume that the form is
// unchanged afterwards.
void Program::wait(double seconds)
{
    attendi(seconds, secondsSinceMidnight, [this] {
        app_.doEvents();
        ::usleep(5000);
    });
}

std::string Program::productLine() const
{
    return rigaprodotto(service_.productCode, identificativocomputer());
}

void Program::showWait(WaitWindow& w)
{
    // The events are run once after show() so that the window is drawn before the caller starts
    // work that blocks. Every way out of that work has to call hideWait, or the hourglass and the
    // window stay.
    app_.setMousePointer(forms::MousePointer::Hourglass);
    w.show();
    app_.doEvents();
}

void Program::hideWait(WaitWindow& w)
{
    w.hide();
    app_.setMousePointer(forms::MousePointer::Default);
}

bool Program::ShellDocument(const std::string& document)
{
    return forms::shellDocument(app_.host(), install_, document);
}

void Program::Form_MouseMove(int button, int x, int y)
{
    // With a button held the window follows the pointer, which so stays at the point it was
    // taken by; otherwise the pointer's place is remembered.
    if (button != 0 && (dragX_ != 0 || dragY_ != 0)) {
        // The anchor is not updated during a drag, because moving the window brings the pointer
        // back over it. Taken at (50, 30) with the pointer now at (58, 33), the window moves by 8
        // and 3, and the pointer is at (50, 30) of the window again. An anchor of (0, 0) counts as
        // none, so the place is recorded instead.
        const int dx = x - dragX_;
        const int dy = y - dragY_;
        if (dx != 0 || dy != 0) {
            Ambfass& f = *form_;
            f.setLeft(f.left() + dx);
            f.setTop(f.top() + dy);
        }
        return;
    }
    dragX_ = x;
    dragY_ = y;
}

// --- The bulletin ---

void Program::scaricabollettino()
{
    // Fetched whole and checked before it replaces the old one: without a connection, or with a
    // bulletin that fails its check, the main program keeps showing the one it has.
    const amb::service::Verifier verifier(executables_);
    net::FetchOptions options;
    options.authorityFile = service_.authorityFile;
    (void)amb::service::fetchVerified(verifier, service_.address(service_.bulletinPath),
                                      install_.resolve(bulletinPath), options, false);
}

// --- The update list ---

void Program::cancellafile()
{
    // scaricalista reads the mere presence of these two files as news of the current download, so
    // both have to go before it starts. Each has its own `err`, so a failure on one does not stop
    // the other from being deleted.
    for (const char* path : {statusPath, listPath}) {
        vb::Err err;
        (void)vb::deleteFile(err, install_.resolve(path));
        // A file that was not there is the usual case and not a failure.
        vb::clearIfMissing(err);
        if (err)
            app_.msgBox(fileFailure("Impossibile cancellare il file ", err),
                        forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
    }
}

// Writes the marker that scaricalista waits for. Only the presence of the file is tested there,
// not the code inside it.
void Program::scrivefile(const std::string& code)
{
    vb::Err err;
    if (!vb::writeTextFile(err, install_.resolve(statusPath), {code}))
        err.dismiss("the wait for the status file ends by its time limit and says so");
}

// Returns 1 with a new list on disk, or 0 after telling the person why not, so formLoad can simply
// end the run on 0. The order matters: old files deleted, list fetched, marker written, marker
// awaited, result judged.
int Program::scaricalista()
{
    showWait(*attendi2_);
    cancellafile();
    const amb::service::Verifier verifier(executables_);
    net::FetchOptions options;
    options.authorityFile = service_.authorityFile;
    // If the old list is still there, nothing is fetched: its presence would otherwise pass for a
    // successful download. The cause is kept in `got` and shown at the end.
    const amb::service::Placed got =
        vb::fileExists(install_.resolve(listPath))
            ? amb::service::Placed{false, "la lista precedente non è stata cancellata"}
            : amb::service::fetchVerified(verifier, service_.address(service_.listPath),
                                          install_.resolve(listPath), options, false);
    // Written whether or not the fetch succeeded, since it says only that the attempt is over;
    // `got` carries the outcome.
    scrivefile("1");
    hideWait(*attendi2_);
    // The status file says the download has ended; it is waited for a bounded time.
    double waited = 0;
    while (!vb::fileExists(install_.resolve(statusPath))) {
        // The time is counted in steps of 0.1 rather than read from a clock, so the limit covers
        // the waits alone. With a limit of 1 second the file would be looked for about ten times
        // before giving up.
        if (waited >= statusWaitSeconds_) {
            app_.msgBox(msgDownloadFailed, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                        forms::titleAttenzione);
            return 0;
        }
        wait(0.1);
        waited += 0.1;
    }
    // Both conditions are needed: a good fetch whose file has since gone leaves nothing for
    // leggilista to read.
    if (got.ok && vb::fileExists(install_.resolve(listPath)))
        return 1;
    app_.msgBox(std::string(msgNoList) + "\r\n\r\n(" + got.cause + ")",
                forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
    return 0;
}

// Fills list_ for all the later steps. On failure list_ is left empty, which formLoad tests to end
// the run, so no page works on a list from before.
void Program::leggilista()
{
    vb::Err err;
    const std::vector<std::string> lines = vb::readTextFile(err, install_.resolve(listPath));
    if (err) {
        app_.msgBox(fileFailure("Impossibile leggere il file ", err),
                    forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
        list_ = {};
        // Returning here keeps the failure to one message; the test for an empty list below would
        // add a second.
        return;
    }
    list_ = amb::service::parseUpdateList(lines);
    // The entries that were kept are still used; the person is only told that the list went on
    // past the limit.
    if (list_.beyond > 0)
        app_.msgBox(amb::service::vociOltreIlLimite(list_), forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, forms::titleAttenzione);
    if (list_.entries.empty())
        app_.msgBox(msgNoList, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                    forms::titleAttenzione);
}

// Marks the entries of list_ from the record of earlier downloads. Both callers run it just before
// code that filters on isNew(), and after leggilista, since it needs the entries in place.
void Program::leggiagg()
{
    vb::Err err;
    const amb::service::FetchedRecord record =
        amb::service::readFetched(err, install_.resolve(aggPath));
    if (err)
        app_.msgBox(fileFailure("Impossibile leggere il file ", err),
                    forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
    // Done even after a read failure, with whatever record came back, so the person is warned but
    // can go on.
    amb::service::markFetched(list_, record);
}

// Runs at load for code 005 and again at each click on Option1, so it rebuilds List1 from list_
// each time without reading any file.
void Program::elencaagg()
{
    Ambfass& f = *form_;
    f.List1.clear();
    const bool all = f.Option1[0].value();
    bool shown = false;
    for (const amb::service::UpdateEntry& e : list_.entries) {
        if (!all && !e.isNew())
            continue;
        shown = true;
        // The date is held as year, month, day without separators and vb::mid counts from 1:
        // "20240315" gives "15" from position 7, "03" from position 5 and "2024" from the left,
        // hence "15/03/2024".
        const std::string date =
            vb::mid(e.date, 7, 2) + "/" + vb::mid(e.date, 5, 2) + "/" + vb::left(e.date, 4);
        f.List1.addItem(date + " " + amb::service::voceprogramma(e.code, "Programma "));
        if (!vb::trim(e.description).empty())
            f.List1.addItem(e.description);
        f.List1.addItem("");
        // Selecting the row just added keeps the end of the list in view as it grows.
        f.List1.setListIndex(f.List1.listCount() - 1);
    }
    // A list can have entries and still show none, when the filter drops them all; a row says so
    // instead of leaving the box blank.
    if (!shown)
        f.List1.addItem(msgNoNewUpdate);
}

// Runs the whole update: marks, downloads, record, closing message, end of the run. The choice
// travels through Option2, which scaricaaggiornamenti reads back, so the page shows which kind of
// run is going on.
void Program::download(bool all)
{
    Ambfass& f = *form_;
    f.Option2[all ? 4 : 3].setValue(true);
    leggiagg();
    scaricaaggiornamenti();
    bool critical = false;
    // The record is written after all the downloads, from what run_ and list_ gathered. An empty
    // text means no problem; `critical` only chooses the icon, and the run closes normally either
    // way.
    const std::string problem = run_.record(install_.resolve(aggPath), list_, critical);
    if (!problem.empty())
        app_.msgBox(problem,
                    forms::MsgStyle::OkOnly |
                        (critical ? forms::MsgIcon::Critical : forms::MsgIcon::Exclamation),
                    forms::titleAttenzione);
    // The cause of a failed notice is passed on only when the notice was not sent; an empty text
    // stands for success.
    const std::string text = run_.closing(notice_.sent ? std::string() : notice_.cause);
    app_.msgBox(text, forms::MsgStyle::OkOnly);
    // Ends the run even after failed downloads. For code 001 this is also what brings the main
    // program back.
    b_fine_Click();
}

void Program::scaricaaggiornamenti()
{
    Ambfass& f = *form_;
    f.List4.clear();
    // The results of an earlier run are dropped before any fetch, since download() builds the
    // record and the closing text from run_.
    run_ = {};
    const bool all = f.Option2[4].value();
    const amb::service::Verifier verifier(executables_);
    net::FetchOptions options;
    options.authorityFile = service_.authorityFile;
    for (amb::service::UpdateEntry& e : list_.entries) {
        // Cleared ahead of the filter, so that a skipped entry does not keep the mark of an
        // earlier run.
        e.fetchedNow = false;
        if (!all && !e.isNew())
            continue;
        f.List4.addItem("Scarico " + amb::service::voceprogramma(e.code, "programma "));
        f.List4.setListIndex(f.List4.listCount() - 1);
        // Lets the new row be drawn before the fetch, which holds this thread until it ends.
        app_.doEvents();
        // An empty cause means fetched. A failure is listed under its entry and the loop goes on,
        // so one bad update does not hold up the others.
        const std::string cause =
            run_.fetch(verifier, install_, service_.site, e,
                       amb::service::voceprogramma(e.code, "Programma "), options);
        if (!cause.empty())
            f.List4.addItem("   non scaricato: " + cause);
    }
    // The notice to the service, after every download run.
    showWait(*attendere_);
    // The message is its subject alone: tag, product code and computer identifier, with empty body
    // and no attachment.
    const amb::mail::Message notice{service_.automaticMailbox,
                                    tagDownload + service_.productCode + " * " +
                                        identificativocomputer(),
                                    "", ""};
    // Here Smtp is the fallback: the first mail option, which route() maps to Messaging, also goes
    // by Smtp. The outcome is kept in notice_ because download() needs it for the closing text.
    notice_ = sendBy(f.Option3[2].value() ? amb::mail::Route::MailSender : amb::mail::Route::Smtp,
                     notice);
    hideWait(*attendere_);
    if (!notice_.sent)
        f.List4.addItem("Avviso al centro di assistenza non inviato: " + notice_.cause);
}

// --- The test message and the components ---

void Program::command2_Click(int index)
{
    // Only the test message: the components' buttons stay hidden.
    if (index != 0)
        return;
    // Nothing is sent unless the answer is Yes, so closing the question in another way leaves
    // everything as it was.
    if (app_.msgBox("Questa funzione invia una e-mail di test al centro di assistenza di Zulmark: "
                    "se i parametri di posta elettronica definiti sono corretti, riceverete una "
                    "e-mail di conferma nel giro di qualche minuto: eseguire il test?",
                    forms::MsgStyle::YesNo | forms::MsgIcon::Question,
                    forms::titleAttenzione) != forms::MsgResult::Yes)
        return;
    showWait(*attendere_);
    const amb::mail::Message test{service_.automaticMailbox, tagTest + service_.productCode, "",
                                  ""};
    // The fallback is the reverse of the one in scaricaaggiornamenti: whatever is not Smtp goes by
    // MailSender. It calls sendBy directly since inviaposta would follow route(), which can give
    // Messaging.
    const amb::mail::Outcome o = sendBy(form_->Option3[1].value() ? amb::mail::Route::Smtp
                                                                  : amb::mail::Route::MailSender,
                                        test);
    hideWait(*attendere_);
    if (o.sent)
        app_.msgBox("Il messaggio è stato inviato", forms::MsgStyle::OkOnly, titleInvio);
    else
        app_.msgBox("Il messaggio non è stato inviato: " + o.cause,
                    forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, titleInvio);
}

// --- The requests ---

void Program::tellOutcome(const std::vector<std::pair<std::string, amb::mail::Outcome>>& sent,
                          const std::vector<std::string>& leftOut)
{
    // One line for each message that failed, parted by line breaks, so a request and its copy are
    // reported in a single box. If even one failed, the box lists the failures and does not
    // mention those that went.
    std::string failures;
    for (const auto& [subject, o] : sent)
        if (!o.sent)
            failures += (failures.empty() ? "" : "\r\n") + ("Il messaggio \"" + subject +
                                                            "\" non è stato inviato: " + o.cause);
    // Added to both the failure and the success text, so files that were skipped are named
    // whatever happened to the mail.
    const std::string note = amb::archives::leftOutNote(leftOut, "dall'invio");
    if (!failures.empty()) {
        app_.msgBox(failures + note, forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation,
                    titleInvio);
        return;
    }
    app_.msgBox((route() == amb::mail::Route::Messaging ? msgQueuedDesktop : msgQueuedSmtp) + note,
                forms::MsgStyle::OkOnly, titleInvio);
}

// Serves two pages that share the Text4 array: index 0 reads boxes 0 to 2 with Text7, any other
// index boxes 3 to 5 with Text8.
void Program::Image1_Click(int index)
{
    Ambfass& f = *form_;
    const bool desktop = route() == amb::mail::Route::Messaging;
    amb::mail::Message m;
    m.recipient = desktop ? service_.remoteMailbox : service_.callbackMailbox;
    if (index == 0) {
        m.subject = "Richiesta teleassistenza";
        m.body = corpoteleassistenza(f.Text4[0].text(), f.Text4[1].text(), f.Text4[2].text(),
                                     productLine(), f.Text7.text());
    } else {
        m.subject = "Richiesta contatto telefonico";
        m.body = corporichiamo(f.Text4[3].text(), f.Text4[4].text(), f.Text4[5].text(),
                               productLine(), f.Text8.text());
    }
    showWait(*attendere_);
    const amb::mail::Outcome o = inviaposta(m);
    hideWait(*attendere_);
    tellOutcome({{m.subject, o}});
    // The run ends whether the message went or not, so the outcome has to be told first.
    b_fine_Click();
}

void Program::command7_Click()
{
    Ambfass& f = *form_;
    // The first of the four options that is on picks the tag; with none on, kind stays 0 and the
    // first tag is used.
    int kind = 0;
    for (int i = 0; i < 4; ++i)
        if (f.codagg[i].value()) {
            kind = i;
            break;
        }
    showWait(*attendere_);
    const amb::mail::Message request{service_.automaticMailbox,
                                     tagUpdates[kind] + service_.productCode,
                                     "Richiesta invio aggiornamenti", ""};
    std::vector<std::pair<std::string, amb::mail::Outcome>> sent{
        {request.subject, inviaposta(request)}};
    if (route() != amb::mail::Route::Messaging) {
        const amb::mail::Message confirmation{
            vb::trim(record_.senderAddress), "Richiesta invio aggiornamenti",
            "Il messaggio di richiesta invio aggiornamenti è stato inviato al centro di "
            "assistenza di Zulmark",
            ""};
        sent.emplace_back(confirmation.subject, inviaposta(confirmation));
    }
    hideWait(*attendere_);
    // Unlike the other requests, this one does not end the run: the page stays open for another.
    tellOutcome(sent);
}

void Program::command3_Click()
{
    Ambfass& f = *form_;
    const bool desktop = route() == amb::mail::Route::Messaging;
    // The last argument of corpomessaggio follows the route: false for Messaging, true for the two
    // others.
    const amb::mail::Message m{service_.dataMailbox, f.Text3.text(),
                               corpomessaggio(f.Text2.text(), productLine(), !desktop), ""};
    showWait(*attendere_);
    std::vector<std::pair<std::string, amb::mail::Outcome>> sent{{m.subject, inviaposta(m)}};
    if (!desktop && f.ricevi[0].value() == forms::CheckBox::Checked) {
        const amb::mail::Message copy{vb::trim(record_.senderAddress), m.subject,
                                      corpocopia(f.Text2.text()), ""};
        // The prefix is only for tellOutcome, so that the person can tell which of the two failed;
        // the copy itself carries the plain subject.
        sent.emplace_back("copia: " + copy.subject, inviaposta(copy));
    }
    hideWait(*attendere_);
    tellOutcome(sent);
    b_fine_Click();
}

void Program::Text4_KeyPress(int index, int& keyAscii)
{
    if (keyAscii != 13)
        return;
    // Clearing the key swallows the Enter, which now only moves the focus. Boxes 2 and 5 are the
    // last of their pages and lead to Text7 and Text8; the others lead to the next, as 0 to 1 or 3
    // to 4. Without the two cases, box 2 would lead to box 3 of the other page.
    keyAscii = 0;
    Ambfass& f = *form_;
    if (index == 2)
        f.Text7.setFocus();
    else if (index == 5)
        f.Text8.setFocus();
    else
        f.Text4[index + 1].setFocus();
}

// --- The company archives ---

void Program::command6_Click(int index)
{
    sendArchives(index == 0);
}

// Takes the company's files into `taken` while the gate is held; writing them out and sending come
// later, so the gate is held as briefly as possible. The result names the step that failed and
// `why` holds its error, which lets the caller choose the wording.
Program::Took Program::takeArchives(const std::string& folder, bool plain,
                                   amb::archives::TakenCopy& taken, vb::Err& why)
{
    const vb::OpenFolder company(why, folder);
    if (!company.isOpen())
        return Took::NotRead;
    // The messages take the archives and the year's takings files; the archive every file that is
    // not hidden, as it packs them.
    const auto sent = [plain](const std::string& name) {
        const std::string upper = vb::ucase(name);
        if (!plain)
            return !name.empty() && name[0] != '.';
        // Characters 9 to 11 are the extension only after a stem of seven: "amb2024.cor" gives
        // "COR" and is taken, while a stem of eight puts the dot at position 9 and does not match.
        const std::string kind = vb::mid(upper, 9, 3);
        return vb::matchesPattern(name, "amb*.*") && upper != "AMBRELO.BAK" &&
               (vb::left(upper, 7) == "AMBRELO" || kind == "COR" || kind == "CRR");
    };
    // Kept apart from `why`, so that a failed listing can be told from a refused gate after
    // takeInCopyOrder returns.
    vb::Err listErr;
    const auto list = [&]() -> std::optional<std::vector<std::string>> {
        std::vector<std::string> names;
        for (const std::string& name : vb::listFolder(listErr, company, "*", vb::ListKind::All))
            if (sent(name))
                names.push_back(name);
        // A listing that broke off gives no list at all, since a partial one would look like a
        // complete company.
        if (listErr)
            return std::nullopt;
        return names;
    };
    // The windows drawn between the files: none of the person's input runs while the copies'
    // gate keeps every desk's saves out.
    const std::function<void()> draw = app_.drawingNowAndThen();
    const bool took = amb::archives::takeInCopyOrder(why, folder, "invio all'assistenza", list,
                                                     [&](const std::string& name) {
                                                         const bool kept = taken.take(company, name);
                                                         draw();
                                                         return kept;
                                                     });
    // The order of these tests decides the answer. A false `took` does not say what went wrong, so
    // the gate and the listing are ruled out first, and what remains is the work copy.
    if (why)
        return Took::GateRefused;
    if (listErr) {
        why = listErr;
        return Took::NotRead;
    }
    if (!took) {
        why = taken.workError();
        return Took::WorkFailed;
    }
    // Single files can fail without stopping the taking, so they are counted in `taken`. One is
    // enough to refuse the whole, and the first one's error is given.
    if (taken.failed() != 0) {
        why = taken.firstFailure().err;
        return Took::NotRead;
    }
    return Took::Yes;
}

// Writes the taken files under `below` inside the work folder, making the folders on the way. An
// empty `below` puts them in the work folder itself. On false, `why` holds the reason.
bool Program::writeTaken(const amb::archives::TakenCopy& taken, const vb::ScratchFolder& work,
                         const std::string& below, vb::Err& why)
{
    if (work.path().empty())
        return false; // `why` says why it was not made
    // The work folder's own folders down to where the files go, one name at a time.
    vb::OpenFolder into(why, work.path());
    // Each round takes one name off the front. With "/a/b" the first opens "a" and leaves "/b",
    // the second opens "b" and leaves nothing, which ends the loop. Repeated slashes are skipped.
    std::string rest = below;
    while (into.isOpen()) {
        const std::string::size_type start = rest.find_first_not_of('/');
        if (start == std::string::npos)
            break;
        const std::string::size_type end = rest.find('/', start);
        const std::string name =
            rest.substr(start, end == std::string::npos ? std::string::npos : end - start);
        rest = end == std::string::npos ? std::string() : rest.substr(end);
        // Each folder is opened through the one above it and not by its full path. A failure
        // leaves `into` closed, which ends the loop and is caught just below.
        into = vb::OpenFolder(why, into, name, vb::FolderMissing::Made);
    }
    if (!into.isOpen())
        return false;
    // No flush to disk: the copies serve only this run, which reads them back at once.
    const amb::archives::TakenCopy::Written written = taken.writeInto(into, vb::Flush::Never);
    if (written.failed == 0)
        return true;
    why = written.first.err;
    return false;
}

// Both ways follow one order: hold the folder, hold the company, take the files under the gate,
// write them to a work folder, send from there. The holds are local to this method and last until
// it returns, so the mail goes out with them still in place.
void Program::sendArchives(bool compressed)
{
    Ambfass& f = *form_;
    // The box is empty when elencaaziende found no companies or could not read its list.
    if (f.Combo1.listIndex() < 0) {
        app_.msgBox("Nessuna azienda da inviare", forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation,
                    forms::titleAttenzione);
        return;
    }
    // Rows begin with the company code and a space, so "012 Azienda" gives "012" and then 12.
    const int company = static_cast<int>(vb::val(vb::left(f.Combo1.list(f.Combo1.listIndex()), 3)));
    const std::string folder = companyFolder_(company);
    // The company's folder is the suite's own: a link in its place is refused, naming it, and
    // nothing of where it points is sent. Held open until its files are sent: the lock file,
    // the listing, the archive and the attachments are opened through it.
    vb::HeldFolder held;
    {
        vb::Err err;
        vb::OpenFolder opened = amb::archives::openOwnFolder(err, install_, folder);
        if (opened.linkRefused()) {
            err.dismiss("said now, naming the folder");
            app_.msgBox(amb::archives::linkedFolderText(opened.path()) +
                            ": gli archivi non sono stati inviati.",
                        forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
            // The wait window is not up yet, so the returns before showWait need no hideWait. They
            // also leave the page open for another choice.
            return;
        }
        err.dismiss("a missing folder: the archive and the listing below say what they find");
        held = vb::HeldFolder(std::move(opened));
    }
    const std::string description = f.Text5.text();
    const bool desktop = route() == amb::mail::Route::Messaging;
    // By Messaging no copy is sent, whatever the check box says.
    const bool copyWanted = !desktop && f.ricevi[1].value() == forms::CheckBox::Checked;
    std::vector<std::pair<std::string, amb::mail::Outcome>> sent;
    std::vector<std::string> leftOut; // no ordinary files: never sent
    auto sendCopy = [&] {
        const amb::mail::Message copy{vb::trim(record_.senderAddress), archiveSubject,
                                      corpocopia(description), ""};
        sent.emplace_back(std::string("copia: ") + archiveSubject, inviaposta(copy));
    };

    // The company held shared until its files are sent: no work that rewrites it runs under
    // the copy, at this desk or another (company_copy.h).
    vb::FileLock use;
    // A folder that could not be opened is not locked; takeArchives then fails to open it and
    // gives the reason.
    if (held.isOpen()) {
        vb::Err holdErr;
        use = amb::archives::useCompany(holdErr, folder + "/ambrelo.tot");
        if (!use.locked()) {
            std::string why;
            // Another holder is an ordinary case with its own message naming the company; anything
            // else is reported as a file failure. `holdErr` is dismissed only in the first case,
            // as the second still needs its text.
            if (use.heldByAnother()) {
                holdErr.dismiss("said now");
                why = amb::archives::companyAtWork(company) + ".";
            } else {
                why = fileFailure("Impossibile usare il file ", holdErr);
            }
            app_.msgBox(why, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                        forms::titleAttenzione);
            return;
        }
    }
    showWait(*attendere_);
    if (compressed) {
        const std::string archive = install_.resolve(zipPath);
        // The archive's folder is the installation's own too: held while the archive is made
        // and mailed, so that the archive is written, and read for the mail, there and not
        // through a link put in its place.
        vb::HeldFolder ambwin;
        {
            // The folder is what stands before the last slash: for "/x/ambwin/ambrelo.zip" it is
            // "/x/ambwin". Unlike the company's folder, one that does not open stops the sending
            // here.
            vb::Err err;
            vb::OpenFolder opened = amb::archives::openOwnFolder(
                err, install_, archive.substr(0, archive.find_last_of('/')));
            if (!opened.isOpen()) {
                hideWait(*attendere_);
                const std::string why = opened.linkRefused()
                                            ? (err.dismiss("said now, naming the folder"),
                                               amb::archives::linkedFolderText(opened.path()))
                                            : fileFailure("impossibile usare la cartella ", err);
                app_.msgBox(std::string(msgZipFailed) + "\r\n\r\n(" + why + ")",
                            forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                            forms::titleAttenzione);
                return;
            }
            ambwin = vb::HeldFolder(std::move(opened));
        }
        // The archive of an earlier run is deleted first. If it cannot be, `cause` is set and
        // nothing is taken, so an old archive is not mailed in place of the new.
        vb::Err err;
        (void)vb::deleteFile(err, archive);
        vb::clearIfMissing(err);
        // The company's files go into the archive with no save half made (company_copy.h): taken
        // under the gate, packed once it went from a work folder where they lie under the same
        // path from its root as they lie from the installation's.
        amb::archives::TakenCopy taken;
        vb::Err why;
        // Holds the first failure of the steps below and stays empty while all goes well; each
        // later step runs only if it is still empty.
        std::string cause;
        if (err) {
            cause = fileFailure("impossibile cancellare il file ", err);
        } else {
            switch (takeArchives(folder, false, taken, why)) {
            case Took::Yes:
                break;
            case Took::GateRefused:
                cause = fileFailure("impossibile usare il file ", why);
                break;
            case Took::NotRead:
                cause = fileFailure("impossibile aggiungere il file ", why);
                break;
            case Took::WorkFailed:
                cause = fileFailure("impossibile scrivere il file ", why);
                break;
            }
        }
        vb::ScratchFolder work(why);
        // The company's path with the root cut off: root "/r" and folder "/r/a/b" give "/a/b".
        // This relies on the folder lying under the root.
        const std::string below = folder.substr(install_.root().size());
        if (cause.empty() && !writeTaken(taken, work, below, why))
            cause = fileFailure("impossibile scrivere il file ", why);
        // An earlier failure is put into a Result with code -1, so that it and a failure of
        // creazip share the single message below.
        const ziparchive::Result z =
            !cause.empty() ? ziparchive::Result{-1, cause, 0, {}}
                           : ziparchive::creazip(archive, work.path() + below, work.path(),
                                                 amb::archives::countersFileName);
        if (z.code != 0) {
            hideWait(*attendere_);
            app_.msgBox(std::string(msgZipFailed) + "\r\n\r\n(" + z.cause + ")",
                        forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
            // A failed archive ends the run, whereas the failures in the other branch go back to
            // the page.
            b_fine_Click();
            return;
        }
        leftOut = taken.leftOut();
        const amb::mail::Message m{service_.dataMailbox, archiveSubject,
                                   corpomessaggio(description, productLine(), !desktop), archive};
        // The archive is attached by its path, so it must stay in place until inviaposta returns.
        sent.emplace_back(archiveSubject, inviaposta(m));
        if (copyWanted)
            sendCopy();
    } else {
        // The files go into the messages with no save half made (company_copy.h): taken under
        // the gate, sent once it went from a work folder of the program's own, under their names.
        amb::archives::TakenCopy taken;
        vb::Err why;
        const Took took = takeArchives(folder, true, taken, why);
        // The gate is told apart because its file is the one in use; the remaining failures all
        // concern reading the archives.
        if (took == Took::GateRefused) {
            hideWait(*attendere_);
            app_.msgBox(fileFailure("Impossibile usare il file ", why),
                        forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
            return;
        }
        // Lives to the end of this branch, since the messages attach the files from this folder.
        vb::ScratchFolder work(why);
        // Nothing is written unless everything was taken; `why` then holds the error of whichever
        // step failed.
        if (took != Took::Yes || !writeTaken(taken, work, {}, why)) {
            hideWait(*attendere_);
            app_.msgBox(fileFailure("Impossibile leggere gli archivi dell'azienda: ", why),
                        forms::MsgStyle::OkOnly | forms::MsgIcon::Critical, forms::titleAttenzione);
            return;
        }
        leftOut = taken.leftOut();
        long long total = 0;
        std::vector<std::string> files;
        for (const amb::archives::TakenCopy::File& file : taken.files()) {
            total += file.length;
            files.push_back(work.path() + "/" + file.name);
        }
        // The limit is on all the files together and not on each message, and it is checked before
        // the first one leaves, so a company is not sent in part for its size.
        if (total > archiveLimitBytes) {
            hideWait(*attendere_);
            app_.msgBox(msgTooLarge, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                        forms::titleAttenzione);
            return;
        }
        if (files.empty()) {
            hideWait(*attendere_);
            app_.msgBox("Nella cartella " + folder + " non ci sono archivi da inviare",
                        forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation,
                        forms::titleAttenzione);
            return;
        }
        // Division rounded up. Were filesPerMessage 10, 23 files would give (23 + 9) / 10 = 3
        // messages, with files 0 to 9, 10 to 19 and 20 to 22.
        const int messages =
            static_cast<int>((files.size() + filesPerMessage - 1) / filesPerMessage);
        for (int j = 1; j <= messages; ++j) {
            const std::size_t from = static_cast<std::size_t>(j - 1) * filesPerMessage;
            const std::size_t to = std::min(files.size(), from + filesPerMessage);
            // The attachments of one message travel as a single text, the paths parted by
            // semicolons.
            std::string joined;
            for (std::size_t k = from; k < to; ++k)
                joined += (joined.empty() ? "" : ";") + files[k];
            const std::string numbered =
                " " + std::to_string(j) + " di " + std::to_string(messages);
            attendere_->Label1.setCaption("Invio messaggio" + numbered + ". Attendere...");
            app_.doEvents();
            const amb::mail::Message m{service_.dataMailbox, archiveSubject + numbered,
                                       corpomessaggio(description, productLine(), true), joined};
            sent.emplace_back(m.subject, inviaposta(m));
            // The person's copy goes once, after the first message, however many follow.
            if (j == 1 && copyWanted)
                sendCopy();
            // The pause follows each full message. In the example of 23 files it comes after the
            // first two; the third, with 3 files, has none.
            if (to - from == filesPerMessage)
                wait(archivePauseSeconds_);
        }
        // The same window serves the other waits, so its usual text is put back.
        attendere_->Label1.setCaption(attendereText);
    }
    hideWait(*attendere_);
    tellOutcome(sent, leftOut);
    b_fine_Click();
}

} // namespace ambfass
