/*
 * Runs the real program on a headless host against local SMTP servers, and checks the exit code,
 * the status caption and what the server received. The fixture prepares the installation,
 * certificates and sender settings; command() builds a valid message that a test then alters,
 * argumentsOf() turns it into argument text and runProgram() drives the form. Several tests also
 * check the server's message count, so that a right caption alone does not pass. Settings reading,
 * the SMTP client and the page functions are also called directly where the program's own path
 * would not isolate them.
 */
#include "kits/ambmail/program.h"

#include "common/mail/password.h"
#include "common/mail/settings.h"
#include "common/mail/tests/mail_fixture.h"

#include "platform/net/authenticated_smtp.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/smtp_server.h"
#include "platform/testing/unreadable_file.h"
#include "platform/testing/watched_folder.h"

#include <atomic>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using ambtest::SmtpServer;
using ambtest::SmtpServerOptions;

// Both the login the servers accept and the user the passwords are protected for; the two must
// agree or the password does not open.
constexpr const char* testUser = "mario@rossi.it";

// A password for the test servers only, made up at run time so that none is written anywhere.
std::string testPassword()
{
    // The process id stays the same during a run, so the server's options and the command get the
    // same password from separate calls.
    return std::string("pw-") + std::to_string(::getpid());
}

class AmbMailTest : public mailtest::MailTest
{
protected:
    void SetUp() override
    {
        mailtest::MailTest::SetUp();
        AMB_NEED(ambtest::missingPythonModule("aiosmtpd", "python3-aiosmtpd"));
        AMB_NEED_TOOLS("openssl");
        certs = root() + "/certs";
        ASSERT_TRUE(ambtest::makeTestCertificates(certs));
        // The authority makes the test certificates trusted, and two seconds instead of the
        // default 30 keep the silent server's case short.
        writeSenderSettings({"cafile=" + certs + "/ca.pem", "timeout=2"});
    }

    // Replaces the whole file, the lines SetUp wrote included. The mode is set explicitly so that
    // the process's umask plays no part; it decides whether the settings count as exposed: 0600 &
    // 077 is 0, while 0644 & 077 is 044.
    void writeSenderSettings(const std::vector<std::string>& lines, mode_t mode = 0600)
    {
        const std::string path = ambmail::senderSettingsPath(install());
        writeText(path, lines);
        ::chmod(path.c_str(), mode);
    }

    SmtpServerOptions tls(const std::string& kind, bool auth = true) const
    {
        SmtpServerOptions o;
        o.tls = kind;
        o.cert = certs + "/server.pem";
        o.key = certs + "/server.key";
        if (auth) {
            o.user = testUser;
            o.password = testPassword();
        }
        return o;
    }

    // A message that would be accepted as it stands. The password is sealed for exactly this
    // server, port and user, so a test that changes one of the three must seal it again or expect
    // a refusal.
    amb::mail::MailCommand command(int port) const
    {
        amb::mail::MailCommand c;
        c.displayName = "Società Rossi";
        c.sender = "info@rossi.it";
        c.server = "localhost";
        c.userName = testUser;
        vb::Err err;
        c.password = *amb::mail::protectPassword(err, testPassword(),
                                                 {c.server, std::to_string(port), c.userName});
        c.recipient = "cliente@example.it";
        c.port = std::to_string(port);
        c.readReceipt = "0";
        c.priority = "0";
        c.subject = "Fattura è pronta";
        // Holds a CR LF, a tag and a "|", the character that parts the fields of the argument
        // text, so that a successful send also shows the body arriving whole.
        c.body = "Gentile cliente,\r\nin allegato <b>la fattura</b> | 12.";
        return c;
    }

    // The argument text of the command line (what follows the program path).
    std::string argumentsOf(const amb::mail::MailCommand& c) const
    {
        // Cuts at the first space, so the program path at the head of the line must hold none.
        const std::string line = amb::mail::comandoposta(amb::launch::readTokens(install()), c);
        return line.substr(line.find(' ') + 1);
    }

