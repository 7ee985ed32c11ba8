// The mailing step of the PDF program: the PDF it has just written leaves by the route of the
// mail settings, to a loopback mail server or a recording mail program, and every failure is
// said with the place of the PDF.

#include "pdf/ambxpdf/program/program.h"

#include "common/mail/settings.h"
#include "common/mail/tests/mail_fixture.h"
#include "common/report/pdf_output.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/smtp_server.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/files.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using ambtest::SmtpServer;
using ambtest::SmtpServerOptions;

std::string fixture(const std::string& name)
{
    std::ifstream in("tests/data/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class PdfMailing : public mailtest::MailTest
{
protected:
    void SetUp() override
    {
        mailtest::MailTest::SetUp();
        AMB_NEED(ambtest::missingPythonModule("aiosmtpd", "python3-aiosmtpd"));
        host.setAutoAcknowledge(true);
        vb::Err err;
        ASSERT_TRUE(vb::makeFolders(err, install().pdfFolder()));
        oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
        // The invoice kind's e-mail text: the subject, then the body.
        writeText(companyFile("ambrelo.lxf"),
                  {"Fattura è pronta", "Gentile cliente,", ".", "in allegato la fattura."});
    }
    void TearDown() override
    {
        ::setenv("PATH", oldPath.c_str(), 1);
        mailtest::MailTest::TearDown();
    }

    void writeMailSettings(const std::string& mode, int port, const std::string& server = "127.0.0.1")
    {
        amb::mail::MailSettings s;
        s.displayName = "Azienda di prova";
        s.senderAddress = "info@azienda.it";
        s.server = server;
        s.port = std::to_string(port);
        s.sendMode = mode;
        s.userName = "mario";
        s.password = password;
        vb::Err err;
        ASSERT_TRUE(amb::mail::scriviposta(err, install(), s));
    }
    // The company's PDF settings: line 81 the copy flag, line 2 the copy address.
    void writeCopySettings(const std::string& flag, const std::string& address)
    {
        std::vector<std::string> lines(84);
        lines[80] = flag;
        lines[1] = address;
        writeText(companyFile("ambrelo.pdf"), lines);
    }

    // Converts the landscape fixture into `ambdoc.pdf` and mails it to `recipient`; `exit`: the
    // exit code the run must end with (pdfSenzaPosta when the mail cannot go).
    void convertAndMail(const std::string& recipient, int exit = 0)
    {
        writeBytes(install().resolve("c:\\ambdoc.rto"), fixture("two_pages_landscape.rto"));
        ambxpdf::Program p(host, install(),
                           "\\ambwin\\ambwin\\ambaz0.000\\ambrelo.lxf,c:\\ambdoc.rto," + pdf() +
                               "," + recipient,
                           [] { return std::vector<ambxpdf::InstalledFont>{}; });
        p.setFixedCreationDate("D:20240301120000+01'00'");
        // The mail-sender program of this build.
        p.setExecutablesFolder(AMB_TEST_BIN_DIR);
        EXPECT_EQ(p.run(), exit);
        EXPECT_FALSE(exists(install().resolve("c:\\ambdoc.rto")));
    }
    std::string pdf() const { return install().pdfFolder() + "/ambdoc.pdf"; }
    std::string failure(const std::string& cause) const
    {
        return "Invio e-mail non riuscito: " + cause + "; il PDF è stato salvato in " + pdf() + ".";
    }

    ambtest::HeadlessHost host;
    std::string password = "pw-" + std::to_string(::getpid());
    std::string oldPath;
};

TEST_F(PdfMailing, ByTheMailSenderProgramWithTheCopyToTheCompany)
{
    AMB_NEED_TOOLS("openssl");
    ASSERT_TRUE(ambtest::makeTestCertificates(root() + "/certs"));
    SmtpServerOptions o;
    o.tls = "starttls";
    o.cert = root() + "/certs/server.pem";
    o.key = root() + "/certs/server.key";
    o.user = "mario";
    o.password = password;
    SmtpServer server(root() + "/server", o);
    ASSERT_TRUE(server.started());
    writeText(root() + "/ambwin/ambmail.cfg", {"cafile=" + root() + "/certs/ca.pem"});
    ::chmod((root() + "/ambwin/ambmail.cfg").c_str(), 0600);
    writeMailSettings("2", server.port(), "localhost");
    writeCopySettings("1", " ufficio@azienda.it ");

    convertAndMail("rossi@example.com");
    EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
    ASSERT_TRUE(server.waitForMessages(2));
    auto first = server.info(1);
    EXPECT_EQ(first["rcpt"], "rossi@example.com");
    EXPECT_EQ(first["subject"], "Fattura è pronta");
    EXPECT_EQ(first["from"], "Azienda di prova <info@azienda.it>");
    const std::string body = server.file(1, "body");
    EXPECT_NE(body.find("Gentile cliente,<br>\n.<br>\nin allegato la fattura.<br>"),
              std::string::npos)
        << body;
    EXPECT_EQ(server.file(1, "att-ambdoc.pdf"), readBytes(pdf()));
    auto copy = server.info(2);
    EXPECT_EQ(copy["rcpt"], "ufficio@azienda.it");
    EXPECT_EQ(copy["subject"], "Copia messaggio inviata a rossi@example.com");
    EXPECT_EQ(server.file(2, "att-ambdoc.pdf"), readBytes(pdf()));
}

TEST_F(PdfMailing, ByTheSuitesOwnSmtpTheBodyCarriesThePdfUuencoded)
{
    SmtpServer server(root() + "/server");
    ASSERT_TRUE(server.started());
    writeMailSettings("0", server.port());
    // Copy asked for without an address: nobody to reach, no second message.
    writeCopySettings("1", "  ");
    convertAndMail("rossi@example.com");
    EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
    ASSERT_TRUE(server.waitForMessages(1));
    EXPECT_EQ(server.info(1)["subject"], "Fattura è pronta");
    EXPECT_EQ(server.info(1)["rcpt"], "rossi@example.com");
    const std::string body = server.file(1, "body");
    EXPECT_EQ(body.substr(0, body.find("\nbegin")),
              "Gentile cliente,\n.\nin allegato la fattura.\n\n");
    EXPECT_EQ(server.file(1, "uu-ambdoc.pdf"), readBytes(pdf()));
    EXPECT_EQ(server.messageCount(), 1);
}

TEST_F(PdfMailing, FailuresAreSaidWithThePlaceOfThePdf)
{
    SmtpServer rejecting(root() + "/server", SmtpServerOptions::withMode("reject-rcpt"));
    ASSERT_TRUE(rejecting.started());
    const int closed = ambtest::closedLoopbackPort();
    struct Case
    {
        const char* name;
        int port;
        std::string recipient;
        std::string cause;
    };
    const std::vector<Case> cases = {
        {"closed port", closed, "rossi@example.com",
         "il server 127.0.0.1 non accetta connessioni sulla porta " + std::to_string(closed)},
        {"550 to RCPT TO", rejecting.port(), "rossi@example.com",
         "il server ha rifiutato il destinatario: 550 5.1.1 Utente sconosciuto"},
        {"malformed address", rejecting.port(), "rossi<at>example.com",
         "Indirizzo e-mail non valido: rossi<at>example.com"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.clearMessages();
        writeMailSettings("0", c.port);
        convertAndMail(c.recipient, amb::report::pdfSenzaPosta);
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_EQ(host.lastMessage().text, failure(c.cause));
        EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Exclamation);
        EXPECT_TRUE(exists(pdf()));
        // A caller that says the mail itself keeps its report there: no box, the cause in it.
        const std::string report = amb::report::mailReportPath(install());
        writeBytes(report, "");
        host.clearMessages();
        convertAndMail(c.recipient, amb::report::pdfSenzaPosta);
        EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
        EXPECT_EQ(readBytes(report), c.cause + "\r\n");
        EXPECT_TRUE(exists(pdf()));
        std::filesystem::remove(report);
    }
}

TEST_F(PdfMailing, ByTheDesktopMailProgramOrAMessageWithoutOne)
{
    writeMailSettings("1", 25);
    const std::string recorded = root() + "/xdg-email.args";
    ambtest::writeRecordingProgram(root() + "/bin", "xdg-email", recorded);
    ::setenv("PATH", (root() + "/bin:" + oldPath).c_str(), 1);
    convertAndMail("rossi@example.com");
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(readBytes(recorded), "--utf8\n--subject\nFattura è pronta\n--body\nGentile "
                                   "cliente,\n.\nin allegato la fattura.\n\n--attach\n" +
                                       pdf() + "\nrossi@example.com\n");

    ::setenv("PATH", (root() + "/vuota").c_str(), 1);
    convertAndMail("rossi@example.com", amb::report::pdfSenzaPosta);
    EXPECT_EQ(host.lastMessage().text,
              failure("nessun programma di posta elettronica disponibile (xdg-email non è "
                      "installato)"));
}

// A customer's address that carries a whole message for the desktop's mail program (a hidden
// recipient, a local file attached): refused, and the mail program is never started.
TEST_F(PdfMailing, AnAddressCarryingAMessageIsRefusedAndTheMailProgramNotStarted)
{
    writeMailSettings("1", 25);
    const std::string recorded = root() + "/xdg-email.args";
    ambtest::writeRecordingProgram(root() + "/bin", "xdg-email", recorded);
    ::setenv("PATH", (root() + "/bin:" + oldPath).c_str(), 1);
    for (const std::string address :
         {"mailto:c@x.it?bcc=spia@evil.it", "mailto:c@x.it?attach=/etc/passwd"}) {
        SCOPED_TRACE(address);
        host.clearMessages();
        convertAndMail(address, amb::report::pdfSenzaPosta);
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_EQ(host.lastMessage().text, failure("Indirizzo e-mail non valido: " + address));
        EXPECT_TRUE(exists(pdf()));
    }
    EXPECT_FALSE(exists(recorded));
}

TEST_F(PdfMailing, AnEmptyRecipientIsNotMailed)
{
    writeMailSettings("1", 25);
    ::setenv("PATH", (root() + "/vuota").c_str(), 1);
    convertAndMail("   ");
    EXPECT_TRUE(host.messages().empty());
    EXPECT_TRUE(exists(pdf()));
}

// Mail settings or an e-mail text that are there and cannot be read would mail the document
// from nobody or without its words: the PDF is made, the file named, and nothing is mailed.
TEST_F(PdfMailing, SettingsOrATextThatCannotBeReadMailNothingAndSayTheFile)
{
    SmtpServer server(root() + "/server");
    ASSERT_TRUE(server.started());
    writeMailSettings("0", server.port());
    for (const std::string& file : {amb::mail::settingsPath(install()), companyFile("ambrelo.lxf")}) {
        SCOPED_TRACE(file);
        host.clearMessages();
        ambtest::FolderInPlace folder(file);
        convertAndMail("rossi@example.com");
        EXPECT_TRUE(ambtest::saidOnceNaming(host, file));
        EXPECT_TRUE(exists(pdf()));
        folder.restore();
    }
    EXPECT_EQ(server.messageCount(), 0);
    // Both readable again, the same run mails the document.
    host.clearMessages();
    convertAndMail("rossi@example.com");
    EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
    EXPECT_TRUE(server.waitForMessages(1));
}

} // namespace
