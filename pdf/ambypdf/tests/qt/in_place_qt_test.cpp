// The older PDF program in the system PDF program's place, on the Qt host: the command line a
// program of the suite starts "ambxpdf" with is run by the older PDF program. The customer list
// is made into a PDF; the goods issue program prints a delivery note with its list of goods,
// the person asks for the PDF with the box "Invia documento via e-mail" ticked, and the PDF is
// made and mailed to the customer.
#include "pdf/ambypdf/program.h"

#include "common/launch/launch.h"
#include "common/report/print_file.h"
#include "pdf/ambxpdf/writer/tests/pdf_tools.h"
#include "platform/qt/tests/test_qt_host.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/smtp_server.h"
#include "reports/ambstcc/ambstcc.h"
#include "reports/ambstcc/program.h"
#include "sales/ambbol/tests/ambbol_fixture.h"

#include <QCheckBox>

#include <memory>
#include <string>
#include <vector>

namespace {

// One start of the PDF program: its command line, the older program's exit status and the
// PDF it names.
struct OlderRun
{
    std::string line;
    int exit = -1;
    std::string pdf;
};

// The PDF program of the suite as the older one: each start is run by it on the same host,
// mailing to `port`.
amb::report::ProgramRun olderPdfProgram(forms::Host& host, const vb::Installation& install,
                                        int port, std::vector<OlderRun>& runs)
{
    return [&host, &install, port, &runs](const std::string& line) {
        OlderRun run;
        run.line = line;
        const std::string path = amb::launch::programPath("ambxpdf") + " ";
        EXPECT_EQ(line.rfind(path, 0), 0u) << line;
        ambypdf::Program older(host, install, line.substr(path.size()));
        older.setSmtpPort(port);
        older.setSmtpTimeouts(3, 3);
        run.exit = older.run();
        run.pdf = install.resolve(older.pdfPath());
        runs.push_back(run);
        return vb::ProcessStatus{};
    };
}

// The text of the PDF as pdftotext lays it out; the PDF passes qpdf's check.
std::string checkedText(const std::string& pdf)
{
    EXPECT_EQ(pdftest::run("qpdf --check " + pdftest::quote(pdf)).exitCode, 0) << pdf;
    const pdftest::ToolResult text =
        pdftest::run("pdftotext -layout " + pdftest::quote(pdf) + " -");
    EXPECT_EQ(text.exitCode, 0) << pdf;
    return text.output;
}

class InAmbxpdfsPlaceQt : public IssueProgramOn<qthost::testing::TestQtHost>
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
};

class ListInAmbxpdfsPlaceQt : public ambtest::ArchivesTest
{
protected:
    qthost::testing::TestQtHost host;
    std::unique_ptr<ambstcc::Program> program;
};

} // namespace

TEST_F(ListInAmbxpdfsPlaceQt, TheCustomerListIsMadeIntoAPdf)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    putCustomer(1, "VERDI SPA");
    putCustomer(2, "BIANCHI SRL");
    putNameIndex("ambrelo.src", 1, "BIANCHI SRL", 2);
    putNameIndex("ambrelo.src", 2, "VERDI SPA", 1);
    writeText(root() + "/ambwin/ambrelo.eml",
              {"", "Magazzino", "magazzino@example.it", "127.0.0.1"});
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambtest::startModule(program, host, install());
    std::vector<OlderRun> runs;
    program->runProgram = olderPdfProgram(host, install(), ambtest::closedLoopbackPort(), runs);
    ambstcc::Ambstcc& w = program->ambstcc();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    qthost::testing::click(host, w.bottone[1]);

    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].exit, 0);
    EXPECT_EQ(runs[0].pdf.substr(runs[0].pdf.size() - 18), "/elencoclienti.pdf");
    ASSERT_TRUE(exists(runs[0].pdf));
    const std::string text = checkedText(runs[0].pdf);
    for (const char* shown : {"Elenco clienti", "BIANCHI SRL", "VERDI SPA"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    EXPECT_LT(text.find("BIANCHI SRL"), text.find("VERDI SPA"));
    // The list program tells where the PDF is, after the PDF program has ended.
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().rfind("Il file elencoclienti.pdf è stato creato", 0), 0u)
        << asked.back();
}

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
    std::vector<OlderRun> runs;
    program->runProgram = program->startProgram =
        olderPdfProgram(host, install(), server.port(), runs);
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

    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NE(runs[0].line.find(",rossi@example.com"), std::string::npos) << runs[0].line;
    EXPECT_EQ(runs[0].exit, 0);
    const std::string pdf = runs[0].pdf;
    ASSERT_TRUE(exists(pdf)) << pdf;
    // The question, then where the PDF program wrote the file.
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(asked[asked.size() - 2],
              "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?");
    EXPECT_EQ(asked.back(), "Il file " + pdf.substr(pdf.find_last_of('/') + 1) +
                                " è stato creato all'interno della cartella " +
                                pdf.substr(0, pdf.find_last_of('/')));
    const std::string bytes = readBytes(pdf);
    EXPECT_EQ(bytes.rfind("%PDF-1.3", 0), 0u);
    const std::string text = checkedText(pdf);
    EXPECT_NE(text.find("Articolo VITE"), std::string::npos) << text;
    EXPECT_NE(text.find("ROSSI SRL"), std::string::npos) << text;

    ASSERT_TRUE(server.waitForMessages(1));
    EXPECT_EQ(server.info(1)["rcpt"], "rossi@example.com");
    EXPECT_EQ(server.info(1)["mail_from"], "bianchi@example.it");
    EXPECT_EQ(server.info(1)["subject"], "Documento di trasporto");
    EXPECT_EQ(server.file(1, "body").rfind("In allegato il DDT.", 0), 0u);
    const std::string name = pdf.substr(pdf.find_last_of('/') + 1);
    EXPECT_EQ(server.file(1, "uu-" + name), bytes);
}
