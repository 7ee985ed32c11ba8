// The certificates side of the withholding program on a new user's demo installation, on the Qt
// host: the template editor with a field inserted and stored; the certificates of the default
// period with a supplier marked "NO", printed from the template and listed on the printer and
// as a PDF; the detail cards of a name range with and without `scd`; the withholding list of
// the received invoices with `rac`, printed and as a PDF.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/ambnote/rtf_file.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "shell/ambdemo/demo_data.h"
#include "tax/ambkracc/ambkracc.h"
#include "tax/ambkracc/ambkracc_c.h"
#include "tax/ambkracc/ambkracc_e.h"
#include "tax/ambkracc/ambkracc_x.h"
#include "tax/ambkracc/ambnote.h"
#include "tax/ambkracc/program.h"
#include "tax/ambkracc/tests/qt/grid_rows.h"

#include <QCheckBox>
#include <QTest>

#include <string>
#include <vector>

namespace {

class DemoCertificatesQt : public ambdemo::testing::DemoTest
{
protected:
    void SetUp() override
    {
        // Made in June: the certificates of the year count the withholding paid from 1
        // February, which the demo's payments, made days before its day, reach only once it is
        // made after January.
        DemoTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(makeDemoOn(vb::Date::fromDmy(15, 6, 2026)));
        qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
        program = std::make_unique<ambkracc::Program>(host, install, args());
        program->start();
        ASSERT_NE(qthost::testing::activate(host, program->ambkracc()), nullptr);
        program->runProgram = ambdemo::testing::pdfConverter(host, install, made);
    }
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    static int rowOf(forms::FlexGrid& g, int col, const std::string& text)
    {
        return ambkracc::testing::rowOf(g, col, text);
    }
    // The PDF made last passes qpdf and reads as text.
    std::string lastPdf()
    {
        EXPECT_FALSE(made.empty());
        if (made.empty())
            return {};
        EXPECT_EQ(ambtest::runCommand("qpdf --check '" + made.back() + "'").status, 0);
        return ambdemo::testing::pdfText(made.back());
    }
    void tick(forms::CheckBox& box)
    {
        auto* w = qobject_cast<QCheckBox*>(host.widget(box));
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2));
    }

    qthost::testing::TestQtHost host;
    std::vector<std::string> asked;
    std::vector<std::string> made;
    std::unique_ptr<ambkracc::Program> program;
};

constexpr const char* studio = "STUDIO INFORMATICO BERGAMASCO";
constexpr const char* trasporti = "TRASPORTI ROSSI & C. SNC";

} // namespace

TEST_F(DemoCertificatesQt, TheTemplateIsEditedAndTheCertificatesPrintedAndListed)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    ambkracc::Ambkracc& main = program->ambkracc();
    // The demo's template, a field added at its end, stored.
    click(main.bottone[ambkracc::bottoneProspetto]);
    ambkracc::Ambnote& editor = program->ambnote();
    ASSERT_NE(qthost::testing::activate(host, editor), nullptr);
    EXPECT_NE(editor.testo.text().find("$$$003$$$"), std::string::npos);
    editor.testo.userSelect(editor.testo.document().length(), 0);
    editor.Combo2.userSelect(16); // 017 Partita iva
    click(editor.bottone[ambkracc::prospettoMemorizza]);
    EXPECT_FALSE(editor.visible());
    vb::Err err;
    const std::string stored =
        vb::readFile(err, install.companyFile(0, amb::ambnote::prospettoCertificati));
    EXPECT_NE(stored.find(" $$$017$$$ "), std::string::npos);

    // The certificates of the default period: the two suppliers paid in it.
    click(main.bottone[ambkracc::bottoneCertificazioni]);
    ambkracc::AmbkraccC& c = program->ambkraccC();
    ASSERT_NE(qthost::testing::activate(host, c), nullptr);
    const int s = rowOf(c.elenco, 1, studio);
    const int t = rowOf(c.elenco, 1, trasporti);
    ASSERT_GT(s, 0);
    ASSERT_GT(t, 0);
    EXPECT_EQ(c.elenco.textMatrix(s, 5), "120,00");
    EXPECT_EQ(c.elenco.textMatrix(t, 5), "80,00");
    EXPECT_EQ(c.numerorighe, 3) << "P/27 is not paid yet";
    qthost::testing::clickCell(host, c.elenco, t, 1);
    EXPECT_EQ(c.elenco.textMatrix(t, ambkracc::colonnaStampa), "NO");

    // The certificates on the printer: one job, the studio's, merged.
    host.printedJobs.clear();
    click(c.bottone[ambkracc::certificatiCertificazioni]);
    ASSERT_EQ(host.printedJobs.size(), 1u);
    const std::string paper = ambdemo::testing::pdfText(host.printedPdf());
    EXPECT_NE(paper.find(studio), std::string::npos) << paper;
    EXPECT_NE(paper.find("04653210288"), std::string::npos) << paper;
    EXPECT_EQ(paper.find("$$$"), std::string::npos) << paper;
    // As a company fills its template: the withholding agent with its tax codes, the year of
    // the payments, the tribute code, and no empty line of a destination the payee lacks.
    const ambdemo::DemoCompany& agent = ambdemo::demoCompany();
    const std::string year = std::to_string(vb::today(install).year());
    for (const std::string& shown :
         {std::string(agent.denominazione), "Codice fiscale " + std::string(agent.codiceFiscale),
          "nell'anno " + year, std::string("Codice tributo 1040"), std::string("ritenute 120,00")})
        EXPECT_NE(paper.find(shown), std::string::npos) << shown << "\n" << paper;
    EXPECT_EQ(paper.find("Destinazione"), std::string::npos) << paper;

    // The list printed and as a PDF: the marked row only.
    click(c.bottone[ambkracc::certificatiStampa]);
    EXPECT_NE(ambdemo::testing::pdfText(host.printedPdf()).find("Lista certificazioni"),
              std::string::npos);
    asked.clear();
    click(c.bottone[ambkracc::certificatiPdf]);
    const std::string text = lastPdf();
    for (const char* shown : {"Lista certificazioni", "Num.fatture", "STUDIO INFORMATICO", "732,00",
                              "120,00"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    EXPECT_EQ(text.find("TRASPORTI"), std::string::npos) << text;
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().rfind("Il file prospetto.pdf è stato creato all'interno", 0), 0u)
        << asked.back();
}

