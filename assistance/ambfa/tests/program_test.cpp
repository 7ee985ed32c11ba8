// The older assistance client as a person uses it, against a loopback service: an HTTPS site
// with the maker's signatures and a mail server.
#include "assistance/ambfa/program.h"
#include "assistance/ambfa/tests/registry_accounts.h"

#include "common/archives/company_use.h"
#include "common/mail/tests/mail_fixture.h"
#include "common/service/tests/service_site.h"

#include "platform/testing/headless_host.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/planted_pipe.h"
#include "platform/testing/smtp_server.h"
#include "platform/testing/two_processes.h"
#include "platform/testing/watched_folder.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

// A list line by columns: code 1-3, kind 4, date 5-12, site 14-33, local 34-73, reserve
// 74-113, description from 114.
std::string listLine(const std::string& code, const std::string& kind, const std::string& date,
                     const std::string& site, const std::string& local)
{
    // Each gap is an unsigned subtraction, so a code over 3 characters, a site over 20 or a local
    // name over 40 wraps to a huge count and std::string throws. "12" becomes "12 " before the
    // kind. The line ends at column 73 (3 + 1 + 8 + 1 + 20 + 40) and carries neither reserve nor
    // description.
    return code + std::string(3 - code.size(), ' ') + kind + date + " " + site +
           std::string(20 - site.size(), ' ') + local + std::string(40 - local.size(), ' ');
}

// Shared ground of the tests: a host without a screen, the service settings and the client itself.
// A test prepares files, service and smtpPort first and then calls start(), which hands them to a
// new client; a change made afterwards reaches the client only through another start().
class OlderClient : public mailtest::MailTest
{
protected:
    void SetUp() override
    {
        mailtest::MailTest::SetUp();
        host.setAutoAcknowledge(true);
        // The recipient that the mail tests find again in the envelope of what the client sends.
        service.supportMailbox = "assistenza@example.it";
    }
    void mailSettings(const std::string& server = "127.0.0.1")
    {
        // Four lines are the shortest form these tests treat as readable: account, name shown,
        // sender, server. The account may be empty, but its line has to be there or the other
        // three would move up by one.
        writeText(emlPath(), {"", "Rossi Srl", "info@rossi.it", server});
    }
    // Writes the service settings, then builds, configures and runs a client. May be called
    // several times in a test, to act out the next start on the files the previous one left;
    // references to windows taken from the earlier client are invalid from then on.
    ambfa::Program& start(const std::string& commandLine = "")
    {
        vb::Err err;
        EXPECT_TRUE(service.write(err, install()));
        // The new client is constructed while the previous one still exists; the old one is
        // destroyed by the assignment. Both use the same host, so messages of earlier starts stay
        // in its list.
        program = std::make_unique<ambfa::Program>(host, install(), commandLine);
        program->setExecutablesFolder(root() + "/bin");
        program->setSmtpPort(smtpPort);
        program->setSmtpTimeouts(3, 3);
        // One second keeps the test in which the status file can never be written short.
        program->setStatusWaitSeconds(1);
        ambtest::writeRecordingProgram(root() + "/bin", "ambrelo", root() + "/ambrelo.args");
        program->run();
        return *program;
    }
    // Dereferences program, so it is valid only after start() and until program.reset().
    ambfa::Ambfa& main() { return program->main(); }
    std::string ambwin(const std::string& name) const { return root() + "/ambwin/" + name; }
    std::vector<std::string> items(const forms::ListControl& list)
    {
        // Copies the rows, so the result can still be compared after the window has changed or
        // closed; an empty list gives an empty vector.
        std::vector<std::string> v;
        for (int i = 0; i < list.listCount(); ++i)
            v.push_back(list.list(i));
        return v;
    }

    // Declared before program, and so destroyed after it: the client is given this host and must
    // not outlive it.
    ambtest::HeadlessHost host;
    amb::service::ServiceSettings service;
    std::unique_ptr<ambfa::Program> program;
    // Nothing listens on this port unless a test puts its own server's port here, so a send
    // without a server fails instead of leaving the machine.
    int smtpPort = ambtest::closedLoopbackPort();
};

// The same host serves both starts: the first must leave no message, so the single message counted
// after the second belongs to the unreadable file.
TEST_F(OlderClient, AReadableSettingsFileOpensNoSettingsWindowAndAnUnreadableOneDoes)
{
    mailSettings();
    start();
    EXPECT_TRUE(main().visible());
    EXPECT_FALSE(program->parametri().visible());
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(program->recposta().displayName, "Rossi Srl");

    writeText(emlPath(), {"", "Rossi Srl", "info@rossi.it"}); // three lines: unreadable
    start();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text, ambfa::msgNoAutoConfig);
    EXPECT_EQ(host.lastMessage().title, "Configurazione programma");
    ASSERT_TRUE(program->parametri().visible());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(program->parametri().Text1[i].text(), "");
    // Nothing is written until "Esci".
    EXPECT_EQ(readText(emlPath()).size(), 3u);
    program->parametri().Text1[0].setText("Bianchi");
    program->parametri().Command1.click();
    EXPECT_FALSE(program->parametri().loaded());
    // The two boxes left empty are still written as empty lines, and the account's line comes
    // first, empty too. The file therefore has its four lines and is readable at the next start.
    EXPECT_EQ(readBytes(emlPath()), "\r\nBianchi\r\n\r\n\r\n");
}