    // Runs the program; after a failure `window` looks at the window and then "Ok" is pressed
    // as the person would.
    int runProgram(const std::string& arguments,
                   const std::function<void(ambmail::FrmMain&)>& window = {})
    {
        // A new Program for each run, so that no sent_ flag, settings or refusal carries over from
        // the one before.
        program = std::make_unique<ambmail::Program>(host, install(), arguments);
        program->run();
        status = program->main().msg.caption();
        // Already quitting means the message was sent or the command line refused. Otherwise the
        // program is waiting on a failure, and only the click ends it.
        if (!program->app().quitting()) {
            if (window)
                window(program->main());
            EXPECT_TRUE(program->main().Command2.visible());
            program->main().Command2.click();
        }
        return program->app().exitCode();
    }

    std::string certs;
    ambtest::HeadlessHost host;
    // Declared after host, so it is destroyed before the host it was built on.
    std::unique_ptr<ambmail::Program> program;
    std::string status;
};

TEST_F(AmbMailTest, StartTlsSendsTheHtmlPageAndTheAttachmentAuthenticated)
{
    SmtpServer server(root() + "/server", tls("starttls"));
    ASSERT_TRUE(server.started());
    std::string pdf = "%PDF-1.4\n";
    // Since 7 is odd, i * 7 modulo 256 passes through all 256 byte values, NUL, CR and LF among
    // them (i = 37 gives 259, stored as 3). The attachment must come back byte for byte.
    for (int i = 0; i < 3000; ++i)
        pdf += static_cast<char>(i * 7);
    writeBytes(root() + "/ambwin/pdf/ambdoc.pdf", pdf);
    amb::mail::MailCommand c = command(server.port());
    // A path inside the installation, which the program resolves to the file written above under
    // root().
    c.attachment = "\\ambwin\\pdf\\ambdoc.pdf";
    c.priority = "1";
    c.readReceipt = "1";
    EXPECT_EQ(runProgram(argumentsOf(c)), 0) << status;
    ASSERT_TRUE(server.waitForMessages(1));
    auto info = server.info(1);
    EXPECT_EQ(info["rcpt"], "cliente@example.it");
    EXPECT_EQ(info["mail_from"], "info@rossi.it");
    EXPECT_EQ(info["subject"], "Fattura è pronta");
    EXPECT_EQ(info["from"], "Società Rossi <info@rossi.it>");
    EXPECT_EQ(info["x-priority"], "1");
    EXPECT_EQ(info["disposition-notification-to"], "<info@rossi.it>");
    EXPECT_EQ(server.file(1, "att-ambdoc.pdf"), pdf);
    const std::string body = server.file(1, "body");
    // The body's CR became "<br>" and its LF stayed, which gives the "<br>\n" here; the tag and
    // the bar are unchanged.
    EXPECT_NE(body.find("<font size=\"3\">Gentile cliente,<br>\nin allegato <b>la fattura</b> | "
                        "12.</font><br><br><br><HR/>"),
              std::string::npos)
        << body;
    EXPECT_NE(body.find(ambmail::defaultFooter), std::string::npos);
    // The login is for the SMTP dialogue alone: the password must not show up in the message
    // itself.
    EXPECT_EQ(server.file(1, "eml").find(testPassword()), std::string::npos);
}

// The authorities that vouch for the server come only from a settings file no other account
// can change: from one that others may write, the server's certificate of a private authority is
// not trusted and nothing is sent (the password with it).
TEST_F(AmbMailTest, AnExposedSettingsFileNamesNoAuthorityThatVouchesForTheServer)
{
    SmtpServer server(root() + "/server", tls("starttls"));
    ASSERT_TRUE(server.started());
    // 0666 & 077 is 066, so the file is exposed: its "cafile" line is skipped while "timeout"
    // still counts.
    writeSenderSettings({"cafile=" + certs + "/ca.pem", "timeout=2"}, 0666);
    EXPECT_EQ(runProgram(argumentsOf(command(server.port()))), 1);
    EXPECT_NE(status.find("certificato"), std::string::npos) << status;
    EXPECT_EQ(server.messageCount(), 0);
}