TEST_F(DemoCertificatesQt, TheDetailCardsOfANameRangeWithAndWithoutScd)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    click(program->ambkracc().bottone[ambkracc::bottoneDettaglio]);
    ambkracc::AmbkraccX& x = program->ambkraccX();
    ASSERT_NE(qthost::testing::activate(host, x), nullptr);
    const int s = rowOf(x.elenco, 0, studio);
    ASSERT_GT(s, 0);
    EXPECT_GT(rowOf(x.elenco, 0, trasporti), 0);
    EXPECT_GT(rowOf(x.elenco, 1, "P/27"), 0);
    qthost::testing::typeText(host, x.t_inizio, "studio");
    qthost::testing::typeText(host, x.t_fine, "studio z");
    click(x.bottone[ambkracc::elencoElabora]);
    EXPECT_EQ(rowOf(x.elenco, 0, trasporti), 0);
    EXPECT_GT(rowOf(x.elenco, 1, "P/27"), 0);
    EXPECT_GT(rowOf(x.elenco, 1, "P/12"), 0);
    const int rowsAll = x.numerorighe;
    // Only what falls due in a period that holds no instalment: the grand total alone.
    x.text1[0].setText("01/01/1990");
    x.text1[1].setText("31/12/1990");
    tick(x.scd);
    EXPECT_EQ(x.numerorighe, 2);
    EXPECT_EQ(vb::trim(x.elenco.textMatrix(1, 0)), "Totale complessivo");
    tick(x.scd);
    EXPECT_EQ(x.numerorighe, rowsAll);
    click(x.bottone[ambkracc::elencoPdf]);
    const std::string text = lastPdf();
    for (const char* shown : {"Dettaglio ritenute d'acconto", "Versata il", "P/27", "Totale complessivo"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
}

TEST_F(DemoCertificatesQt, TheWithholdingListOfReceivedInvoicesWithRacPrintedAndAsPdf)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    click(program->ambkracc().bottone[ambkracc::bottoneElenco]);
    ambkracc::AmbkraccE& e = program->ambkraccE();
    ASSERT_NE(qthost::testing::activate(host, e), nullptr);
    EXPECT_GT(rowOf(e.elenco, 0, "P/12"), 0);
    EXPECT_GT(rowOf(e.elenco, 0, "P/27"), 0);
    tick(e.rac);
    EXPECT_EQ(rowOf(e.elenco, 0, "P/12"), 0) << "paid";
    EXPECT_GT(rowOf(e.elenco, 0, "P/27"), 0);
    click(e.bottone[ambkracc::elencoStampa]);
    EXPECT_NE(ambdemo::testing::pdfText(host.printedPdf()).find("P/27"), std::string::npos);
    click(e.bottone[ambkracc::elencoPdf]);
    const std::string text = lastPdf();
    for (const char* shown : {"Elenco ritenute d'acconto", "Rit.acconto", "P/27", "Totale"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    EXPECT_EQ(text.find("P/12"), std::string::npos) << text;
}
