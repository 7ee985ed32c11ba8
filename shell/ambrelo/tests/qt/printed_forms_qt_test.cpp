// The printouts of the grid and register windows, sent to PDF as the Qt host prints them and
// read back with the poppler tools: where the words and the pixels land on the page.
#include "common/layouts/grid_file.h"
#include "platform/forms/forms.h"
#include "platform/qt/print_module.h"
#include "platform/qt/tests/qt_app.h"
#include "platform/qt/tests/test_queue.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/outside_tools.h"
#include "shell/ambrelo/tests/saved_listing.h"
#include "shell/grids/zullyy.h"
#include "shell/grids/zulnum.h"
#include "shell/layouts/zullay.h"
#include "shell/tables/main_window.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

namespace {

struct Word
{
    std::string text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0; // points
};

// The whole standard output of a command.
std::string run(const std::string& command)
{
    std::string out;
    for (const std::string& line : ambtest::runCommand(command).lines)
        out += line + "\n";
    return out;
}

std::vector<Word> wordsOf(const std::string& pdf)
{
    const std::string html = run("pdftotext -bbox '" + pdf + "' -");
    const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<Word> out;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator();
         ++it)
        out.push_back({(*it)[5], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                       std::stod((*it)[4])});
    return out;
}

const Word* find(const std::vector<Word>& words, const std::string& text, size_t nth = 0)
{
    for (const Word& w : words)
        if (w.text == text && nth-- == 0)
            return &w;
    return nullptr;
}

constexpr double pointsPerTwip = 1.0 / 20;
constexpr double pointsPerMm = 72 / 25.4;

class PrintedFormsQt : public ambtest::InstallationTest
{
protected:
    PrintedFormsQt()
    {
        qthost::testing::application();
        app.start();
        host.setAutoAcknowledge(true);
    }
    std::string toPdf(const std::string& name)
    {
        EXPECT_FALSE(host.printJobs().empty());
        const std::string pdf = root() + "/" + name + ".pdf";
        std::string error;
        const qthost::PrintModule* printing = qthost::printModule(error);
        EXPECT_NE(printing, nullptr) << error;
        if (printing) {
            EXPECT_TRUE(
                printing->printJob(host.printJobs().back(), QString::fromStdString(pdf), nullptr));
        }
        return pdf;
    }
    ambtest::HeadlessHost host;
    forms::Application app{host};
    amb::tables::StandaloneMainWindow main{app, install()};
};

