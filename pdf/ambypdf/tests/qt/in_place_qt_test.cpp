// The older PDF program in the system PDF program's place, on the Qt host: the goods issue
// program prints a delivery note with its list of goods, the person asks for the PDF with the
// box "Invia documento via e-mail" ticked, and the command line the program starts is run by
// the older PDF program, which makes the PDF and mails it to the customer.
#include "pdf/ambypdf/program.h"

#include "common/launch/launch.h"
#include "common/report/print_file.h"
#include "pdf/ambxpdf/writer/tests/pdf_tools.h"
#include "platform/qt/tests/test_qt_host.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/smtp_server.h"
#include "sales/ambbol/tests/ambbol_fixture.h"

#include <QCheckBox>

#include <string>
#include <vector>

namespace {

class InAmbxpdfsPlaceQt : public IssueProgramOn<qthost::testing::TestQtHost>
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
};

} // namespace

TEST_F(InAmbxpdfsPlaceQt, ADeliveryNoteIsMadeIntoAPdfAndMailedToTheCustomer)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    AMB_NEED(ambtest::missingPythonModule("aiosmtpd", "python3-aiosmtpd"));
    ambtest::SmtpServer server(root() + "/posta");
    ASSERT_TRUE(server.started());
    writeText(root() + "/ambwin/ambrelo.eml",
              {"", "Magazzino Bianchi", "bianchi@example.it", "127.0.0.1"});
    // The company's mail text for delivery notes: subject, then the body.
    writeText(companyFile("ambrelo.lxb", 0), {"Documento di trasporto", "In allegato il DDT."});
    putCustomer(1, "ROSSI SRL", [](amb::records::RecCliente& c) { c.email = "rossi@example.com"; });
    putArticle(1, "VITE", 5);
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked,
                                 [](const std::string& t) { return t != "Stampa altra copia?"; });
    startProgram("1");
    // The older PDF program started as the issue program starts its PDF program.
    std::vector<std::string> started;
    int pdfExit = -1;
    std::string pdf;
    program->startProgram = [&](const std::string& line) {
        started.push_back(line);
        const std::string path = amb::launch::programPath("ambxpdf") + " ";
        EXPECT_EQ(line.rfind(path, 0), 0u) << line;
        ambypdf::Program older(host, install(), line.substr(path.size()));
        older.setSmtpPort(server.port());
        older.setSmtpTimeouts(3, 3);
        pdfExit = older.run();
        pdf = install().resolve(older.pdfPath());
        return vb::ProcessStatus{};
    };
    ASSERT_NE(qthost::testing::activate(host, start()), nullptr);
    click(start().bottone[ambbol::bottoneContinua]);
    ASSERT_NE(qthost::testing::activate(host, rows()), nullptr);
    enterRow(0, "vi", "3");
    auto* mail = qobject_cast<QCheckBox*>(host.widget(rows().postael));
    ASSERT_NE(mail, nullptr);
    if (!mail->isChecked())
        click(rows().postael);
    ASSERT_TRUE(mail->isChecked());
    click(rows().comando[amb::docedit::righeConferma]);

    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find(",rossi@example.com"), std::string::npos) << started[0];
    EXPECT_EQ(pdfExit, 0);
    EXPECT_EQ(asked.back(),
              "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?");
    ASSERT_TRUE(exists(pdf)) << pdf;
    const std::string bytes = readBytes(pdf);
    EXPECT_EQ(bytes.rfind("%PDF-1.3", 0), 0u);
    const pdftest::ToolResult text =
        pdftest::run("pdftotext -layout " + pdftest::quote(pdf) + " -");
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_NE(text.output.find("Articolo VITE"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("ROSSI SRL"), std::string::npos) << text.output;
    EXPECT_EQ(pdftest::run("qpdf --check " + pdftest::quote(pdf)).exitCode, 0);

    ASSERT_TRUE(server.waitForMessages(1));
    EXPECT_EQ(server.info(1)["rcpt"], "rossi@example.com");
    EXPECT_EQ(server.info(1)["mail_from"], "bianchi@example.it");
    EXPECT_EQ(server.info(1)["subject"], "Documento di trasporto");
    EXPECT_EQ(server.file(1, "body").rfind("In allegato il DDT.", 0), 0u);
    const std::string name = pdf.substr(pdf.find_last_of('/') + 1);
    EXPECT_EQ(server.file(1, "uu-" + name), bytes);
}
