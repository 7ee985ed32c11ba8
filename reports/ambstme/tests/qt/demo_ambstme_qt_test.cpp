// The article labels on a new user's demo installation, on the Qt host: two articles' labels
// as many as their stock, from position 5 of the sheet, printed through the host into a PDF
// file and read back with pdftotext.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "platform/testing/outside_tools.h"
#include "platform/vb/strings.h"
#include "reports/ambstme/ambstme.h"
#include "reports/ambstme/program.h"

#include <QTest>

#include <string>
#include <vector>

namespace {

using Word = ambdemo::testing::PdfWord;
using ambdemo::testing::pdfWords;

constexpr double pointsPerMm = 72 / 25.4;

class DemoArticleLabelsQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoArticleLabelsQt, ANewUserPrintsTheLabelsOfTheStockFromTheFifthPosition)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambstme::Program program(host, install, args());
    program.start();
    ambstme::Ambstme& w = program.ambstme();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    qthost::testing::typeText(host, w.t_inizio, "T");
    qthost::testing::typeText(host, w.t_fine, "VAL-MIN");
    click(w.bottone[4]);
    ASSERT_EQ(w.righe(), 3);
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(1, 0)), "TRAP-18V");
    click(w.bottone[1]);
    const int trapani = static_cast<int>(vb::val(w.elenco.textMatrix(1, 5)));
    EXPECT_GT(trapani, 0);
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(1, 5)), vb::trim(w.elenco.textMatrix(1, 6)));
    qthost::testing::typeText(host, w.Text1[1], "5");
    click(w.traccia);
    click(w.bottone[2]);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), "Iniziare la stampa?");
    ASSERT_EQ(host.printedJobs.size(), 1u);
    const std::string pdf = host.printedPdf();
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdf + "'").status, 0) << pdf;
    std::vector<Word> codes;
    for (const Word& word : pdfWords(pdf))
        if (word.text == "TRAP-18V")
            codes.push_back(word);
    ASSERT_EQ(codes.size(), static_cast<size_t>(trapani));
    // Position 5 of a 3 x 8 sheet: column 2 of row 2, the code 5 mm across and 10 mm down.
    EXPECT_NEAR(codes[0].xMin, (70 + 5) * pointsPerMm, 1.5);
    EXPECT_NEAR(codes[0].yMin, (37 + 10) * pointsPerMm, 3.0);
    EXPECT_NEAR(codes[1].xMin, (140 + 5) * pointsPerMm, 1.5);
}
