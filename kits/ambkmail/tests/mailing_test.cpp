/*
 * Drives the mailing of the kit's main window from the stored customers to what leaves the
 * program, through an SMTP port or a recording script. MailRun stores customers and a layout, and
 * putSettings() writes the settings; both come before startProgram(). Timeouts and the script are
 * set on the program's sender, so they follow startProgram() and precede run(), which confirms and
 * sends. Results are read from what was received, the marks in the list, nonRaggiunti() and the
 * last message shown.
 */
#include "kits/ambkmail/tests/ambkmail_fixture.h"

#include "common/mail/send.h"
#include "common/mail/settings.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/smtp_server.h"

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

using forms::MsgResult;

// run() answers this text with Yes; a test that still finds it as the last message knows that no
// report followed the mailing.
constexpr const char* question = "Inviare il prospetto a mezzo posta elettronica?";

class MailRun : public KitProgram
{
protected:
    void SetUp() override
    {
        // Three kinds of address: usable, blanks only, and usable once its outer blanks are cut.
        // BETA is thus the row a run has to pass over.
        putCustomers({customer("ALFA", "alfa@example.it"), customer("BETA", "   "),
                      customer("ZETA", " zeta@example.it ")});
        forms::CharFormat bold;
        bold.bold = true;
        forms::RichText letter;
        letter.append("Caro ", bold);
        letter.append("$$$003$$$,\n\tauguri da $$$007$$$.", forms::CharFormat{});
        putLayout(1, "Auguri", letter);
    }
    // Mode "0" sends over SMTP to the given port; "1" and "2" take the desktop's mail program, so
    // the tests with those pass 25 without a server behind it.
    void putSettings(int port, const std::string& mode)
    {
        amb::mail::MailSettings s;
        s.displayName = "Rossi SRL";
        s.senderAddress = "info@rossi.it";
        s.server = "127.0.0.1";
        s.port = std::to_string(port);
        s.sendMode = mode;
        vb::Err err;
        ASSERT_TRUE(amb::mail::scriviposta(err, install(), s));
    }
    // The desktop's mail program replaced by a stand-in that appends one line a call to the
    // file it gives (the shared recording stand-in keeps only the last call): its arguments
    // joined by "|", their line breaks as blanks.
    std::string recordMailProgram()
    {
        const std::string log = root() + "/xdg-email.log";
        const std::string script = root() + "/xdg-email";
        // printf repeats its format for each argument and tr blanks the line breaks, so the final
        // echo gives the only line end of a call: an argument a and a second one with a line break
        // between b and c are logged as a|b c|.
        writeBytes(script, "#!/bin/sh\nprintf '%s|' \"$@\" | tr '\\r\\n' '  ' >> '" + log +
                               "'\necho >> '" + log + "'\n");
        // EXPECT, not ASSERT: a fatal assertion returns without a value, which a function
        // returning a string cannot do.
        EXPECT_EQ(::chmod(script.c_str(), 0755), 0);
        program->sender().setMessagingProgram(script);
        return log;
    }
    void run()
    {
        form().Text1[10].setText("  Auguri di Natale ");
        // Queued before the click, because the question comes up while the click is being handled.
        host.answerNext(MsgResult::Yes, question);
        form().bottone[7].click();
    }
};

TEST_F(MailRun, EachMarkedCustomerWithAnAddressGetsThePlainLetter)
{
    AMB_NEED(ambtest::missingPythonModule("aiosmtpd", "python3-aiosmtpd"));
    ambtest::SmtpServer server(root() + "/server");
    ASSERT_TRUE(server.started());
    putSettings(server.port(), "0");
    startProgram();
    program->sender().setSmtpTimeouts(5, 5);
    run();
    // Lets both letters arrive before the server's records are read; the count below then checks
    // that there is no third.
    ASSERT_TRUE(server.waitForMessages(2));
    EXPECT_EQ(server.messageCount(), 2);
    EXPECT_EQ(server.info(1).at("rcpt"), "alfa@example.it");
    EXPECT_EQ(server.info(2).at("rcpt"), "zeta@example.it");
    EXPECT_EQ(server.info(1).at("subject"), "Auguri di Natale");
    EXPECT_NE(server.file(1, "body").find("Caro ALFA,\n\tauguri da MILANO."), std::string::npos)
        << server.file(1, "body");
    // The customer without an address loses its mark; the others keep theirs.
    EXPECT_EQ(marks(), (std::vector<std::string>{"SI", "NO", "SI"}));
    EXPECT_TRUE(form().nonRaggiunti().empty());
    EXPECT_EQ(host.lastMessage().text, question);
}

