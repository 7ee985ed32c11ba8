// The customers' account cards on a new user's demo installation, on the Qt host: the cards of
// the year after the fill button, a customer with a credit note and his card's totals, and the
// PDF of the cards.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "reports/ambstic/program.h"

#include <string>
#include <vector>

namespace {

class DemoAccountCardsQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoAccountCardsQt, ANewUserBuildsTheCardsOfTheYearAndMakesTheirPdf)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstic::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    program.runProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    amb::reportprogram::AccountCardsWindow& w = program.ambstic();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    EXPECT_EQ(w.righe(), 1);
    // From last year on, the previous quarters included.
    const std::string anno = vb::right(w.text1[0].text(), 4);
    w.text1[0].setText("01/01/" + std::to_string(std::stoi(anno) - 1));
    click(w.bottone[4]);
    ASSERT_GT(w.righe(), 4);
    // Every card ends with its "Totale" and "Differenza"; the credit note stands in "Debito".
    int cards = 0;
    bool nota = false;
    for (int r = 1; r < w.righe(); ++r) {
        const std::string d = vb::trim(w.elenco.textMatrix(r, 2));
        if (d == "Totale") {
            ++cards;
            EXPECT_EQ(vb::trim(w.elenco.textMatrix(r + 1, 2)), "Differenza");
        }
        nota = nota || (d.starts_with("Emessa nota credito") &&
                        !vb::trim(w.elenco.textMatrix(r, 5)).empty());
    }
    EXPECT_GE(cards, 2);
    EXPECT_TRUE(nota);

    click(w.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_NE(pdfs[0].find("schedeclienti.pdf"), std::string::npos);
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string shown = ambdemo::testing::pdfText(pdfs[0]);
    EXPECT_NE(shown.find("Schede contabili clienti"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Differenza"), std::string::npos) << shown;
}