// No readable settings file, and the default mail client has accounts: the first with a sender
// address fills the settings, the settings window shows it trimmed, and "Esci" writes what the
// window shows, without the account's name.
TEST_F(OlderClient, WithoutASettingsFileTheFirstAccountOfTheDefaultClientIsTaken)
{
    reg::testing::Contents registry;
    // Three accounts, to tell the rule apart from its neighbours: the first has no sender and is
    // passed over, the second is taken, the third would show up if the search went on to the last
    // one.
    ambfatest::give(registry, {"Outlook Express",
                               true,
                               false,
                               {{"00000001", "", "smtp.vuoto.it", "Senza indirizzo"},
                                {"00000002", " info@rossi.it", "smtp.rossi.it ", " Rossi Srl "},
                                {"00000003", "bianchi@rossi.it", "smtp.bianchi.it", "Bianchi"}}});
    start();
    EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
    EXPECT_EQ(program->recposta().account, "00000002");
    // The values are held as the registry gave them, spaces included; trimming happens on the way
    // into the window, as the boxes below show.
    EXPECT_EQ(program->recposta().displayName, " Rossi Srl ");
    EXPECT_EQ(program->recposta().sender, " info@rossi.it");
    EXPECT_EQ(program->recposta().server, "smtp.rossi.it ");
    ambfa::Parametri& p = program->parametri();
    ASSERT_TRUE(p.visible());
    EXPECT_EQ(p.Text1[0].text(), "Rossi Srl");
    EXPECT_EQ(p.Text1[1].text(), "info@rossi.it");
    EXPECT_EQ(p.Text1[2].text(), "smtp.rossi.it");
    EXPECT_FALSE(exists(emlPath())); // nothing written before "Esci"
    p.Command1.click();
    EXPECT_FALSE(p.loaded());
    // The first line is empty although account 00000002 was the source: the account's name is not
    // carried into the file.
    EXPECT_EQ(readBytes(emlPath()), "\r\nRossi Srl\r\ninfo@rossi.it\r\nsmtp.rossi.it\r\n");

    // Read at the next start: no lookup, no settings window.
    start();
    EXPECT_FALSE(program->parametri().visible());
    // The sender now comes without its leading space, which proves it was read from the file and
    // not looked up again in the registry, where the space still is.
    EXPECT_EQ(program->recposta().sender, "info@rossi.it");
}

