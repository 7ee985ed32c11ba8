#include "common/report/report.h"

#include "report_fixture.h"

#include "platform/forms/text_metrics.h"
#include "platform/testing/headless_host.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace reporttest {
namespace {

// The headless host's printer: A4 portrait, 11906 x 16838 twips. With the default margins
// xsinistra = 357, xdestra = 11310, yalto = 505, ybasso = 15996.
class PrinterReport : public ReportTest
{
protected:
    // Prints `rows` rows of the cells and ends the document; returns the printed job.
    const forms::PrintJob& run(int rows, const std::vector<std::string>& texts)
    {
        int riga = 0;
        for (int r = 0; r < rows; ++r) {
            cells(texts);
            EXPECT_EQ(report.stamparigo(printer, riga, "Elenco"), riga);
        }
        report.chiudistampa(printer, riga, "Elenco");
        EXPECT_EQ(riga, 0);
        EXPECT_EQ(host.printJobs().size(), 1u);
        return host.printJobs().back();
    }
    static std::vector<forms::TextOp> texts(const forms::PrintPage& page, const std::string& t)
    {
        std::vector<forms::TextOp> out;
        for (const forms::PrintOp& op : page.ops)
            if (const auto* text = std::get_if<forms::TextOp>(&op); text && text->text == t)
                out.push_back(*text);
        return out;
    }
    static std::vector<forms::BoxOp> boxes(const forms::PrintPage& page)
    {
        std::vector<forms::BoxOp> out;
        for (const forms::PrintOp& op : page.ops)
            if (const auto* box = std::get_if<forms::BoxOp>(&op))
                out.push_back(*box);
        return out;
    }

    ambtest::HeadlessHost host;
    forms::Printer printer{host};
};

// The line of a printer page's foot: the first line position from 1 whose top, yalto + 1300 +
// i x row height, lies below ybasso - 400 = 15596; none up to 999 gives 0.
TEST_F(PrinterReport, TheFootLineIsTheFirstPositionBelowTheBottomLessFourHundredTwips)
{
    const std::pair<int16_t, int> cases[] = {{240, 58}, {300, 46}, {13791, 2}, {13792, 1}, {0, 0}};
    for (const auto& [height, line] : cases) {
        settings.tabstampa[0].opzione = height;
        EXPECT_EQ(report.calcolafondopagina(printer), line) << height;
    }
    EXPECT_EQ(report.ybasso, 15996);
}

TEST_F(PrinterReport, ClassicRowsFillEachPageDownToTheBottomMarginThenGetTheirFrame)
{
    columns({{"Articolo", 3, 0}, {"Importo", 1, 1}});
    report.contapagine = -1;
    // A row's text ends one Arial 9 line below its top; a page ends once that lies below
    // ybasso - (240 + 100).
    double lineHeight = forms::lineHeightPoints(forms::Font{"Arial", 9}) * 20;
    int perPage = 0;
    while (505 + 1300 + 240 * perPage + lineHeight <= 15996 - 340)
        ++perPage;
    ++perPage; // the row that passed the limit is still on the page
    const forms::PrintJob& job = run(perPage + 5, {"Vite", "1.234,5"});
    ASSERT_EQ(job.pages.size(), 2u);
    auto first = texts(job.pages[0], "Vite");
    ASSERT_EQ(first.size(), static_cast<size_t>(perPage));
    EXPECT_EQ(texts(job.pages[1], "Vite").size(), 5u);
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].y, 505 + 1300 + 240.0 * static_cast<double>(i));
        EXPECT_EQ(first[i].x, 357 + 50);
    }
    // The amount ends 50 twips before the right side of its column (the right edge).
    auto amounts = texts(job.pages[1], "1.234,50");
    ASSERT_EQ(amounts.size(), 5u);
    double width = forms::textWidthPoints(amounts[0].font, "1.234,50") * 20;
    EXPECT_NEAR(amounts[0].x + width, 11310 - 50, 1e-6);
    EXPECT_EQ(amounts[0].y, 505 + 1300);
    // Each page holds its rows first and its frame after them, page numbers in order.
    EXPECT_TRUE(std::holds_alternative<forms::TextOp>(job.pages[0].ops.front()));
    EXPECT_EQ(texts(job.pages[0], "Stampato in data 17/03/2024 - Pagina 1").size(), 1u);
    EXPECT_EQ(texts(job.pages[1], "Stampato in data 17/03/2024 - Pagina 2").size(), 1u);
    EXPECT_EQ(texts(job.pages[1], "Elenco").size(), 1u);
    EXPECT_EQ(texts(job.pages[1], "MILANO").size(), 1u);
}

TEST_F(PrinterReport, ClassicBandsOnTheSecondFourthSixthRowUnlessWhite)
{
    columns({{"A", 1, 0}});
    settings.tabstampa[0].colsfondo = 12345;
    const forms::PrintJob& job = run(6, {"x"});
    auto bands = boxes(job.pages[0]);
    // Three bands on the rows with an odd counter; the frame's title band is an outline box.
    std::vector<forms::BoxOp> filled;
    for (const auto& b : bands)
        if (b.filled)
            filled.push_back(b);
    ASSERT_EQ(filled.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        double y = 505 + 1300 + 240.0 * static_cast<double>(2 * i + 1);
        EXPECT_EQ(filled[i].fillColor, 12345u);
        EXPECT_DOUBLE_EQ(filled[i].y1, y - 24);
        EXPECT_DOUBLE_EQ(filled[i].y2, y + 204);
        EXPECT_EQ(filled[i].x1, 357);
        EXPECT_EQ(filled[i].x2, 11310);
    }

    settings.tabstampa[0].colsfondo = 16777215;
    ambtest::HeadlessHost other;
    forms::Printer second{other};
    int riga = 0;
    for (int r = 0; r < 6; ++r) {
        cells({"x"});
        report.stamparigo(second, riga, "T");
    }
    report.chiudistampa(second, riga, "T");
    ASSERT_EQ(other.printJobs().size(), 1u);
    for (const auto& b : boxes(other.printJobs()[0].pages[0]))
        EXPECT_FALSE(b.filled);
}

