// The barcode labels on a new user's demo installation, on the Qt host: three articles chosen
// by click printed from the third position of the sheet through the host into a PDF file, the
// PDF checked, its texts placed, its page rendered and its symbols read back by a scanner
// program as the articles' codes; then the labels of the day's goods received.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/demo_data.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/records/article.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "reports/ambbar/ambbar.h"
#include "reports/ambbar/program.h"

#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Word = ambdemo::testing::PdfWord;
using ambdemo::testing::pdfWords;

constexpr double pointsPerMm = 72 / 25.4;
constexpr const char* ean8 = "96385074";

class DemoBarcodeLabelsQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    // The demo's paint gets an EAN-8 code, so that both kinds are on the sheet.
    void giveTheVarnishAnEan8()
    {
        vb::Err err;
        vb::Archive<amb::records::RecArticolo> art(err);
        ASSERT_TRUE(art.file().open(companyFile("ambrelo.art")));
        for (long n = 1; n <= 20; ++n) {
            amb::records::RecArticolo a;
            if (art.read(n, a) != vb::ReadStatus::Found)
                break;
            if (vb::trim(a.codice) == "VER-BIA-25") {
                a.codicebarre = ean8;
                ASSERT_TRUE(art.put(n, a));
                return;
            }
        }
        FAIL() << "no VER-BIA-25 in the demo";
    }
    int rowOf(ambbar::Ambbar& w, const std::string& code)
    {
        for (int r = 1; r < w.righe(); ++r)
            if (vb::trim(w.elenco.textMatrix(r, 0)) == code)
                return r;
        return -1;
    }
    // The program on the demo, every message box kept in `asked` and answered Yes.
    ambbar::Ambbar& startProgram()
    {
        qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
        program = std::make_unique<ambbar::Program>(host, install, args());
        program->start();
        return program->ambbar();
    }
    qthost::testing::TestQtHost host;
    std::vector<std::string> asked;
    std::unique_ptr<ambbar::Program> program;
};

} // namespace

TEST_F(DemoBarcodeLabelsQt, ThreeArticlesFromTheThirdPositionAreReadBackFromThePrintedSheet)
{
    AMB_NEED_TOOLS("pdftotext", "pdftoppm", "zbarimg", "qpdf");
    makeDemo();
    giveTheVarnishAnEan8();
    ambbar::Ambbar& w = startProgram();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    qthost::testing::typeText(host, w.t_inizio, "CHI");
    qthost::testing::typeText(host, w.t_fine, "VER-BIA-25");
    click(w.bottone[4]);
    // A row for each demo article whose code falls in the range, after the heading.
    const auto inRange = std::count_if(
        ambdemo::demoArticles().begin(), ambdemo::demoArticles().end(),
        [](const ambdemo::DemoArticle& a) {
            return std::string(a.codice) >= "CHI" && std::string(a.codice) <= "VER-BIA-25";
        });
    ASSERT_EQ(w.righe(), inRange + 1);
    click(w.bottone[5]); // "Nessuno"
    std::vector<std::string> chosen{"CHI-SET12", "TRAP-18V", "VER-BIA-25"};
    std::vector<std::string> expected;
    for (const std::string& code : chosen) {
        const int r = rowOf(w, code);
        ASSERT_GT(r, 0) << code;
        qthost::testing::clickCell(host, w.elenco, r, 1);
        EXPECT_EQ(vb::trim(w.elenco.textMatrix(r, 5)), "1") << code;
        const std::string barcode = vb::trim(w.elenco.textMatrix(r, 4));
        expected.push_back((barcode.size() == 13 ? "EAN-13:" : "EAN-8:") + barcode);
    }
    EXPECT_EQ(expected.back(), std::string("EAN-8:") + ean8);
    qthost::testing::typeText(host, w.Text1[1], "3");
    click(w.bottone[2]);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked, std::vector<std::string>{"Iniziare la stampa?"});
    ASSERT_EQ(host.printedJobs.size(), 1u);
    const std::string pdf = host.printedPdf();
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdf + "'").status, 0) << pdf;

    // Position 3 of the 3 x 8 sheet is column 3 of row 1: the first code at 140 + 5, 5 mm;
    // the next labels in row 2, columns 1 and 2.
    std::vector<Word> codes;
    for (const Word& word : pdfWords(pdf))
        if (std::find(chosen.begin(), chosen.end(), word.text) != chosen.end())
            codes.push_back(word);
    ASSERT_EQ(codes.size(), 3u);
    EXPECT_EQ(codes[0].text, "CHI-SET12");
    EXPECT_NEAR(codes[0].xMin, (140 + 5) * pointsPerMm, 0.2 * pointsPerMm);
    EXPECT_NEAR(codes[0].yMin, 5 * pointsPerMm, 0.2 * pointsPerMm);
    EXPECT_NEAR(codes[1].xMin, (0 + 5) * pointsPerMm, 0.2 * pointsPerMm);
    EXPECT_NEAR(codes[2].xMin, (70 + 5) * pointsPerMm, 0.2 * pointsPerMm);
    EXPECT_NEAR(codes[2].yMin, (37 + 5) * pointsPerMm, 0.2 * pointsPerMm);

    // The page at 300 dpi, read by a scanner program: every symbol, each as its code.
    const std::string png = root.string() + "/etichette";
    ASSERT_EQ(
        ambtest::runCommand("pdftoppm -r 300 -png -singlefile '" + pdf + "' '" + png + "'").status,
        0);
    std::vector<std::string> read = ambtest::runCommand("zbarimg --quiet '" + png + ".png'").lines;
    std::sort(read.begin(), read.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(read, expected);
}

TEST_F(DemoBarcodeLabelsQt, TheDaysGoodsReceivedGiveTheirQuantitiesAsCopies)
{
    AMB_NEED_TOOLS("pdftotext");
    makeDemo();
    ambbar::Ambbar& w = startProgram();
    ASSERT_NE(qthost::testing::activate(host, w), nullptr);
    click(w.carichi);
    ASSERT_EQ(w.carichi.value(), 1);
    // The demo's initial loads are dated today: one row each, the loaded stock as the copies.
    const int drill = rowOf(w, "TRAP-18V");
    ASSERT_GT(drill, 0);
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(drill, 5)), "4");
    for (int r = 1; r < w.righe(); ++r)
        EXPECT_EQ(w.elenco.textMatrix(r, 5), w.elenco.textMatrix(r, 6)) << r;
    // Only the drill's receipt: its four labels.
    click(w.bottone[5]);
    qthost::testing::typeText(host, w.Text1[0], "4");
    qthost::testing::clickCell(host, w.elenco, drill, 1);
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(drill, 5)), "4");
    click(w.bottone[2]);
    EXPECT_EQ(asked, std::vector<std::string>{"Iniziare la stampa?"});
    ASSERT_EQ(host.printedJobs.size(), 1u);
    const std::vector<Word> words = pdfWords(host.printedPdf());
    EXPECT_EQ(std::count_if(words.begin(), words.end(),
                            [](const Word& word) { return word.text == "TRAP-18V"; }),
              4);
}
