/*
 * Sends messages over the three routes and checks what leaves, what the outcome says and which
 * boxes appear. The fixture supplies settings, a message with an attachment and a host that
 * records message boxes. The desktop's mail program is replaced by a script found through PATH,
 * and SMTP goes to servers started by the tests. Refusals are checked by the absence of effects as
 * well as by their cause, and PATH is put back after each test.
 */
#include "common/mail/send.h"

#include "common/mail/tests/mail_fixture.h"

#include "platform/forms/application.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/smtp_server.h"
#include "platform/vb/process.h"
#include "platform/vb/strings.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

using amb::mail::Route;

// Changes PATH, which belongs to the whole process, so SetUp saves it and TearDown restores it.
// The base's SetUp and TearDown must be called too, or the password key would be looked for in the
// real user's configuration.
class MailSendTest : public mailtest::MailTest
{
protected:
    void SetUp() override
    {
        mailtest::MailTest::SetUp();
        oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
        settings.displayName = "Rossi Srl";
        settings.senderAddress = "info@rossi.it";
        settings.server = "127.0.0.1";
        // Recipient, subject, body, attachment. The attachment is given as an installation path
        // with backslashes; the file written below is the one it must lead to under the test's
        // root.
        message = {"cliente@example.it", "Fattura è pronta", "Gentile cliente,\r\nsaluti.",
                   "\\ambwin\\pdf\\ambdoc.pdf"};
        writeBytes(root() + "/ambwin/pdf/ambdoc.pdf", "%PDF-1.4 prova\n");
    }
    void TearDown() override
    {
        ::setenv("PATH", oldPath.c_str(), 1);
        mailtest::MailTest::TearDown();
    }

    // A recording `xdg-email` first on the PATH: it writes its arguments, one a line, to
    // `recorded`.
    void installRecordingMailProgram()
    {
        ambtest::writeRecordingProgram(root() + "/bin", "xdg-email", recorded());
        ::setenv("PATH", (root() + "/bin:" + oldPath).c_str(), 1);
    }
    std::string recorded() const { return root() + "/xdg-email.args"; }
    // The recorded arguments, one a line, as the script wrote them (UTF-8).
    std::vector<std::string> recordedLines() const
    {
        std::vector<std::string> lines;
        std::string all = readBytes(recorded());
        // A line counts only when its line end is there, so text after the last one is dropped. An
        // argument that itself holds a line end comes back as two entries, as the body of
        // `message` does.
        for (std::size_t start = 0, end; (end = all.find('\n', start)) != std::string::npos;
             start = end + 1)
            lines.push_back(all.substr(start, end - start));
        return lines;
    }

    // Members are built in the order declared, so the host has to stand before the application
    // that is given it.
    ambtest::HeadlessHost host;
    forms::Application app{host, "Ambrelo PDF"};
    vb::Launcher launcher{install()};
    amb::mail::MailSettings settings;
    amb::mail::Message message;
    std::string oldPath;
};

TEST_F(MailSendTest, RoutesOfTheSendModes)
{
    // The mode is read as a number: "" and "parola" count as 0 and a leading blank is skipped. It
    // is not rounded: "2.5" goes to the messaging route, where rounding would have made it 2.
    const struct
    {
        const char* mode;
        Route route, kitRoute;
    } cases[] = {
        {"0", Route::Smtp, Route::Smtp},          {"", Route::Smtp, Route::Smtp},
        {"parola", Route::Smtp, Route::Smtp},     {"1", Route::Messaging, Route::Messaging},
        {"2", Route::MailSender, Route::Messaging}, {"3", Route::Messaging, Route::Messaging},
        {" 2", Route::MailSender, Route::Messaging}, {"2.5", Route::Messaging, Route::Messaging},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(amb::mail::routeFor(c.mode), c.route) << c.mode;
        // The kit has no mail-sender route in this table: mode "2" goes to the desktop's mail
        // program there.
        EXPECT_EQ(amb::mail::kitRouteFor(c.mode), c.kitRoute) << c.mode;
    }
}

