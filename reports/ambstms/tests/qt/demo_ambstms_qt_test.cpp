// The article cards on a new user's demo installation, on the Qt host: the year's cards, with
// a carry-forward start of the year before, and the goods on deposit only; each made a PDF.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "reports/ambstms/ambstms.h"
#include "reports/ambstms/program.h"

#include <QDate>
#include <QTest>

#include <string>
#include <vector>

namespace {

// Drives the cards window through real Qt widgets on the demo installation and inspects the PDFs
// with outside tools.
class DemoArticleCardsQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    // qpdf must accept the file's structure, and each text must occur in the text taken out of it;
    // on a miss that text is printed in full.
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

TEST_F(DemoArticleCardsQt, ANewUserShowsTheCardsCarriedFromADateAndTheGoodsOnDeposit)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    // Every message box is answered with yes, so printing goes on unattended.
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstms::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    // Each print appends the path of its PDF to pdfs.
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    ambstms::Ambstms& w = program.ambstms();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    // The numbers of the rows whose cell equals the text once trimmed; a cell that merely contains
    // it does not count.
    auto rowsWith = [&](const std::string& text, int col) {
        std::vector<int> out;
        for (int r = 1; r < w.righe(); ++r)
            if (vb::trim(w.elenco.textMatrix(r, col)) == text)
                out.push_back(r);
        return out;
    };
    EXPECT_EQ(w.righe(), 1) << "nothing before the first press";
    // The dates follow the clock instead of being fixed: the period runs from the first day of
    // last year to the last day of next year.
    const int year = QDate::currentDate().year();
    qthost::testing::pickFromCalendar(host, w.text1[0], QDate(year - 1, 1, 1));
    qthost::testing::pickFromCalendar(host, w.text1[1], QDate(year + 1, 12, 31));
    // The same day as the period's start, so there is no earlier stretch to carry from.
    qthost::testing::pickFromCalendar(host, w.text1[2], QDate(year - 1, 1, 1));
    click(w.bottone[4]);
    // Each card opens with one such row, so their number is the number of cards.
    const std::vector<int> cards = rowsWith("Riporto iniziale", 3);
    ASSERT_FALSE(cards.empty());
    // Each card that opens must also close.
    EXPECT_EQ(rowsWith("A riportare", 3).size(), cards.size());
    EXPECT_TRUE(rowsWith("Vendita al banco annullata", 3).empty()) << "cancelled";
    // The article's code: the print column holds what of its text fits.
    const std::string cella = vb::trim(w.elenco.textMatrix(cards[0], 0));
    // The cell holds the code, a blank and the description, so the code ends at the first blank.
    // The whole cell could be cut in print and not be found.
    const std::string articolo = cella.substr(0, cella.find(' '));
    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    expectPdf(pdfs[0], {"Schede articoli", articolo, "Riporto iniziale", "A riportare"});

    // Only the goods on deposit: fewer cards, each movement of origin 99.
    click(w.cdep);
    // The cards are computed again with the box ticked.
    click(w.bottone[4]);
    const std::vector<int> deposits = rowsWith("Riporto iniziale", 3);
    ASSERT_FALSE(deposits.empty());
    // The box can only take movements away, so it never adds a card.
    EXPECT_LE(deposits.size(), cards.size());
    // A manual load is not a deposit movement and must vanish from the cards.
    EXPECT_TRUE(rowsWith("Carico manuale", 3).empty());
    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 2u);
    expectPdf(pdfs[1], {"Schede articoli", "Riporto iniziale"});
}