TEST_F(MailRun, WithoutSettingsNothingLeavesAndNoMarkChanges)
{
    startProgram();
    form().bottone[5].click();
    // Only BETA is marked here. A run would take its mark away for want of an address, so the SI
    // that stays shows that missing settings stop everything before the first customer.
    form().elenco.userClickCell(2, 0);
    form().bottone[7].click();
    EXPECT_EQ(host.lastMessage().text,
              "Non sono stati definiti i parametri di posta elettronica tramite l'apposita "
              "funzione prosposta dal menu 'Internet'.");
    EXPECT_EQ(marks(), (std::vector<std::string>{"NO", "SI", "NO"}));
}

TEST_F(MailRun, AnUnreachableServerIsReportedForEachRecipientAfterTheRun)
{
    // Nothing listens on this port, so each connection fails; the marks of ALFA and ZETA must
    // survive that, while BETA still loses its own for want of an address.
    putSettings(ambtest::closedLoopbackPort(), "0");
    startProgram();
    program->sender().setSmtpTimeouts(2, 1);
    run();
    EXPECT_EQ(marks(), (std::vector<std::string>{"SI", "NO", "SI"}));
    ASSERT_EQ(form().nonRaggiunti().size(), 2u);
    // rfind with position 0 tests for a prefix: the reason after the colon depends on how the
    // connection failed and is left open.
    EXPECT_EQ(form().nonRaggiunti()[0].rfind("ALFA (alfa@example.it): ", 0), 0u)
        << form().nonRaggiunti()[0];
    EXPECT_EQ(form().nonRaggiunti()[1].rfind("ZETA (zeta@example.it): ", 0), 0u);
    EXPECT_EQ(host.lastMessage().text.rfind("Il prospetto non è stato inviato a:\nALFA", 0), 0u)
        << host.lastMessage().text;
}

TEST_F(MailRun, AnotherSendModeOpensTheDesktopMailProgramForEachRecipient)
{
    putSettings(25, "2"); // the kit knows no mail-sender program: 2 is the desktop's too
    startProgram();
    const std::string log = recordMailProgram();
    run();
    std::vector<std::string> calls = readText(log);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NE(calls[0].find("alfa@example.it"), std::string::npos) << calls[0];
    EXPECT_NE(calls[0].find("Auguri di Natale"), std::string::npos);
    EXPECT_NE(calls[0].find("Caro ALFA,"), std::string::npos);
    EXPECT_NE(calls[1].find("zeta@example.it"), std::string::npos) << calls[1];
    EXPECT_EQ(calls[0].find("--attach"), std::string::npos); // no file goes with the letter
}

// A customer another desk deleted after the list was filled gets no message, and is named after
// the run.
TEST_F(MailRun, ACustomerDeletedSinceTheListGetsNoMessageAndIsNamed)
{
    putSettings(25, "2");
    startProgram();
    const std::string log = recordMailProgram();
    auto deleted = customer("ZETA", "zeta@example.it");
    deleted.eliminato = 1;
    // Record 3 is ZETA. It is rewritten after startProgram() has filled the list, so only a fresh
    // read of the customer at sending time can notice the deletion.
    putCustomer(3, deleted);
    run();
    const std::vector<std::string> calls = readText(log);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].find("alfa@example.it"), std::string::npos) << calls[0];
    EXPECT_EQ(form().nonRaggiunti(),
              std::vector<std::string>{
                  "ZETA: il cliente è stato eliminato dopo la compilazione dell'elenco"});
    EXPECT_EQ(host.lastMessage().text,
              "Il prospetto non è stato inviato a:\nZETA: il cliente è stato eliminato dopo la "
              "compilazione dell'elenco");
}

// A customer's address that carries a whole message for the desktop's mail program (a hidden
// recipient, a local file attached) is refused and named after the run; the mail program is
// started for the others only.
TEST_F(MailRun, AnAddressCarryingAMessageIsRefusedAndNamed)
{
    putCustomers({customer("ALFA", "alfa@example.it"),
                  customer("BETA", "mailto:c@x.it?bcc=spia@evil.it"),
                  customer("ZETA", "mailto:c@x.it?attach=/etc/passwd")});
    putSettings(25, "1");
    startProgram();
    const std::string log = recordMailProgram();
    run();
    const std::vector<std::string> calls = readText(log);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].find("alfa@example.it"), std::string::npos) << calls[0];
    EXPECT_EQ(form().nonRaggiunti(),
              (std::vector<std::string>{
                  "BETA (mailto:c@x.it?bcc=spia@evil.it): Indirizzo e-mail non valido: "
                  "mailto:c@x.it?bcc=spia@evil.it",
                  "ZETA (mailto:c@x.it?attach=/etc/passwd): Indirizzo e-mail non valido: "
                  "mailto:c@x.it?attach=/etc/passwd"}));
}

} // namespace