// An account that may write the shared folder renames a file of its own, open to others, over
// the sender's settings while they are read, and back again: the authorities the sender takes
// always come from the file whose mode it checked, never from the other one; a link in the
// file's place is not read at all.
TEST_F(AmbMailTest, SettingsSwappedWhileTheyAreReadGiveNoAuthorityOfAnotherAccount)
{
    const std::string path = ambmail::senderSettingsPath(install());
    const std::string own = path + ".proprio", planted = path + ".altrui";
    writeText(own, {"cafile=/proprio/ca.pem"});
    writeText(planted, {"cafile=/altrui/ca.pem"});
    ASSERT_EQ(::chmod(own.c_str(), 0600), 0);
    ASSERT_EQ(::chmod(planted.c_str(), 0666), 0);
    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        const std::string work = path + ".nuovo";
        while (!stop) {
            // rename puts one file in place of the other in a single step, so the name always
            // leads to a whole file. A fresh hard link is moved each time, which leaves both
            // source files where they are for the next round; the unlink clears the work name,
            // since link fails on one that exists.
            for (const std::string* from : {&own, &planted}) {
                ::unlink(work.c_str());
                if (::link(from->c_str(), work.c_str()) == 0)
                    ::rename(work.c_str(), path.c_str());
            }
        }
    });
    int ownRead = 0, plantedRead = 0;
    for (int i = 0; i < 4000; ++i) {
        const ambmail::SenderSettings s = ambmail::readSenderSettings(install());
        // Each comparison adds 0 or 1. A read that met the planted file gives an empty caFile,
        // because its mode makes it exposed, and counts in neither total.
        ownRead += s.caFile == "/proprio/ca.pem";
        plantedRead += s.caFile == "/altrui/ca.pem";
    }
    // The thread uses this test's local variables and keeps replacing the path, so it has to end
    // before the link is put there.
    stop = true;
    swapper.join();
    EXPECT_EQ(plantedRead, 0);
    // Without at least one read of the proper file, the zero above would prove nothing.
    EXPECT_GT(ownRead, 0);

    std::filesystem::remove(path);
    // The link leads to the 0600 file that was accepted when read directly, so only the link
    // itself can be the cause of the refusal.
    std::filesystem::create_symlink(own, path);
    const ambmail::SenderSettings linked = ambmail::readSenderSettings(install());
    EXPECT_EQ(linked.caFile, "");
    EXPECT_NE(linked.unreadable.find(path), std::string::npos) << linked.unreadable;
}

TEST_F(AmbMailTest, WithoutAPasswordOnTheCommandLineTheMailSettingsGiveIt)
{
    SmtpServer server(root() + "/server", tls("starttls"));
    ASSERT_TRUE(server.started());
    amb::mail::MailSettings s;
    s.server = "localhost";
    s.port = std::to_string(server.port());
    s.userName = testUser;
    s.password = testPassword();
    vb::Err err;
    ASSERT_TRUE(amb::mail::scriviposta(err, install(), s));
    amb::mail::MailCommand c = command(server.port());
    // An empty password with an ordinary display name sends leggicomando to the mail settings.
    // What it finds there opens because server, port and user are the same in the command and in
    // the saved settings.
    c.password.clear();
    EXPECT_EQ(runProgram(argumentsOf(c)), 0) << status;
    EXPECT_TRUE(server.waitForMessages(1));
}