// The window's ShellDocument hands only an existing regular file to the desktop; a name of the
// installation ("\ambwin\...") is resolved first.
TEST_F(OlderClient, ShellDocumentOpensOnlyAnExistingFile)
{
    mailSettings();
    start();
    writeBytes(ambwin("nota.pdf"), "%PDF");
    struct Case
    {
        std::string document;
        bool opened;
    };
    // Spaces around the name are tolerated; a missing file, a folder and an empty name are refused
    // with false.
    const Case cases[] = {{"\\ambwin\\nota.pdf", true},
                          {" \\ambwin\\nota.pdf ", true},
                          {"\\ambwin\\manca.pdf", false},
                          {"\\ambwin", false},
                          {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(program->ShellDocument(c.document), c.opened) << c.document;
    // Two entries for five calls: the refused names never reached the desktop, and both accepted
    // spellings resolved to the same full path.
    EXPECT_EQ(host.opened(), (std::vector<std::string>{ambwin("nota.pdf"), ambwin("nota.pdf")}));
}

// The settings window's close box writes what was typed, as "Esci" does.
TEST_F(OlderClient, TheSettingsWindowsCloseBoxWritesWhatWasTyped)
{
    mailSettings();
    start();
    main().Command7.click();
    ambfa::Parametri& p = program->parametri();
    ASSERT_TRUE(p.visible());
    p.Text1[0].setText("Bianchi");
    p.userClose();
    EXPECT_FALSE(p.loaded());
    ambfa::Recposta r;
    // Read back through the client's own reader, where 0 means the file was readable, so the close
    // box must have left a complete file and not just the one changed value.
    ASSERT_EQ(ambfa::leggiparametri(install(), r), 0);
    EXPECT_EQ(r.displayName, "Bianchi");
}

TEST_F(OlderClient, TheSettingsWindowShowsTrimmedValuesAndKeepsTheNewerClientsLines)
{
    // Ten lines: the first four are those this client knows, the other six belong to the newer
    // client. The spaces around name, sender and server are there to be trimmed in the boxes.
    writeText(emlPath(), {"Account", " Vecchio ", "vecchio@rossi.it ", " smtp.vecchio.it", "587",
                          "2", "utente", "{AMBSB1}QUJDREVGR0g=", "1", "1"});
    start();
    main().Command7.click();
    ambfa::Parametri& p = program->parametri();
    ASSERT_TRUE(p.visible());
    EXPECT_EQ(p.Text1[0].text(), "Vecchio");
    EXPECT_EQ(p.Text1[1].text(), "vecchio@rossi.it");
    EXPECT_EQ(p.Text1[2].text(), "smtp.vecchio.it");
    // Enter moves from the first two boxes and never reaches a box.
    EXPECT_EQ(p.Text1[0].userKeyPress(13), 0);
    // The key handler's 0 means the character was swallowed; the focus in the second box shows
    // that Enter was used as a move and not typed.
    EXPECT_TRUE(p.Text1[1].hasFocus());
    p.Text1[0].setText("Rossi Srl");
    p.Text1[1].setText("info@rossi.it");
    p.Text1[2].setText("smtp.rossi.it");
    p.Command1.click();
    // Compared whole with a prepared file, so a lost, reordered or altered line among the six that
    // the window does not show fails here too.
    EXPECT_EQ(readBytes(emlPath()), readBytes(AMBFA_TEST_DATA "/ambrelo_after_save.eml"));
}

// "Esci" of the settings window writes only what changed: settings read and left as they were
// stay byte for byte; a link to a file of the person, or a pipe, in the file's place is neither
// read nor written.
TEST_F(OlderClient, TheSettingsWindowWritesNothingThatWasNotReadOrNotChanged)
{
    const std::string person = root() + "/casa/.config/gh/hosts.yml";
    const std::string theirs = "github.com:\n    oauth_token: gho_segreto\n";
    writeBytes(person, theirs);
    // The space after the name and the bare line feeds are deliberate: the window shows the name
    // trimmed and the client writes CR LF, so even a rewrite with the same values would change the
    // bytes. The trimmed space must not count as a change by the person.
    const std::string read = "Account\nRossi Srl \ninfo@rossi.it\nsmtp.rossi.it\n587\n2\n";
    struct Case
    {
        const char* what;
        std::function<void()> put;
        std::function<bool()> asItWas;
    };
    // Kept outside the cases so the pipe planted by put() is still there while the client runs and
    // when it is checked; the other cases leave it null.
    std::unique_ptr<ambtest::PlantedPipe> pipe;
    const Case cases[] = {
        {"read and not changed", [&] { writeBytes(emlPath(), read); },
         [&] { return readBytes(emlPath()) == read; }},
        {"a link", [&] { std::filesystem::create_symlink(person, emlPath()); },
         [&] { return std::filesystem::is_symlink(emlPath()); }},
        {"a pipe", [&] { pipe = std::make_unique<ambtest::PlantedPipe>(emlPath(), 5); },
         [&] { return std::filesystem::is_fifo(emlPath()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case planted. On a link this removes the link itself and not
        // the person's file behind it, and a missing file is no error.
        std::filesystem::remove(emlPath());
        c.put();
        start();
        // With the link or the pipe the settings cannot be read and the window opens by itself;
        // with the readable file it has to be asked for.
        if (!program->parametri().visible())
            main().Command7.click();
        ambfa::Parametri& p = program->parametri();
        ASSERT_TRUE(p.visible());
        p.Command1.click();
        EXPECT_TRUE(c.asItWas());
        // Checked in each case, but it matters for the link: writing through it would have
        // replaced this file while the link itself still looked untouched.
        EXPECT_EQ(readBytes(person), theirs);
        if (pipe) {
            // Opening a pipe normally blocks until the other end is opened, so a client that
            // opened it without care would hang at its start.
            EXPECT_FALSE(pipe->waitedOn());
            pipe.reset();
        }
        program.reset();
    }
}

// Adds a signed HTTPS site to the client. A test publishes a list and its files, starts the client
// and presses the main window's buttons; the outcome is read from three places: the files under
// \ambwin, the record Ambrelo.agg and the host's messages.
class OlderUpdates : public OlderClient
{
protected:
    void SetUp() override
    {
        OlderClient::SetUp();
        AMB_NEED_TOOLS("openssl", ambtest::systemPython);
        // The same folder that start() names as the client's executables folder; the two have to
        // stay in step.
        signer = std::make_unique<servicetest::Signer>(root() + "/bin");
        site = std::make_unique<servicetest::HttpsSite>(root() + "/sito", root() + "/cert");
        ASSERT_TRUE(site->started());
        // The address is known only once the site has started, so these settings follow the check
        // above and precede start(), which writes them to the installation.
        service.site = site->base();
        service.alternativeSite = "https://127.0.0.1:1"; // nothing there
        service.authorityFile = site->authority();
        mailSettings();
        writeText(companyFile("ambrelo.int", 0), {"Rossi Srl"});
    }
    // Publishes the list with its signature, in place of the list published before, and ends each
    // line with CR LF.
    void publishList(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& l : lines)
            text += l + "\r\n";
        site->put("/agg/ambrelo.lst", text, *signer);
    }
    // Four entries with four different fates: a package and a file that are good, a file whose
    // signature does not match, and a file whose local name climbs out of \ambwin.
    void publishFour()
    {
        publishList(
            {"Aggiornamenti",
             listLine("101", "D", "20240306", "/agg/amb101.lha", "\\ambwin\\amb101.lha"),
             listLine("12", "F", "20240307", "/agg/guida.hlp", "\\ambwin\\ambwin\\guida.hlp"),
             listLine("102", "F", "20240308", "/agg/falso.dat", "\\ambwin\\ambwin\\falso.dat"),
             listLine("103", "F", "20240308", "/agg/fuori.dat", "\\ambwin\\..\\fuori.dat")});
        site->put("/agg/amb101.lha", "pacchetto 101", *signer);
        site->put("/agg/guida.hlp", "guida nuova", *signer);
        site->put("/agg/falso.dat", "contenuto falso");
        // A genuine signature by the right signer, but of other content: the check must tie the
        // signature to these bytes and not merely find a valid one.
        site->put("/agg/falso.dat.sig", signer->sign("contenuto vero"));
        // Properly signed on purpose, so that only the rule on local paths can refuse it.
        site->put("/agg/fuori.dat", "fuori", *signer);
        // An older copy already in place, to show that a refused download leaves it as it was.
        writeBytes(ambwin("ambwin/falso.dat"), "vecchio");
    }
    std::string aggLine(const std::string& code, const std::string& kind, const std::string& date,
                        const std::string& site, const std::string& local) const
    {
        // 73 characters from listLine and 7 spaces make the record's 80; with CR LF a line takes
        // 82 bytes, the figure the test with two processes counts with.
        return listLine(code, kind, date, site, local) + std::string(7, ' ') + "\r\n";
    }

    std::unique_ptr<servicetest::Signer> signer;
    std::unique_ptr<servicetest::HttpsSite> site;
};

TEST_F(OlderUpdates, TheListWindowShowsTheLatestOrEveryUpdate)
{
    publishFour();
    // Entry 101 is already recorded with the same date, so of the four published entries the
    // latest view has three left to show.
    writeBytes(ambwin("Ambrelo.agg"),
               aggLine("101", "D", "20240306", "/agg/amb101.lha", "\\ambwin\\amb101.lha"));
    start();
    main().Command3.click();
    ambfa::Listaagg& l = program->listaagg();
    ASSERT_TRUE(l.visible());
    // The window opens on the latest updates; Option1[0] is the choice that shows them all.
    EXPECT_TRUE(l.Option1[1].value());
    EXPECT_EQ(
        items(l.List1),
        (std::vector<std::string>{
            "07/03/2024 Programma non riconosciuto", "",
            "08/03/2024 Programma Ambrelo gestione aziendale: modulo Emissione fatture", "",
            "08/03/2024 Programma Ambrelo gestione aziendale: modulo Emissione ricevute fiscali",
            ""}));
    l.Option1[0].click();
    // Two rows an entry: the three latest gave 6, all four give 8. The title line of the list is
    // not an entry and adds nothing.
    EXPECT_EQ(items(l.List1).size(), 8u);
    // Asked again while the window is open: the list is fetched again, the window only comes
    // forward and keeps what it read.
    publishList({listLine("104", "F", "20240309", "/agg/nuovo.dat", "\\ambwin\\nuovo.dat")});
    main().Command3.click();
    // The file on disk is already the new list while the open window still has the 8 rows of the
    // old one; a reload would have left 2.
    EXPECT_NE(readBytes(ambwin("Ambrelo.lst")).find("nuovo.dat"), std::string::npos);
    EXPECT_TRUE(l.visible());
    EXPECT_EQ(items(l.List1).size(), 8u);
    l.Command1.click();
    EXPECT_FALSE(l.loaded());
    // The fetched list lives only as long as its window: closing it removes the file.
    EXPECT_FALSE(exists(ambwin("Ambrelo.lst")));
}

TEST_F(OlderUpdates, ADownloadPutsInPlaceOnlyWhatVerifiesRecordsItAndReportsToTheService)
{
    AMB_NEED(ambtest::missingPythonModule("aiosmtpd", "python3-aiosmtpd"));
    ambtest::SmtpServer mail(root() + "/posta");
    ASSERT_TRUE(mail.started());
    // Has to be set before start(), which passes the port on to the client.
    smtpPort = mail.port();
    publishFour();
    start();
    // Registered before the click because the question is asked while the click is still running;
    // the download goes ahead only on Yes.
    host.answerWhenShown(ambfa::msgConfirm, forms::MsgResult::Yes);
    main().Command5.click();

    EXPECT_EQ(readBytes(ambwin("amb101.lha")), "pacchetto 101");
    EXPECT_EQ(readBytes(ambwin("ambwin/guida.hlp")), "guida nuova");
    EXPECT_EQ(readBytes(ambwin("ambwin/falso.dat")), "vecchio"); // kept: its signature fails
    // \ambwin\..\fuori.dat would land here, beside \ambwin, if the path were followed.
    EXPECT_FALSE(exists(root() + "/fuori.dat"));
    // Packages are the entries of kind D and files those of kind F; the two refused entries count
    // in neither.
    EXPECT_EQ(program->fetchedPackages(), 1);
    EXPECT_EQ(program->fetchedFiles(), 1);
    // Made by hand: 80 characters a line, the code without leading zeros.
    EXPECT_EQ(readBytes(ambwin("Ambrelo.agg")),
              aggLine("101", "D", "20240306", "/agg/amb101.lha", "\\ambwin\\amb101.lha") +
                  aggLine("12", "F", "20240307", "/agg/guida.hlp", "\\ambwin\\ambwin\\guida.hlp"));
    const ambfa::Scaraggnew& s = program->scaraggnew();
    EXPECT_FALSE(s.loaded());
    const std::string told = host.lastMessage().text;
    // rfind with position 0 tests only the start of the text: the outcome comes first, and the
    // reasons for the refused entries follow in the same message.
    EXPECT_EQ(told.rfind(ambfa::msgFetchedPackages, 0), 0u) << told;
    EXPECT_NE(told.find("la firma del file non è valida"), std::string::npos) << told;
    EXPECT_NE(told.find("percorso locale non ammesso: \\ambwin\\..\\fuori.dat"), std::string::npos)
        << told;
    // The message must have reached the server before its parts are read from the server's folder.
    ASSERT_TRUE(mail.waitForMessages(1));
    EXPECT_EQ(mail.info(1)["subject"], "Aggiornamento software");
    EXPECT_EQ(mail.info(1)["rcpt"], "assistenza@example.it");
    EXPECT_EQ(mail.file(1, "body").rfind("Scarico eseguito da Rossi Srl", 0), 0u);
    EXPECT_FALSE(exists(ambwin("Ambrelo.lst")));
    EXPECT_FALSE(program->app().quitting());
}

TEST_F(OlderUpdates, TheLatestModeFetchesOnlyWhatIsNewerAndTheAlternativeSiteIsAsked)
{
    publishList({listLine("101", "D", "20240306", "/agg/amb101.lha", "\\ambwin\\amb101.lha"),
                 listLine("12", "F", "20240307", "/agg/guida.hlp", "\\ambwin\\ambwin\\guida.hlp")});
    site->put("/agg/amb101.lha", "pacchetto 101", *signer);
    site->put("/agg/guida.hlp", "guida nuova", *signer);
    const std::string before =
        aggLine("101", "D", "20240306", "/agg/amb101.lha", "\\ambwin\\amb101.lha");
    // The record holds 101 with the date the list gives it, so it is not newer and only 12 is left
    // to fetch.
    writeBytes(ambwin("Ambrelo.agg"), before);
    start();
    host.answerWhenShown(ambfa::msgConfirm, forms::MsgResult::Yes);
    // The lines of the download, as shown when the report is sent: the list's wait window,
    // the one entry chosen, the report's wait window.
    std::vector<std::string> shown;
    host.atDoEvents([] {});
    host.atDoEvents([] {});
    // The actions are used up in order, one each time the client lets events run. The first two do
    // nothing and only hold their places, so this one runs at the third occasion, while the window
    // still has its rows.
    host.atDoEvents([&] { shown = items(program->scaraggnew().List1); });
    main().Command4.click();
    EXPECT_EQ(main().comando.text(), "new");
    EXPECT_EQ(shown, std::vector<std::string>{"Scarico Programma non riconosciuto"});
    // The package is on the site and well signed; it is absent only because the record already has
    // it.
    EXPECT_FALSE(exists(ambwin("amb101.lha")));
    // The new line is added after the existing one, which stays byte for byte.
    EXPECT_EQ(readBytes(ambwin("Ambrelo.agg")),
              before +
                  aggLine("12", "F", "20240307", "/agg/guida.hlp", "\\ambwin\\ambwin\\guida.hlp"));

    // The alternative site, where nothing answers: no list, no question.
    host.clearMessages();
    main().connessione[0].click();
    main().Command4.click();
    // One message in all: without a list the confirmation is not asked, although an answer to it
    // was prepared above.
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text.rfind(ambfa::msgNoList, 0), 0u);
}

TEST_F(OlderUpdates, InterruptingKeepsWhatWasFetchedAndRecordsNothing)
{
    publishFour();
    // An entry unrelated to the list, so an unchanged record can be told from one that was emptied
    // or never written.
    const std::string before = aggLine("999", "F", "20000101", "/x", "\\ambwin\\x");
    writeBytes(ambwin("Ambrelo.agg"), before);
    start();
    host.answerWhenShown(ambfa::msgConfirm, forms::MsgResult::Yes);
    // The events let run: the wait window, the first entry, the second: "Interrompi" there.
    host.atDoEvents([] {});
    host.atDoEvents([] {});
    // The click falls when the second entry is announced and before it is fetched: the first is
    // already in place, the guide is not, and the last two are never reached.
    host.atDoEvents([this] { program->scaraggnew().Command1.click(); });
    main().Command5.click();
    EXPECT_EQ(readBytes(ambwin("amb101.lha")), "pacchetto 101");
    EXPECT_FALSE(exists(ambwin("ambwin/guida.hlp")));
    // Even 101, fetched and in place, is not recorded: the record is written for a completed
    // download and not entry by entry.
    EXPECT_EQ(readBytes(ambwin("Ambrelo.agg")), before);
    EXPECT_EQ(host.lastMessage().text, ambfa::msgInterrupted);
    EXPECT_FALSE(program->scaraggnew().loaded());
    EXPECT_FALSE(exists(ambwin("Ambrelo.lst")));
}

TEST_F(OlderUpdates, TheWaitForTheStatusFileEndsAndTheListIsNotTaken)
{
    publishFour();
    // A folder where the status file should be: it can never be written.
    std::filesystem::create_directories(ambwin("Ambrelo.log"));
    start();
    main().Command3.click();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text.rfind(ambfa::msgNoList, 0), 0u);
    // The message names the status file as the cause, which tells this failure apart from a site
    // that does not answer.
    EXPECT_NE(host.lastMessage().text.find("file di stato"), std::string::npos);
    EXPECT_FALSE(program->listaagg().loaded());
}

TEST_F(OlderUpdates, AnUnsignedListIsNotTaken)
{
    // Published without a signer: the entry itself is well formed, so the missing signature is the
    // only ground for refusing it.
    site->put("/agg/ambrelo.lst", listLine("101", "F", "20240306", "/f", "\\ambwin\\f") + "\r\n");
    start();
    main().Command4.click();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.lastMessage().text.find("firma"), std::string::npos) << host.lastMessage().text;
    // A refused list must not stay on disk, where it could pass for a fetched one.
    EXPECT_FALSE(exists(ambwin("Ambrelo.lst")));
}

TEST_F(OlderUpdates, TheOlderAndTheNewerClientRecordingAtOnceLeaveOneWholeFile)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 5; ++i) {
        const std::string name = "f" + std::to_string(i) + ".dat";
        // Same code and date for all five; only the names differ, so each must still get its own
        // line in the record.
        lines.push_back(listLine("12", "F", "20240307", "/agg/" + name, "\\ambwin\\" + name));
        site->put("/agg/" + name, "file " + std::to_string(i), *signer);
    }
    publishList(lines);
    // The two branches run in separate processes, so the record is contended for as by two
    // programs. Each branch reports through its return value, and the checks on the file come
    // after both have ended.
    const auto done = ambtest::inTwoProcesses([this](int process) {
        if (process == 2) {
            // The newer client, recording its downloads with its own spelling of the file.
            for (int round = 0; round < 30; ++round) {
                amb::service::UpdateList list = amb::service::parseUpdateList({listLine(
                    "101", "F", "20240101", "/f", "\\ambwin\\n" + std::to_string(round))});
                // Marks the entry as downloaded in this session, which is what this writer
                // records.
                list.entries[0].fetchedNow = true;
                vb::Err err;
                int notRecorded = 0;
                if (!amb::service::salvaagg(err, install().resolve("\\ambwin\\Ambrelo.agg"), list,
                                            notRecorded))
                    return false;
            }
            return true;
        }
        start();
        host.answerWhenShown(ambfa::msgConfirm, forms::MsgResult::Yes);
        for (int round = 0; round < 6; ++round)
            main().Command5.click();
        // Six rounds of five files and still 5: the counter covers the last download and does not
        // add up over the rounds.
        return program->fetchedFiles() == 5;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    const std::string bytes = readBytes(ambwin("Ambrelo.agg"));
    // 30 lines from the newer client and 5 from the older, at 82 bytes: 2870. The older one
    // downloads its files six times, so a repeat must not add a line, and a line lost when both
    // write at once would show as a shorter file.
    EXPECT_EQ(bytes.size(), 35u * 82u);
    // Steps from line to line: a torn or mixed write would move a CR LF away from offset 80 even
    // where the total size came out right.
    for (std::size_t at = 0; at + 82 <= bytes.size(); at += 82)
        EXPECT_EQ(bytes.substr(at + 80, 2), "\r\n") << at;
    std::size_t entries = 0;
    // Names are compared in lower case because the file system may keep two spellings as two
    // files; each client would then have its own record and neither would be whole.
    for (const auto& e : std::filesystem::directory_iterator(root() + "/ambwin"))
        entries += vb::lcase(e.path().filename().string()) == "ambrelo.agg" ? 1 : 0;
    EXPECT_EQ(entries, 1u);
}

// Adds a mail server on the loopback and readable mail settings, so a test that expects no message
// knows that one could have been sent.
class OlderMail : public OlderClient
{
protected:
    void SetUp() override
    {
        OlderClient::SetUp();
        AMB_NEED(ambtest::missingPythonModule("aiosmtpd", "python3-aiosmtpd"));
        mail = std::make_unique<ambtest::SmtpServer>(root() + "/posta");
        ASSERT_TRUE(mail->started());
        smtpPort = mail->port();
        mailSettings();
    }
    std::unique_ptr<ambtest::SmtpServer> mail;
};

TEST_F(OlderMail, AMessageReachesTheServiceAsTyped)
{
    start();
    main().Command2.click();
    ambfa::Messaggio& m = program->messaggio();
    ASSERT_TRUE(m.visible());
    EXPECT_TRUE(m.Text1.hasFocus());
    m.Text1.type("Stampa fatture");
    m.Text1.pressKey(13);
    EXPECT_TRUE(m.Text2.hasFocus());
    // Enter moved to the next box and left no character in the subject.
    EXPECT_EQ(m.Text1.text(), "Stampa fatture");
    // A line with a lone dot ends the message in SMTP unless the sender doubles it; the third line
    // arrives only if that was done.
    m.Text2.setText("Riga uno\r\n.\r\nRiga tre");
    m.Command2.click();
    EXPECT_EQ(host.lastMessage().text, ambfa::msgQueued);
    EXPECT_EQ(host.lastMessage().title, "Invio messaggio");
    EXPECT_FALSE(m.loaded());
    ASSERT_TRUE(mail->waitForMessages(1));
    EXPECT_EQ(mail->info(1)["subject"], "Stampa fatture");
    EXPECT_EQ(mail->info(1)["rcpt"], "assistenza@example.it");
    EXPECT_EQ(mail->info(1)["mail_from"], "info@rossi.it");
    std::string body = mail->file(1, "body");
    // Carriage returns are dropped so the comparison does not depend on how the server stores line
    // ends.
    body.erase(std::remove(body.begin(), body.end(), '\r'), body.end());
    EXPECT_EQ(body.rfind("Riga uno\n.\nRiga tre", 0), 0u) << body;
}

TEST_F(OlderMail, WithoutSettingsTheWindowsDoNotOpenAndAFailedSendIsSaid)
{
    writeText(emlPath(), {"", "Rossi Srl", "info@rossi.it"});
    // The three-line file written above makes the client ask for its settings at start; this
    // answers that message.
    host.answerNext(forms::MsgResult::Ok, ambfa::msgNoAutoConfig);
    start();
    // Unloaded without "Esci", so the settings are still missing when the two windows are asked
    // for.
    program->parametri().unload();
    main().Command2.click();
    EXPECT_EQ(host.lastMessage().text, ambfa::msgNoMailSettings);
    EXPECT_FALSE(program->messaggio().loaded());
    main().Command1.click();
    EXPECT_EQ(host.lastMessage().text, ambfa::msgNoMailSettings);
    EXPECT_FALSE(program->archivi().loaded());

    // A port where nothing listens, with settings that are valid again: the window opens now, and
    // it is the sending that fails.
    smtpPort = ambtest::closedLoopbackPort();
    mailSettings();
    start();
    main().Command2.click();
    program->messaggio().Command2.click();
    EXPECT_EQ(host.lastMessage().text.rfind("Il messaggio non è stato inviato: ", 0), 0u)
        << host.lastMessage().text;
}

TEST_F(OlderMail, TheArchivesGoAsADescriptionAndOneMessagePerVolume)
{
    // The company stands on the line after "*" and appears in the window as 001; its archives are
    // the files of company 1 written below.
    writeText(programFile("ambrelo.azi"),
              {"*", ambtest::TestInstallation::companyLine("Rossi Srl", 2024)});
    writeBytes(companyFile("ambrelo.cli", 1), "ROSSI");
    writeBytes(companyFile("ambrelo.int", 1), "Rossi Srl\r\n");
    start();
    main().Command1.click();
    ambfa::Archivi& a = program->archivi();
    ASSERT_TRUE(a.visible());
    EXPECT_FALSE(a.Combo1.visible());
    a.Command2.click();
    EXPECT_EQ(host.lastMessage().text, "Non è stato definito il motivo dell'invio degli archivi");
    // Spaces alone count as no reason, with the same message as an empty box.
    a.Text2.setText("   ");
    a.Command2.click();
    EXPECT_EQ(host.lastMessage().text, "Non è stato definito il motivo dell'invio degli archivi");
    a.Text2.setText("Non stampa");
    a.Command2.click();
    // The reason is checked before the choice of archive, so this message can appear only once the
    // reason is filled in.
    EXPECT_EQ(host.lastMessage().text, "Non è stato definito quale archivio inviare");
    a.prg[0].click();
    ASSERT_TRUE(a.Combo1.visible());
    EXPECT_EQ(items(a.Combo1),
              std::vector<std::string>{"001 " +
                                       ambtest::TestInstallation::companyLine("Rossi Srl", 2024)});
    // Sent without touching Combo1: the one company listed is the one taken.
    a.Command2.click();
    EXPECT_EQ(host.lastMessage().text, ambfa::msgQueued);
    EXPECT_FALSE(a.loaded());
    // Two messages: the description first, then the single volume, whose subject gives its number
    // and the total.
    ASSERT_TRUE(mail->waitForMessages(2));
    EXPECT_EQ(mail->info(1)["subject"], "Invio archivi per il controllo");
    EXPECT_EQ(mail->file(1, "body").rfind("Non stampa", 0), 0u);
    EXPECT_EQ(mail->info(2)["subject"], "Invio archivio 1 di 1");
    EXPECT_EQ(mail->file(2, "uu-amb1.bak"), readBytes(AMBFA_TEST_DATA "/two_files.bak"));
}

// \ambwin swapped for a link to a folder of the person's once the client has started (its own
// volumes and mail settings there by their names): the volumes are written in the \ambwin the
// client holds and mailed from there; nothing of the person's is read, written or mailed.
TEST_F(OlderMail, TheArchivesGoFromTheHeldAmbwinNeverThroughALinkPutInItsPlace)
{
    namespace fs = std::filesystem;
    writeText(programFile("ambrelo.azi"),
              {"*", ambtest::TestInstallation::companyLine("Rossi Srl", 2024)});
    writeBytes(companyFile("ambrelo.cli", 1), "ROSSI");
    writeBytes(companyFile("ambrelo.int", 1), "Rossi Srl\r\n");
    const std::string person = root() + "/casa";
    // Decoys under the very names the client uses for its first volume and its settings; a client
    // that went by path would mail the one or read the other.
    writeBytes(person + "/amb1.bak", "SEGRETO");
    writeBytes(person + "/ambrelo.eml", "SEGRETO");
    start();
    const std::string real = root() + "/ambwin.vera";
    // A rename keeps the folder itself and changes only its name, so a client holding the folder
    // open goes on working in it, while the path \ambwin now leads to the person's folder.
    fs::rename(root() + "/ambwin", real);
    fs::create_directory_symlink(person, root() + "/ambwin");
    // Watched only from here, after the decoys are written, or the test's own writes would be
    // counted.
    ambtest::WatchedFolder watched(person);
    ASSERT_TRUE(watched.watching());
    main().Command1.click();
    ambfa::Archivi& a = program->archivi();
    ASSERT_TRUE(a.visible());
    a.Text2.setText("Non stampa");
    a.prg[0].click();
    a.Command2.click();
    EXPECT_EQ(host.lastMessage().text, ambfa::msgQueued);
    ASSERT_TRUE(mail->waitForMessages(2));
    EXPECT_EQ(mail->file(2, "uu-amb1.bak"), readBytes(AMBFA_TEST_DATA "/two_files.bak"));
    EXPECT_EQ(readBytes(real + "/amb1.bak"), readBytes(AMBFA_TEST_DATA "/two_files.bak"));
    // Comes before the next check, which itself reads a file in the watched folder.
    EXPECT_EQ(watched.touched(), std::vector<std::string>{});
    EXPECT_EQ(readBytes(person + "/amb1.bak"), "SEGRETO");
    // The client goes first, then the link, then the real folder returns to its name. Removing the
    // link does not touch the folder it leads to.
    program.reset();
    fs::remove(root() + "/ambwin");
    fs::rename(real, root() + "/ambwin");
}

// While work that rewrites the company has it alone, its archives are not copied and nothing
// is sent: said, and the window stays for another try.
TEST_F(OlderMail, TheArchivesOfACompanyBeingRewrittenAreNeitherCopiedNorSent)
{
    writeText(programFile("ambrelo.azi"),
              {"*", ambtest::TestInstallation::companyLine("Rossi Srl", 2024)});
    writeBytes(companyFile("ambrelo.cli", 1), "ROSSI");
    vb::Err err;
    // Held until the end of the test; released earlier, it would let the copy below go through.
    const vb::FileLock alone = amb::archives::companyAlone(err, companyFile("ambrelo.tot", 1));
    ASSERT_TRUE(alone.locked());
    start();
    main().Command1.click();
    ambfa::Archivi& a = program->archivi();
    a.Text2.setText("Non stampa");
    a.prg[0].click();
    a.Command2.click();
    EXPECT_EQ(host.lastMessage().text,
              "Copia degli archivi non eseguita: Gli archivi della ditta 001 sono in corso di "
              "riscrittura (riordino, compattazione, azzeramento, ripristino, conversione, "
              "eliminazione o copia) su questo o su un altro computer.");
    // Not even the description is sent: the copy has to succeed before the first message leaves.
    EXPECT_EQ(mail->messageCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(root() + "/ambwin/amb1.bak"));
}

TEST_F(OlderMail, WithoutTheCompaniesListTheOptionIsCleared)
{
    std::filesystem::remove(programFile("ambrelo.azi"));
    start();
    main().Command1.click();
    ambfa::Archivi& a = program->archivi();
    a.prg[0].click();
    EXPECT_EQ(host.lastMessage().text, ambfa::msgNotInstalled);
    // The option is taken back as well as the message shown, so the window does not claim a choice
    // it has no companies for.
    EXPECT_FALSE(a.prg[0].value());
    EXPECT_FALSE(a.Combo1.visible());
}

TEST_F(OlderClient, TheEndOfWorkBringsTheMainProgramBackOnlyFor001)
{
    mailSettings();
    // Only the exact text "001" counts, not "1" or "0001", which have the same value as numbers.
    // With it an open main window is brought forward, and the program is started only if there is
    // none.
    const struct
    {
        const char* commandLine;
        std::vector<std::string> windows;
        std::vector<std::string> activated;
        bool started;
    } cases[] = {
        {"001", {"AMBRELO PER WINDOWS - Rossi Srl"}, {"AMBRELO PER WINDOWS - Rossi Srl"}, false},
        {"001", {"AMBRELO DRUMO PER WINDOWS"}, {"AMBRELO DRUMO PER WINDOWS"}, false},
        {"001", {}, {}, true},
        {"1", {}, {}, false},
        {"0001", {"AMBRELO PER WINDOWS"}, {}, false},
        {"", {}, {}, false},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(root() + "/ambrelo.args");
        // A host and a client of its own for each case, since the windows brought forward and the
        // state of quitting must not carry over; start() would reuse the shared host.
        ambtest::HeadlessHost h;
        h.setOtherWindows(c.windows);
        ambfa::Program p(h, install(), c.commandLine);
        p.setExecutablesFolder(root() + "/bin");
        ambtest::writeRecordingProgram(root() + "/bin", "ambrelo", root() + "/ambrelo.args");
        p.run();
        p.main().Command8.click();
        EXPECT_TRUE(p.app().quitting()) << c.commandLine;
        EXPECT_EQ(h.activatedWindows(), c.activated) << c.commandLine;
        // The started program writes its file in its own time, so this waits up to 50 times 0.1
        // seconds, 5 seconds in all, and only where a start is expected.
        for (int i = 0; i < 50 && c.started && !exists(root() + "/ambrelo.args"); ++i)
            ::usleep(100000);
        EXPECT_EQ(exists(root() + "/ambrelo.args"), c.started) << c.commandLine;
    }
}

} // namespace
