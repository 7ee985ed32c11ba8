// The older PDF program on the Qt host: the PDF made and mailed while its window lists the
// server's replies; and a print file it cannot convert, said in a box the person closes.
#include "pdf/ambypdf/ambypdf_window.h"
#include "pdf/ambypdf/program.h"

#include "common/mail/tests/mail_fixture.h"
#include "platform/qt/tests/test_qt_host.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/smtp_server.h"

namespace {

class OlderPdfProgramQt : public mailtest::MailTest
{
protected:
    void SetUp() override
    {
        mailtest::MailTest::SetUp();
        writeBytes(emlPath(), "conto\r\nAzienda di prova\r\ninfo@azienda.it\r\n127.0.0.1\r\n");
    }
    void writePrintFile(const std::string& header)
    {
        writeBytes(install().resolve("c:\\ambdoc.rto"),
                   header + "\r\n3\r\n 20 \r\n 20 \r\n 0 \r\n 0 \r\n 10 \r\n 0 \r\nElenco\r\n"
                            "Arial\r\n 0 \r\n 0 \r\n");
    }

    qthost::testing::TestQtHost host;
};

TEST_F(OlderPdfProgramQt, PdfIsMadeAndMailedWhileTheWindowListsTheReplies)
{
    AMB_NEED(ambtest::missingPythonModule("aiosmtpd", "python3-aiosmtpd"));
    ambtest::SmtpServer server(root() + "/server");
    ASSERT_TRUE(server.started());
    writePrintFile("#FILEFORMAT=ZUL-RTO");
    const std::string pdf = root() + "/elenco.pdf";
    ambypdf::Program program(host, install(), "***,c:\\ambdoc.rto," + pdf + ",rossi@example.com");
    program.setSmtpPort(server.port());
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    EXPECT_EQ(program.run(), 0);
    EXPECT_TRUE(asked.empty());
    ASSERT_TRUE(server.waitForMessages(1));
    EXPECT_EQ(server.file(1, "uu-elenco.pdf"), readBytes(pdf));
    // The replies went into the window's list as they came: the greeting first, the answer
    // to QUIT last.
    const std::vector<std::string>& replies = program.serverReplies();
    ASSERT_GE(replies.size(), 6u);
    EXPECT_EQ(replies.front().substr(0, 3), "220");
    EXPECT_EQ(replies.back().substr(0, 3), "221");
}

TEST_F(OlderPdfProgramQt, LandscapePrintFileIsSaidInABox)
{
    writePrintFile("#FILEFORMAT=ZUL-RTO-O");
    const std::string pdf = root() + "/elenco.pdf";
    ambypdf::Program program(host, install(), "***,c:\\ambdoc.rto," + pdf + ",***");
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    EXPECT_EQ(program.run(), 1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("non è una stampa verticale"), std::string::npos) << asked[0];
    EXPECT_FALSE(exists(pdf));
}

} // namespace
