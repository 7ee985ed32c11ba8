// The sales analysis on a new user's demo installation, on the Qt host: the year's sales to
// customers one by one and grouped by article, each made a PDF.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "reports/ambstcm/program.h"

#include <QTest>

#include <string>
#include <vector>

namespace {

// Runs the program on the demo's archives and checks the finished PDFs with outside tools: qpdf
// for a sound file, the text taken from it for the expected words.
class DemoSalesAnalysisQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    void expectPdf(const std::string& pdf, const std::vector<std::string>& texts)
    {
        EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdf + "'").status, 0) << pdf;
        const std::string shown = ambdemo::testing::pdfText(pdf);
        for (const std::string& t : texts)
            EXPECT_NE(shown.find(t), std::string::npos) << t << "\n" << shown;
    }
    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoSalesAnalysisQt, ANewUserSeesTheYearsSalesOneByOneAndGroupedAndMakesTheirPdfs)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    // Answers yes to the message boxes, so that none is left waiting for a user during the test.
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstcm::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    // Set before the first print click; the path of each PDF made is then added to pdfs.
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    amb::partysales::PartySales& w = program.ambstcm();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    // Gives the first row whose trimmed cell equals the text, or -1. The callers assert that the
    // row is above 1 before they use it, which also rules out -1.
    auto find = [&](const std::string& text, int col) {
        for (int r = 1; r < w.righe(); ++r)
            if (vb::trim(w.elenco.textMatrix(r, col)) == text)
                return r;
        return -1;
    };
    auto anyDate = [&] {
        for (int r = 1; r < w.righe(); ++r)
            if (!vb::trim(w.elenco.textMatrix(r, 1)).empty())
                return true;
        return false;
    };
    // The demo's deliveries are the year's sales; the cancelled counter sale is not.
    const int totale = find("Totale", 2);
    ASSERT_GT(totale, 1);
    EXPECT_TRUE(anyDate());
    const std::string cliente = vb::trim(w.elenco.textMatrix(1, 0));
    ASSERT_FALSE(cliente.empty());
    const std::string importo = vb::trim(w.elenco.textMatrix(totale, 5));
    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    expectPdf(pdfs[0], {"Analisi vendite a clienti", cliente, "Totale", importo});

    // The click on the box selects the grouped view, and the button then computes the list again.
    click(w.raggr);
    click(w.bottone[4]);
    EXPECT_FALSE(anyDate()) << "the grouped view has no dates";
    const int raggruppato = find("Totale", 2);
    ASSERT_GT(raggruppato, 1);
    // Grouping changes the rows but must leave the customer's total as it was in the detailed
    // view.
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(find("Totale", 2), 5)), importo);
    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 2u);
    expectPdf(pdfs[1], {"Analisi vendite a clienti", cliente, "Totale", importo});
}