// One mailbox and nothing more: what the desktop's mail program would take for the fields of a
// message (a scheme, "?", "&", an encoded character) or a second address is no address.
TEST(MailAddress, OneMailboxIsAnAddressAndNothingElse)
{
    // Narrower than the mail standards on purpose of the table: quoted names and bracketed IP
    // addresses are refused. Letters beyond ASCII pass on both sides of the @, an underscore only
    // before it, and a domain needs no dot ("c@x").
    const struct
    {
        const char* address;
        bool valid;
    } cases[] = {
        {"rossi@example.com", true},
        {"mario.rossi+fatture@posta.example.it", true},
        {"o'neill_1@sub-dominio.example.it", true},
        {"c@x", true},
        {"andr\xc3\xa9@caff\xc3\xa8.it", true},
        {"mailto:c@x.it", false},
        {"mailto:c@x.it?bcc=spia@evil.it", false},
        {"mailto:c@x.it?attach=/etc/passwd", false},
        {"c@x.it?subject=x", false},
        {"c@x.it&bcc=spia@evil.it", false},
        {"c%40x.it@y.it", false},
        {"c@x.it,spia@evil.it", false},
        {"c@x@y.it", false},
        {"@x.it", false},
        {"c@", false},
        {".c@x.it", false},
        {"c.@x.it", false},
        {"c..d@x.it", false},
        {"c@x..it", false},
        {"c@.x.it", false},
        {"c@x.it.", false},
        {"c@-x.it", false},
        {"c@x-.it", false},
        {"c@x_y.it", false},
        {"c@[127.0.0.1]", false},
        {"c\x01@x.it", false},
        {"c@x.it\x7f", false},
        {"\"c d\"@x.it", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(amb::mail::validAddress(c.address), c.valid) << c.address;
    // The part before the @ may hold 64 bytes: 64 pass and 65 do not.
    EXPECT_FALSE(amb::mail::validAddress(std::string(65, 'a') + "@x.it"));
    EXPECT_TRUE(amb::mail::validAddress(std::string(64, 'a') + "@x.it"));
}

TEST_F(MailSendTest, MalformedAddressesAreRefusedBeforeAnythingLeaves)
{
    // Here only to leave a trace: if a refused message got as far as the desktop's program, the
    // recorded file would exist at the end.
    installRecordingMailProgram();
    amb::mail::Sender sender(app, install(), launcher);
    // The address with CR LF would add a command of its own to the SMTP dialogue, and the mailto:
    // ones would add a recipient or a file in the desktop's program. Each is tried on all three
    // routes, since the check must not depend on the way out.
    for (const std::string& bad :
         std::vector<std::string>{"", "senza-chiocciola", "a b@c.it", "a@b.it>", "<a@b.it",
                                  "a@b.it\r\nRCPT TO:<x@y.it>", "a@\tb.it",
                                  "mailto:c@x.it?bcc=spia@evil.it",
                                  "mailto:c@x.it?attach=/etc/passwd"}) {
        for (const Route route : {Route::Smtp, Route::MailSender, Route::Messaging}) {
            amb::mail::Message m = message;
            m.recipient = bad;
            const amb::mail::Outcome o = sender.send(route, settings, m);
            EXPECT_FALSE(o.sent);
            // The cause quotes the address without its outer blanks; for the empty one it is the
            // bare message.
            EXPECT_EQ(o.cause, amb::mail::msgBadAddress + vb::trim(bad));
        }
    }
    // The recipient is good again here, so the refusal can only come from the sender's address,
    // which is checked as well.
    settings.senderAddress = "mittente senza chiocciola";
    EXPECT_EQ(sender.send(Route::Smtp, settings, message).cause,
              "Indirizzo e-mail non valido: mittente senza chiocciola");
    EXPECT_FALSE(exists(recorded()));
    // Refusals come back in the outcome alone; showing them is left to the caller.
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(MailSendTest, SettingsNeverFilledAreSaidAsSuchOnTheRoutesThatNeedThem)
{
    installRecordingMailProgram();
    amb::mail::Sender sender(app, install(), launcher);
    struct Case
    {
        const char* sender;
        const char* server;
    };
    // Blanks count as empty, and either value missing is enough: the second case lacks only the
    // sender, the third only the server.
    for (const Case& c : {Case{"", ""}, Case{"  ", "127.0.0.1"}, Case{"info@rossi.it", " "}}) {
        SCOPED_TRACE(std::string(c.sender) + "|" + c.server);
        amb::mail::MailSettings empty = settings;
        empty.senderAddress = c.sender;
        empty.server = c.server;
        amb::mail::Message toSelf = message;
        // In the first two cases this makes the recipient invalid too. The settings must therefore
        // be checked before the addresses, or the cause would blame an address instead of the
        // settings.
        toSelf.recipient = c.sender; // a copy to oneself: the empty sender as its recipient
        // The messaging route is left out: it hands the message to the desktop's program and needs
        // neither sender nor server from these settings.
        for (const Route route : {Route::Smtp, Route::MailSender}) {
            const amb::mail::Outcome o = sender.send(route, empty, toSelf);
            EXPECT_FALSE(o.sent);
            EXPECT_EQ(o.cause, amb::mail::msgSettingsMissing);
        }
    }
    EXPECT_FALSE(exists(recorded()));
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(MailSendTest, TheMessagingRouteHandsTheMessageToXdgEmail)
{
    installRecordingMailProgram();
    amb::mail::Sender sender(app, install(), launcher);
    const amb::mail::Outcome o = sender.send(Route::Messaging, settings, message);
    EXPECT_TRUE(o.sent) << o.cause;
    // The body's CR LF arrives as a bare line end, hence two entries without a carriage return.
    // The attachment has become a full path of this system, and the address comes last, after the
    // options.
    EXPECT_EQ(recordedLines(),
              (std::vector<std::string>{"--utf8", "--subject", "Fattura è pronta", "--body",
                                        "Gentile cliente,", "saluti.", "--attach",
                                        root() + "/ambwin/pdf/ambdoc.pdf", "cliente@example.it"}));

    message.attachment.clear();
    ASSERT_TRUE(sender.send(Route::Messaging, settings, message).sent);
    EXPECT_EQ(recordedLines().back(), "cliente@example.it");
    // Nine entries less "--attach" and its path. The count also shows that the second run replaced
    // the record instead of adding to it.
    EXPECT_EQ(recordedLines().size(), 7u);
}

// The desktop's mail program refuses an option given an empty value: an empty subject or body is
// left out, and what is there is handed over as before.
TEST_F(MailSendTest, TheMessagingRouteLeavesOutAnEmptySubjectOrBody)
{
    installRecordingMailProgram();
    amb::mail::Sender sender(app, install(), launcher);
    message.attachment.clear();
    const struct
    {
        const char* subject;
        const char* body;
        std::vector<std::string> arguments;
    } cases[] = {
        {"", "Testo", {"--utf8", "--body", "Testo", "cliente@example.it"}},
        {"Oggetto", "", {"--utf8", "--subject", "Oggetto", "cliente@example.it"}},
        {"", "", {"--utf8", "cliente@example.it"}},
    };
    // The record is removed before each send, so a run that started nothing cannot pass on the
    // arguments of the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.subject) + "|" + c.body);
        ::unlink(recorded().c_str());
        message.subject = c.subject;
        message.body = c.body;
        const amb::mail::Outcome o = sender.send(Route::Messaging, settings, message);
        EXPECT_TRUE(o.sent) << o.cause;
        EXPECT_EQ(recordedLines(), c.arguments);
    }
}

TEST_F(MailSendTest, WithoutAMailProgramTheCauseSaysSo)
{
    ::setenv("PATH", (root() + "/vuota").c_str(), 1);
    // PATH names a folder that was never made, so no xdg-email of the computer running the test
    // can be found.
    amb::mail::Sender sender(app, install(), launcher);
    const amb::mail::Outcome o = sender.send(Route::Messaging, settings, message);
    EXPECT_FALSE(o.sent);
    EXPECT_EQ(o.cause, "nessun programma di posta elettronica disponibile (xdg-email non è "
                       "installato)");

    // A program that is found but fails is a different cause, and its exit code appears in the
    // text. The script needs nothing from the narrowed PATH: its shell is named in full and `exit`
    // is built in.
    writeBytes(root() + "/bin/xdg-email", "#!/bin/sh\nexit 3\n");
    ::chmod((root() + "/bin/xdg-email").c_str(), 0755);
    ::setenv("PATH", (root() + "/bin").c_str(), 1);
    EXPECT_EQ(sender.send(Route::Messaging, settings, message).cause,
              "il programma di posta elettronica non ha aperto il messaggio (codice 3)");
}

TEST_F(MailSendTest, TheSmtpRouteDeliversAndLogsTheReplies)
{
    AMB_NEED(ambtest::missingPythonModule("aiosmtpd", "python3-aiosmtpd"));
    ambtest::SmtpServer server(root() + "/server");
    ASSERT_TRUE(server.started());
    // The port is known only once the server runs, so it goes into the settings after the start.
    settings.port = std::to_string(server.port());
    std::vector<std::string> replies;
    amb::mail::Sender sender(app, install(), launcher);
    sender.setReplyLog([&](const std::string& r) { replies.push_back(r); });
    const amb::mail::Outcome o = sender.send(Route::Smtp, settings, message);
    ASSERT_TRUE(o.sent) << o.cause;
    // Waits until the server has stored the message; its files are read only after that. Messages
    // are numbered from 1.
    ASSERT_TRUE(server.waitForMessages(1));
    EXPECT_EQ(server.info(1)["subject"], "Fattura è pronta");
    EXPECT_EQ(server.file(1, "uu-ambdoc.pdf"), "%PDF-1.4 prova\n");
    EXPECT_FALSE(replies.empty());
    // A delivery that succeeds shows no box: the outcome is the only report.
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(MailSendTest, NoConnectionInTimeShowsTheTimeoutBox)
{
    // Takes the place of a server that never answers, so the send can end only by running out of
    // time.
    ambtest::HangingListener listener;
    ASSERT_GT(listener.port(), 0);
    settings.port = std::to_string(listener.port());
    amb::mail::Sender sender(app, install(), launcher);
    // One second for each limit keeps the test short.
    sender.setSmtpTimeouts(1, 1);
    // Queued beforehand because the box comes up inside `send`, which does not return until it is
    // answered.
    host.answerNext(forms::MsgResult::Ok);
    const amb::mail::Outcome o = sender.send(Route::Smtp, settings, message);
    EXPECT_FALSE(o.sent);
    // Asserted first, since the checks below look at the last message and need one to be there.
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text, "Impossibile inviare il messaggio: timeout del server.");
    EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Exclamation);
    EXPECT_EQ(host.lastMessage().title, "Ambrelo PDF");
}

TEST_F(MailSendTest, TheMailSenderRouteRunsTheInstalledProgram)
{
    AMB_NEED(ambtest::missingPythonModule("aiosmtpd", "python3-aiosmtpd"));
    AMB_NEED_TOOLS("openssl");
    // The mail-sender program of this build.
    const std::string bin = AMB_TEST_BIN_DIR;
    ASSERT_TRUE(ambtest::makeTestCertificates(root() + "/certs"));
    ambtest::SmtpServerOptions o;
    o.tls = "starttls";
    o.cert = root() + "/certs/server.pem";
    o.key = root() + "/certs/server.key";
    o.user = "mario";
    o.password = "pw-" + std::to_string(::getpid());
    ambtest::SmtpServer server(root() + "/server", o);
    ASSERT_TRUE(server.started());
    writeText(root() + "/ambwin/ambmail.cfg", {"cafile=" + root() + "/certs/ca.pem"});
    ::chmod((root() + "/ambwin/ambmail.cfg").c_str(), 0600);
    settings.server = "localhost";
    // Server, port and user have to be final before the settings are saved further down: the
    // stored password is sealed for these three and would not open for others.
    settings.port = std::to_string(server.port());
    settings.userName = "mario";
    settings.password = o.password;
    settings.sendMode = "2";

    vb::Launcher installed(install(), bin);
    // The order matters. In the first round no settings file has been written by this test, so the
    // password can come only from the command line; the second round writes the file and leaves
    // the password off the line. Turned round, the file would still be there and could hide a
    // password lost on the way.
    for (const bool onCommandLine : {true, false}) {
        SCOPED_TRACE(onCommandLine);
        amb::mail::Sender sender(app, install(), installed);
        sender.setPasswordOnCommandLine(onCommandLine);
        if (!onCommandLine) {
            // The program reads the password from the mail settings file.
            vb::Err err;
            ASSERT_TRUE(amb::mail::scriviposta(err, install(), settings));
        }
        const amb::mail::Outcome out = sender.send(Route::MailSender, settings, message);
        EXPECT_TRUE(out.sent) << out.cause;
    }
    ASSERT_TRUE(server.waitForMessages(2));
    // Message 2 is the one sent with the password from the file, so both its login and its content
    // are covered.
    EXPECT_EQ(server.info(2)["subject"], "Fattura è pronta");
    EXPECT_EQ(server.file(2, "att-ambdoc.pdf"), "%PDF-1.4 prova\n");

    // The folder does not exist, so the launcher finds no program. The settings are the ones that
    // have just worked, which leaves the missing program as the only cause.
    vb::Launcher nowhere(install(), root() + "/nessuna");
    amb::mail::Sender missing(app, install(), nowhere);
    EXPECT_EQ(missing.send(Route::MailSender, settings, message).cause,
              "il programma di invio della posta non è installato (errore 53)");
}

} // namespace