// The mail settings lie in the shared folder: a share writer changes the server (line 4) or the
// port (line 5) to a server of their own, which takes any login. The password saved for the
// person's server is not given to it: nothing is sent there, and the window says why.
TEST_F(AmbMailTest, APasswordSavedForOneServerIsNotGivenToAnother)
{
    SmtpServer own(root() + "/own", tls("starttls"));
    SmtpServer other(root() + "/other", tls("starttls"));
    ASSERT_TRUE(own.started() && other.started());
    amb::mail::MailSettings s;
    s.senderAddress = "info@rossi.it";
    s.server = "localhost";
    s.port = std::to_string(own.port());
    s.sendMode = "2";
    s.userName = testUser;
    s.password = testPassword();
    vb::Err err;
    ASSERT_TRUE(amb::mail::scriviposta(err, install(), s));
    // Kept as lines counted from 0: the server is at index 3, the port at 4 and the protected
    // password at 7.
    const std::vector<std::string> saved = readText(emlPath());
    struct Case
    {
        const char* what;
        std::string server;
    };
    for (const Case& c : {Case{"another server", "127.0.0.1"}, Case{"another port", "localhost"}}) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> changed = saved;
        changed[3] = c.server;
        changed[4] = std::to_string(other.port());
        writeText(emlPath(), changed);
        // The class name is needed because the variable being declared hides the fixture's
        // function of the same name.
        amb::mail::MailCommand command = AmbMailTest::command(other.port());
        command.server = c.server;
        command.password.clear(); // the password of the settings, as the PDF program sends
        EXPECT_EQ(runProgram(argumentsOf(command)), 1);
        const std::string where =
            c.server + ", porta " + std::to_string(other.port()) + ", utente " + testUser;
        EXPECT_EQ(status,
                  "Errore: la password di posta elettronica non è stata salvata per il server " +
                      where + ": indicarla di nuovo nei parametri di posta elettronica");
        // The failed attempt leaves the stored password as it was, which lets the last part of the
        // test use it again.
        EXPECT_EQ(readText(emlPath())[7], saved[7]);
    }
    EXPECT_EQ(other.messageCount(), 0);
    // For the server it was saved for, the same line still opens.
    writeText(emlPath(), saved);
    amb::mail::MailCommand command = AmbMailTest::command(own.port());
    command.password.clear();
    EXPECT_EQ(runProgram(argumentsOf(command)), 0) << status;
    EXPECT_TRUE(own.waitForMessages(1));
}