TEST_F(PrinterReport, ClassicFrameGridFooterAndHeading)
{
    columns({{"A", 1, 0}, {"B", 1, 0}});
    settings.tabstampa[0].modo = 1; // grid down to the last row
    settings.tabstampa[5].colfont = 255;
    report.contapagine = -1;
    const forms::PrintJob& job = run(3, {"a", "b"});
    const forms::PrintPage& page = job.pages[0];
    // Bottom of the grid: yalto + 1000 + 240 x (3 + 1).
    const double b = 505 + 1000 + 240 * 4;
    std::vector<forms::LineOp> lines;
    for (const forms::PrintOp& op : page.ops)
        if (const auto* l = std::get_if<forms::LineOp>(&op))
            lines.push_back(*l);
    ASSERT_EQ(lines.size(), 5u); // four sides and one separator
    EXPECT_EQ(lines[2].y1, b);
    EXPECT_EQ(lines[2].color, 255u);
    EXPECT_DOUBLE_EQ(lines[4].x1, 357 + (11310 - 357) / 2.0);
    EXPECT_EQ(lines[4].y2, b);
    auto banner = texts(page, report.banner);
    ASSERT_EQ(banner.size(), 1u);
    EXPECT_EQ(banner[0].y, b + 40);
    EXPECT_EQ(banner[0].font.size, 5);
    auto pageText = texts(page, "Stampato in data 17/03/2024 - Pagina 1");
    ASSERT_EQ(pageText.size(), 1u);
    double width = forms::textWidthPoints(pageText[0].font, pageText[0].text) * 20;
    EXPECT_NEAR(pageText[0].x + width, 11310, 1e-6);
    auto title = texts(page, "Elenco");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0].x, 357 + 50);
    EXPECT_EQ(title[0].y, 505 + 250);
    EXPECT_EQ(title[0].font.size, 14);
    auto city = texts(page, "MILANO");
    ASSERT_EQ(city.size(), 1u);
    EXPECT_EQ(city[0].y, 505 + 600 - 100);
    EXPECT_NEAR(city[0].x + forms::textWidthPoints(city[0].font, "MILANO") * 20, 11310 - 50, 1e-6);
}

TEST_F(PrinterReport, BandedRowsAndFrame)
{
    columns({{"Cliente", 1, 0}, {"Importo", 1, 1}}, 2);
    banded(1, 0);
    settings.tabstampa[4].formato = 1; // the second line has its own kind
    settings.tabstampa[4].titolo = "Euro";
    report.contapagine = -1;
    int riga = 0;
    for (int r = 0; r < 2; ++r) {
        cells({"Rossi", "10", "Milano", "2"});
        settings.tabstampa[1].grassettocol = 1;
        report.stamparigo(printer, riga, "Clienti");
    }
    report.chiudistampa(printer, riga, "Clienti");
    ASSERT_EQ(host.printJobs().size(), 1u);
    const forms::PrintPage& page = host.printJobs()[0].pages[0];
    auto rossi = texts(page, "Rossi");
    ASSERT_EQ(rossi.size(), 2u);
    EXPECT_EQ(rossi[0].y, 505 + 1630 + 20);
    EXPECT_EQ(rossi[1].y, 505 + 1630 + 450 + 20);
    EXPECT_TRUE(rossi[0].font.bold);
    auto second = texts(page, "2,00");
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].y, 505 + 1630 + 220);
    EXPECT_FALSE(second[0].font.bold);
    auto filled = boxes(page);
    // Row bands: counter 0 in entry 2's colour, counter 1 in entry 1's; the first column's
    // band leaves a gap of 30, the last none.
    ASSERT_GE(filled.size(), 4u);
    EXPECT_EQ(filled[0].fillColor, 222u);
    EXPECT_EQ(filled[0].y2 - filled[0].y1, 420);
    EXPECT_DOUBLE_EQ(filled[0].x2, 357 + (11310 - 357) / 2.0 - 30);
    EXPECT_EQ(filled[1].x2, 11310);
    EXPECT_EQ(filled[2].fillColor, 111u);
    // Frame: the closing rule where the third row would begin.
    EXPECT_EQ(filled.back().y1, 505 + 1630 + 450 * 2);
    EXPECT_EQ(filled.back().fillColor, 11184810u);
    EXPECT_EQ(texts(page, "Azienda/Studio").size(), 1u);
    EXPECT_EQ(texts(page, "Euro").size(), 1u);
    EXPECT_EQ(texts(page, "Euro")[0].y, 505 + 1400);
    EXPECT_EQ(texts(page, "Stampato in data 17/03/2024 - Pagina 1")[0].font.size, 7);
}

TEST_F(PrinterReport, UnknownLayoutDrawsNothing)
{
    columns({{"A", 1, 0}});
    settings.tabstampa[1].modo = 3;
    int riga = 2;
    cells({"x"});
    EXPECT_EQ(report.stamparigo(printer, riga, "T"), 2);
    EXPECT_EQ(report.cornicepagina(printer, riga, "T"), 0);
    EXPECT_TRUE(printer.pages().empty());
}

} // namespace
} // namespace reporttest