TEST_F(PrintedFormsQt, NumberedPagesCarryTheirLabelAtTheTopRight)
{
    AMB_NEED_TOOLS("pdftotext");
    writeText(companyFile("ambrelo.int"), {"ROSSI SRL", "", "", "", "", "", "", "", "RSSMRA80"});
    const auto made = app.make<amb::grids::Zulnum>(main);
    amb::grids::Zulnum& w = *made;
    w.show();
    w.Text1[0].setText("Giornale");
    w.Text1[1].setText("1");
    w.Text1[2].setText("2");
    host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
    w.bottone[1].click();
    ASSERT_EQ(host.printJobs().size(), 1u);
    const forms::PrintJob job = host.printJobs().back();
    const std::string pdf = toPdf("registro");
    const std::vector<Word> words = wordsOf(pdf);
    const Word* heading = find(words, "Giornale");
    ASSERT_NE(heading, nullptr);
    EXPECT_NEAR(heading->xMin, 200 * pointsPerTwip, 1.0);
    // The label starts where the model placed it, so that its end falls 50 twips before the
    // paper width less 1000.
    const auto* label = std::get_if<forms::TextOp>(&job.pages[0].ops[1]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Pagina 1");
    const Word* pagina = find(words, "Pagina");
    ASSERT_NE(pagina, nullptr);
    EXPECT_NEAR(pagina->xMin, label->x * pointsPerTwip, 1.0);
    // Two pages, each with its label at the top.
    const std::string html = run("pdftotext -bbox '" + pdf + "' -");
    size_t pages = 0;
    for (size_t at = html.find("<page "); at != std::string::npos; at = html.find("<page ", at + 1))
        ++pages;
    EXPECT_EQ(pages, 2u);
    ASSERT_NE(find(words, "2"), nullptr);
    EXPECT_NEAR(find(words, "2")->yMin, pagina->yMin, 0.5);
    const Word* one = find(words, "1");
    ASSERT_NE(one, nullptr);
    EXPECT_NEAR(one->xMax, (job.pageWidth - 1050) * pointsPerTwip, 3.0);
    // The same register on a printer's queue, in two copies, lies as in its PDF.
    if (qthost::testing::useTestQueue())
        qthost::testing::expectQueuePrintsAs(job, 2, QString::fromStdString(pdf));
}

TEST_F(PrintedFormsQt, TheTestPrintPutsCaptionsAtTheirMillimetresAndLeavesGreyBlank)
{
    AMB_NEED_TOOLS("pdftotext", "pdftoppm");
    // A picture of 20 x 10 pixels: red with a light grey right half.
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 0));
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x)
            picture.setPixelColor(x, y, QColor(192, 192, 192));
    const std::string logo = root() + "/logo.bmp";
    ASSERT_TRUE(picture.save(QString::fromStdString(logo), "BMP"));
    amb::layouts::Grid g;
    g.append({3, 40, 50, 0, 0, 0, 12, 0, 0}, "Totale", "Arial");
    g.append({3, 120, 200, 0, 0, 0, 12, 1, 0}, "Firma", "Arial");
    g.append({4, 100, 100, 0, 0, 0, 0, 0, 0}, logo);
    vb::Err err;
    ASSERT_TRUE(amb::layouts::writeGrid(err, companyFile("ambrelo.lkf"), g,
                                        amb::layouts::NumberForm::Window));
    const auto made = app.make<amb::grids::Zullyy>(main);
    amb::grids::Zullyy& w = *made;
    w.open(1);
    host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
    w.bottone[3].click();
    const std::string pdf = toPdf("griglia");
    const std::vector<Word> words = wordsOf(pdf);
    const Word* totale = find(words, "Totale");
    const Word* firma = find(words, "Firma");
    ASSERT_NE(totale, nullptr);
    ASSERT_NE(firma, nullptr);
    EXPECT_NEAR(totale->xMin, 40 * pointsPerMm, 1.5);
    EXPECT_NEAR(firma->xMin, 120 * pointsPerMm, 1.5);
    EXPECT_GT(firma->yMin, totale->yMin + 140 * pointsPerMm);

    // At 72 dpi a point is a pixel: the picture's corner lies at 100 mm of 56.6868 twips.
    run("pdftoppm -r 72 -png -singlefile '" + pdf + "' '" + root() + "/griglia'");
    QImage page(QString::fromStdString(root() + "/griglia.png"));
    ASSERT_FALSE(page.isNull());
    const double corner = 100 * 56.6868 * pointsPerTwip; // 283.4 points
    const int c = static_cast<int>(corner);
    // 20 pixels of 15 twips are 15 points: red in the left half, blank in the grey half.
    const QColor red = page.pixelColor(c + 3, c + 3);
    EXPECT_GT(red.red(), 200);
    EXPECT_LT(red.green(), 80);
    EXPECT_EQ(page.pixelColor(c + 12, c + 3), QColor(255, 255, 255));
    EXPECT_EQ(page.pixelColor(c - 3, c + 3), QColor(255, 255, 255));
}

TEST_F(PrintedFormsQt, TheLayoutSamplePutsEachFieldNumberAtItsMillimetres)
{
    AMB_NEED_TOOLS("pdftotext");
    amb::layouts::Layout l = amb::layouts::defaultLayout(84, 9);
    l.record(18)[amb::layouts::layoutval::position] = "110055";
    l.record(33)[amb::layouts::layoutval::position] = "005095";
    l.record(85)[amb::layouts::layoutval::position] = "128";
    l.record(88)[amb::layouts::layoutval::position] = "030/030";
    vb::Err err;
    ASSERT_TRUE(amb::layouts::writeLayout(err, companyFile("ambrelo.lyf"), l));
    const auto made = app.make<amb::layouts::Zullay>(main);
    amb::layouts::Zullay& w = *made;
    w.open(1);
    host.answerNext(forms::MsgResult::Yes, "Iniziare la stampa?");
    w.bottone[5].click();
    const std::vector<Word> words = wordsOf(toPdf("esempio"));
    const Word* customer = find(words, "18");
    const Word* number = find(words, "33");
    const Word* column = find(words, "2"); // the rows area's second column
    ASSERT_NE(customer, nullptr);
    ASSERT_NE(number, nullptr);
    ASSERT_NE(column, nullptr);
    EXPECT_NEAR(customer->xMin, 110 * pointsPerMm, 1.5);
    EXPECT_NEAR(number->xMin, 5 * pointsPerMm, 1.5);
    EXPECT_NEAR(column->xMin, 32 * pointsPerMm, 1.5);
    EXPECT_GT(number->yMin, customer->yMin + 35 * pointsPerMm);
    EXPECT_GT(column->yMin, number->yMin + 30 * pointsPerMm);
}