TEST_F(AmbMailTest, FailuresShowTheirCauseAndEndWithCodeOne)
{
    // One server for each way of failing: a login to refuse, no TLS, a recipient rejected, and no
    // reply at all.
    SmtpServer starttls(root() + "/s1", tls("starttls"));
    SmtpServer plain(root() + "/s2", SmtpServerOptions{});
    SmtpServerOptions refusing = tls("starttls");
    refusing.mode = "reject-rcpt";
    SmtpServer rejecting(root() + "/s3", refusing);
    SmtpServer silent(root() + "/s4", SmtpServerOptions::withMode("silent"));
    ASSERT_TRUE(starttls.started() && plain.started() && rejecting.started() && silent.started());

    struct Case
    {
        const char* name;
        amb::mail::MailCommand command;
        std::string status;
    };
    std::vector<Case> cases;
    {
        amb::mail::MailCommand c = command(starttls.port());
        vb::Err err;
        // The wrong password is sealed correctly, so it opens in the program and the refusal comes
        // from the server's login, not from passwordRefused_.
        c.password = *amb::mail::protectPassword(err, "sbagliata", {c.server, c.port, c.userName});
        cases.push_back({"refused login", c, "Errore: nome utente o password rifiutati dal server"});
    }
    cases.push_back({"550 to RCPT", command(rejecting.port()),
                     "Errore: destinatario rifiutato dal server (550): cliente@example.it"});
    cases.push_back({"server without TLS", command(plain.port()),
                     "Errore: il server localhost:" + std::to_string(plain.port()) +
                         " non offre una connessione protetta (TLS)"});
    cases.push_back({"silent server", command(silent.port()),
                     "Errore: il server SMTP localhost:" + std::to_string(silent.port()) +
                         " non risponde"});
    {
        amb::mail::MailCommand c = command(starttls.port());
        // The line break would start a second RCPT command if it reached the dialogue.
        // validAddress stops it before any connection, and the caption repeats the address as
        // given.
        c.recipient = "cliente@example.it>\r\nRCPT TO:<altro@x.it";
        cases.push_back({"address holding CR LF and brackets", c,
                         "Errore: Indirizzo e-mail non valido: " + c.recipient});
        c.recipient = "senza-chiocciola";
        cases.push_back({"address without @", c,
                         "Errore: Indirizzo e-mail non valido: senza-chiocciola"});
    }
    {
        amb::mail::MailCommand c = command(starttls.port());
        // The caption names the attachment as the command line gave it, not the resolved path.
        c.attachment = root() + "/manca.pdf";
        cases.push_back({"missing attachment", c,
                         "Errore: impossibile leggere l'allegato " + root() + "/manca.pdf"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runProgram(argumentsOf(c.command)), 1);
        EXPECT_EQ(status, c.status);
    }
    EXPECT_EQ(starttls.messageCount() + rejecting.messageCount() + plain.messageCount(), 0);
}

// An attachment in a company folder that a share writer swapped for a link to a folder of the
// person's once the caller had checked it: the sender holds the installation's folders itself,
// so the link is not followed; nothing is read there and nothing is sent.
TEST_F(AmbMailTest, AnAttachmentBelowALinkedFolderOfTheInstallationIsNeitherReadNorSent)
{
    namespace fs = std::filesystem;
    SmtpServer server(root() + "/server", tls("starttls"));
    ASSERT_TRUE(server.started());
    const std::string folder = install().companyFolder(0);
    const std::string person = root() + "/casa/.ssh";
    fs::create_directories(person);
    // Has the same name as the attachment asked for below, so a program that followed the link
    // would find a file and send it.
    writeBytes(person + "/ambrelo.cli", "SEGRETO");
    // Moves the real company folder aside to free its name for the link.
    fs::rename(folder, folder + ".vera");
    fs::create_directory_symlink(person, folder);
    // Watching starts once the file is written, so the test's own work there is not counted.
    ambtest::WatchedFolder watched(person);
    ASSERT_TRUE(watched.watching());
    amb::mail::MailCommand c = command(server.port());
    c.attachment = "\\ambwin\\ambwin\\ambaz0.000\\ambrelo.cli";
    EXPECT_EQ(runProgram(argumentsOf(c)), 1);
    // rfind with position 0 matches only at the start, so this checks the beginning of the
    // caption.
    EXPECT_EQ(status.rfind("Errore: impossibile leggere l'allegato ", 0), 0u) << status;
    EXPECT_EQ(server.messageCount(), 0);
    // Stricter than the message count: the linked folder must not even have been touched.
    EXPECT_EQ(watched.touched(), std::vector<std::string>{});
}

TEST_F(AmbMailTest, SettingsThereButUnreadableSendNothingAndNameTheFile)
{
    SmtpServer server(root() + "/server", tls("starttls"));
    ASSERT_TRUE(server.started());
    const std::string path = ambmail::senderSettingsPath(install());
    // A folder in the file's place is an error other than a missing file. A missing file gives the
    // defaults and the mail still goes; this one fills settings_.unreadable and stops it.
    ambtest::FolderInPlace folder(path);
    EXPECT_EQ(runProgram(argumentsOf(command(server.port()))), 1);
    EXPECT_EQ(status.rfind("Errore: Operazione non riuscita sul file " + path, 0), 0u) << status;
    folder.restore();
    EXPECT_EQ(server.messageCount(), 0);
}

TEST_F(AmbMailTest, ARefusedCommandLineEndsAtOnceWithoutAWindow)
{
    // A valid line is the token and twelve fields. The first text has no bars, the second has the
    // right token but eleven fields (a to k), and the third has twelve (a to l) under a wrong
    // token.
    const std::string token = amb::launch::readTokens(install()).mail;
    for (const std::string& arguments :
         std::vector<std::string>{"senza barre", token + "|a|b|c|d|e|f|g|h|i|j|k",
                                  "XXXXXXX|a|b|c|d|e|f|g|h|i|j|k|l"}) {
        SCOPED_TRACE(arguments);
        // A host of its own for each case, so that the messages looked at below come from this run
        // alone.
        ambtest::HeadlessHost quiet;
        ambmail::Program p(quiet, install(), arguments);
        EXPECT_EQ(p.run(), 1);
        // formLoad quits before it reaches show().
        EXPECT_FALSE(p.main().visible());
        EXPECT_TRUE(quiet.messages().empty());
    }
}

TEST_F(AmbMailTest, TheRelayTakesServerAccountAndPasswordFromTheProgramsSettings)
{
    SmtpServer server(root() + "/server", tls("starttls"));
    ASSERT_TRUE(server.started());
    vb::Err err;
    // Sealed for port 25, because readSenderSettings opens it with relayPort whatever port the
    // command line gives.
    const std::string relayPassword =
        *amb::mail::protectPassword(err, testPassword(), {"localhost", "25", testUser});
    const std::vector<std::string> settings = {"relayhost=localhost", "relayaccount=" + std::string(testUser),
                                               "relaypassword=" + relayPassword,
                                               "cafile=" + certs + "/ca.pem", "footer=Piede di prova"};
    // Port 0 and the server named below are values the relay must replace; the window check fails
    // if either remains.
    amb::mail::MailCommand c = command(0);
    c.displayName = "***";
    c.server = "altro.server";
    c.password.clear();

    // The relay always uses port 25, which the test server cannot take: the window shows the
    // relay's values, and the program refuses a settings file that others could read.
    writeSenderSettings(settings, 0644);
    EXPECT_EQ(runProgram(argumentsOf(c),
                         [&](ambmail::FrmMain& f) {
                             // Host, account and footer are taken even from an exposed file, and
                             // the page is built before the exposure check, so the footer is
                             // already in the text when the refusal is shown.
                             EXPECT_EQ(f.txtFromName.text(), "Automail ZUL");
                             EXPECT_EQ(f.txtServer.text(), "localhost");
                             EXPECT_EQ(f.txtUserName.text(), testUser);
                             EXPECT_EQ(f.txtporta.text(), "25");
                             EXPECT_EQ(f.txtFrom.text(), "info@rossi.it");
                             EXPECT_EQ(f.txtPassword.passwordChar(), "*");
                             EXPECT_NE(f.txtMsg.text().find("Piede di prova"), std::string::npos);
                         }),
              1);
    EXPECT_EQ(status, "Errore: il file " + ambmail::senderSettingsPath(install()) +
                          " deve essere leggibile solo dal suo proprietario");
}

TEST_F(AmbMailTest, SmtpsFromTheFirstByte)
{
    SmtpServer server(root() + "/server", tls("implicit"));
    ASSERT_TRUE(server.started());
    // Called without the program, which turns implicitTls on only for port 465, while this server
    // listens on a port of its own.
    net::AuthenticatedMail m;
    m.server = "localhost";
    m.port = server.port();
    m.implicitTls = true;
    m.userName = testUser;
    m.password = testPassword();
    m.sender = "info@rossi.it";
    m.recipient = "cliente@example.it";
    m.message = "Subject: prova\r\nFrom: <info@rossi.it>\r\nTo: <cliente@example.it>\r\n\r\nciao\r\n";
    m.caFile = certs + "/ca.pem";
    const net::AuthenticatedResult r = net::sendAuthenticated(m);
    EXPECT_TRUE(r.sent) << r.cause;
    ASSERT_TRUE(server.waitForMessages(1));
    EXPECT_EQ(server.info(1)["subject"], "prova");

    // Under another authority the certificate is not trusted.
    ASSERT_TRUE(ambtest::makeTestCertificates(root() + "/other"));
    // Only the authority changes; server, login and message are those that were just accepted, so
    // the failure can come only from the certificate.
    m.caFile = root() + "/other/ca.pem";
    const net::AuthenticatedResult untrusted = net::sendAuthenticated(m);
    EXPECT_FALSE(untrusted.sent);
    EXPECT_EQ(untrusted.cause, "il certificato del server localhost non è valido");
}

TEST(AmbMailPage, CarriageReturnsBecomeBreaksAndTheLineFeedStays)
{
    // A CR becomes a break with or without a LF after it, "<" and "&" pass unchanged because the
    // body is taken as HTML, and an empty body stays empty.
    const struct
    {
        std::string body, text;
    } cases[] = {
        {"riga 1\r\nriga 2", "riga 1<br>\nriga 2"},
        {"uno\rdue\r0", "uno<br>due<br>0"},
        {"a < b & c", "a < b & c"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ambmail::textWithBreaks(c.body), c.text);
    const std::string page = ambmail::htmlPage("T", "F");
    // The nine characters of "<!DOCTYPE" must open the page, with nothing before them.
    EXPECT_EQ(page.substr(0, 9), "<!DOCTYPE");
    EXPECT_NE(page.find("<font size=\"3\">T</font><br><br><br><HR/><font face=\"Arial\" "
                        "size=\"1\"><font size=\"1\">F</font></BODY></HTML>"),
              std::string::npos);
}

} // namespace
