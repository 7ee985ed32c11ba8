// The customers' invoice cards on a new user's demo installation, on the Qt host: the cards of
// the year after "Aggiorna lista", the credit note counted negative, and their PDF.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "reports/ambstcs/program.h"

#include <string>
#include <vector>

namespace {

// The Qt host belongs to the fixture and so outlives the program and window that the test body
// uses.
class DemoInvoiceCardsQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoInvoiceCardsQt, ANewUserBuildsTheInvoiceCardsOfTheYearAndMakesTheirPdf)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstcs::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    // Replaces the program's way of starting the PDF program, so it has to be set before button 1
    // is clicked.
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    amb::reportprogram::InvoiceCardsWindow& w = program.ambstcs();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    // No dates are entered first: the period the window opens with must already cover the demo's
    // invoices.
    click(w.bottone[4]);
    ASSERT_GT(w.righe(), 3);
    int cards = 0;
    bool negative = false;
    // Each card closes with one "Totale" row, so counting those rows counts the cards. The amount
    // cell is tested untrimmed, so a minus sign is recognised only as its very first character.
    for (int r = 1; r < w.righe(); ++r) {
        if (vb::trim(w.elenco.textMatrix(r, 3)) == "Totale")
            ++cards;
        negative = negative || w.elenco.textMatrix(r, 4).starts_with("-");
    }
    // Two cards at least show that the list moves on from one customer to the next.
    EXPECT_GE(cards, 2);
    EXPECT_TRUE(negative); // the demo's credit note

    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_NE(pdfs[0].find("schedeclienti.pdf"), std::string::npos);
    // qpdf checks the file's structure and returns 0 when it finds nothing wrong; the text is
    // checked separately below.
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string shown = ambdemo::testing::pdfText(pdfs[0]);
    EXPECT_NE(shown.find("Schede clienti"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Totale"), std::string::npos) << shown;
}