TEST_F(PrintedFormsQt, AListingWithSavedMarginsLeavesThemBlankOnTheA4Page)
{
    AMB_NEED_TOOLS("pdftotext", "pdftoppm");
    writeText(companyFile("ambrelo.int"), {"ROSSI SRL", "VIA ROMA 1", "MILANO"});
    // Grid kind 2: the frame runs down to the bottom edge.
    const forms::PrintJob job = shelltest::printSavedListing(host, app, main, 2);
    ASSERT_EQ(job.pages.size(), 1u);
    const std::string pdf = toPdf("tabulato");
    const std::string html = run("pdftotext -bbox '" + pdf + "' -");
    std::smatch size;
    ASSERT_TRUE(std::regex_search(html, size,
                                  std::regex(R"re(<page width="([0-9.]+)" height="([0-9.]+)")re")));
    EXPECT_NEAR(std::stod(size[1]), 11906 * pointsPerTwip, 0.5); // A4
    EXPECT_NEAR(std::stod(size[2]), 16838 * pointsPerTwip, 0.5);
    const std::vector<Word> words = wordsOf(pdf);
    // The title and the first column's heading start 50 twips inside the left edge of 357.
    const Word* title = find(words, "Elenco");
    const Word* heading = find(words, "Data");
    const Word* first = find(words, "Riga");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(heading, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(title->xMin, (shelltest::a4Left + 50) * pointsPerTwip, 1.0);
    EXPECT_NEAR(heading->xMin, (shelltest::a4Left + 50) * pointsPerTwip, 1.0);
    // The first row 1300 twips below the top edge of 505; the page text ends at the right
    // edge of 11310, under the frame's bottom edge of 15996.
    EXPECT_NEAR(first->yMin, (shelltest::a4Top + 1300) * pointsPerTwip, 1.5);
    const Word* pagina = find(words, "Pagina");
    ASSERT_NE(pagina, nullptr);
    const Word* number = nullptr;
    for (const Word& w : words)
        if (w.yMin == pagina->yMin && w.xMin > pagina->xMax)
            number = &w;
    ASSERT_NE(number, nullptr);
    EXPECT_NEAR(number->xMax, shelltest::a4Right * pointsPerTwip, 3.0);
    EXPECT_GT(pagina->yMin, shelltest::a4Bottom * pointsPerTwip);

    // The frame's lines, at 144 dpi (two pixels a point): the first ink from each side of the
    // page, along a row through the body and a column that no column line crosses.
    run("pdftoppm -r 144 -gray -png -singlefile '" + pdf + "' '" + root() + "/tabulato'");
    QImage page(QString::fromStdString(root() + "/tabulato.png"));
    ASSERT_FALSE(page.isNull());
    auto ink = [&page](int x, int y) { return qGray(page.pixel(x, y)) < 250; };
    const int row = 1000;   // 500 points down: below the rows, inside the frame
    const int column = 600; // 300 points across: between the column lines
    int left = 0;
    while (left < page.width() && !ink(left, row))
        ++left;
    int right = page.width() - 1;
    while (right > 0 && !ink(right, row))
        --right;
    int top = 0;
    while (top < page.height() && !ink(column, top))
        ++top;
    int bottom = row;
    while (bottom < page.height() && !ink(column, bottom))
        ++bottom;
    const double pixelsPerTwip = 2 * pointsPerTwip;
    EXPECT_NEAR(left, shelltest::a4Left * pixelsPerTwip, 1.0);     // 35.7
    EXPECT_NEAR(right, shelltest::a4Right * pixelsPerTwip, 1.0);   // 1131
    EXPECT_NEAR(top, shelltest::a4Top * pixelsPerTwip, 1.0);       // 50.5
    EXPECT_NEAR(bottom, shelltest::a4Bottom * pixelsPerTwip, 1.0); // 1599.6
}

} // namespace
