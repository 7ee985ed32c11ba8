#include "common/report/report.h"

#include "print_file_reader.h"
#include "report_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace reporttest {
namespace {

using amb::report::PrintFile;

class FileReport : public ReportTest
{
protected:
    std::string path() const { return amb::report::printFilePath(install()); }
    // Opens the file, writes `rows` rows of the given cells and ends the report.
    ReadFile run(int rows, int orientamento, const std::vector<std::string>& texts,
                 const std::string& titolo = "Elenco prova")
    {
        vb::Err err;
        PrintFile file(err);
        EXPECT_TRUE(file.open(path(), orientamento));
        int riga = 0;
        for (int r = 0; r < rows; ++r) {
            cells(texts);
            EXPECT_EQ(report.stamparigopdf(file, riga, titolo, orientamento), riga);
        }
        EXPECT_TRUE(report.chiudistampapdf(file, riga, titolo, orientamento));
        ReadFile read = readPrintFile(readBytes(path()));
        EXPECT_EQ(read.problem, "");
        return read;
    }
    static std::vector<const ReadRecord*> texts(const std::vector<ReadRecord>& page)
    {
        std::vector<const ReadRecord*> out;
        for (const ReadRecord& r : page)
            if (r.kind == 3)
                out.push_back(&r);
        return out;
    }
};

// The fixture was worked out by hand from the rules of the file route, with the Arial widths
// in thousandths of the size (digits 556, "." and "," 278):
// - unitacolonna = (205 - 5) / (3 + 1) = 50, so the columns are 150 and 50 mm wide;
// - row 0 at y = 27, row 1 at 31; text cells at x = 5 + 1; "1.234,5" in the amount column
//   prints 1.234,50, 3892 / 1000 x 9 pt = 12.36 mm, so the last column's x is 205 - 12 - 2;
//   the zero amount prints empty at 205 - 0 - 2; bold and italic are the text "0";
// - the frame (grid to the bottom edge) from (5, 5) to (205, 280), the title band lines at
//   19 and 25, the separator at 5 + 150, banner and page text at y = 280 (page text of
//   17678 units at 5 pt: 31 mm, x = 205 - 31 - 1), title at (6, 10), heading lines ending
//   1 mm before the right edge at y = 6, 10, 14, column titles at y = 20, the numeric one at
//   (155 + 50 - 10) - 2; then the end-of-page record.
TEST_F(FileReport, TwoRowClassicReportMatchesTheHandCheckedFile)
{
    columns({{"Descrizione", 3, 0}, {"Importo", 1, 1}});
    report.contapagine = -1;
    vb::Err err;
    PrintFile file(err);
    ASSERT_TRUE(file.open(path(), 1));
    int riga = 0;
    cells({"Vite", "1.234,5"});
    report.stamparigopdf(file, riga, "Elenco prova", 1);
    cells({"Dado", "0"});
    report.stamparigopdf(file, riga, "Elenco prova", 1);
    EXPECT_EQ(riga, 2);
    ASSERT_TRUE(report.chiudistampapdf(file, riga, "Elenco prova", 1));
    EXPECT_EQ(riga, 0);
    EXPECT_EQ(readBytes(path()), readBytes(dataFile("two_rows_classic.rto")));
}

TEST_F(FileReport, ThreePageReportReadsBackAsThreePagesOfElevenLineRecords)
{
    columns({{"Articolo", 2, 0}, {"Quantità", 1, 2}, {"Importo", 1, 1}});
    report.contapagine = -1;
    ReadFile read = run(63 * 2 + 10, 1, {"Bullone M8", "12,5", "1.000"});
    EXPECT_EQ(read.formatLine, "#FILEFORMAT=ZUL-RTO");
    ASSERT_EQ(read.pages.size(), 3u);
    EXPECT_EQ(read.pageEnds, 3);
    for (size_t p = 0; p < 3; ++p) {
        auto t = texts(read.pages[p]);
        int rowCells = 0;
        bool pageText = false;
        for (const ReadRecord* r : t) {
            if (r->text() == "Bullone M8")
                ++rowCells;
            if (r->text() == "Stampato in data 17/03/2024 - Pagina " + std::to_string(p + 1))
                pageText = true;
        }
        EXPECT_EQ(rowCells, p < 2 ? 63 : 10) << "page " << p + 1;
        EXPECT_TRUE(pageText) << "page " << p + 1;
        // Every page starts again at the first row's place.
        EXPECT_EQ(t.front()->number(3), 27);
        EXPECT_EQ(t.front()->text(), "Bullone M8");
    }
    // Accented text keeps its one byte in the file.
    EXPECT_NE(readBytes(path()).find("Quantit\xE0"), std::string::npos);
    EXPECT_EQ(report.contapagine, 3);
}

TEST_F(FileReport, RowsPerPageByLayoutOrientationAndLinesPerRow)
{
    struct Case
    {
        int layout;
        int orientamento;
        int tipotitoli;
        int rows;
    };
    const Case cases[] = {
        {0, 1, 1, 63}, {0, 2, 1, 43}, {1, 1, 1, 50}, {1, 1, 2, 31}, {1, 2, 1, 33}, {1, 2, 2, 21},
    };
    for (const Case& c : cases) {
        columns({{"A", 1, 0}}, c.tipotitoli);
        settings.tabstampa[1].modo = static_cast<int16_t>(c.layout);
        vb::Err err;
        PrintFile file(err);
        ASSERT_TRUE(file.open(path(), c.orientamento));
        int riga = 0;
        long before = 0;
        for (int r = 1; r <= c.rows; ++r) {
            before = file.records();
            cells({"x"});
            report.stamparigopdf(file, riga, "T", c.orientamento);
            if (r < c.rows) {
                EXPECT_EQ(riga, r);
            }
        }
        EXPECT_EQ(riga, 0) << c.layout << " " << c.orientamento << " " << c.tipotitoli;
        EXPECT_GT(file.records() - before, 3);  // the frame came right after the last row
        EXPECT_TRUE(file.close());
        ReadFile read = readPrintFile(readBytes(path()));
        EXPECT_EQ(read.problem, "");
        EXPECT_EQ(read.formatLine,
                  c.orientamento == 1 ? "#FILEFORMAT=ZUL-RTO" : "#FILEFORMAT=ZUL-RTO-O");
        EXPECT_EQ(read.pageEnds, 1);
    }
}

TEST_F(FileReport, NextPageStartsAtTheTopAfterTheFrame)
{
    columns({{"A", 1, 0}});
    vb::Err err;
    PrintFile file(err);
    ASSERT_TRUE(file.open(path(), 1));
    int riga = 0;
    for (int r = 0; r < 64; ++r) {
        cells({"r" + std::to_string(r)});
        report.stamparigopdf(file, riga, "T", 1);
    }
    ASSERT_TRUE(file.close());
    ReadFile read = readPrintFile(readBytes(path()));
    ASSERT_EQ(read.pages.size(), 2u);
    const ReadRecord& first = read.pages[1].front();
    EXPECT_EQ(first.text(), "r63");
    EXPECT_EQ(first.number(3), 27);
    // The 63rd row of the first page lay at 27 + 4 x 62.
    EXPECT_EQ(texts(read.pages[0])[62]->number(3), 27 + 4 * 62);
}

TEST_F(FileReport, NoRowsWritesOnlyTheFormatLine)
{
    columns({{"A", 1, 0}});
    ReadFile read = run(0, 2, {});
    EXPECT_EQ(readBytes(path()), "#FILEFORMAT=ZUL-RTO-O\r\n");
    EXPECT_TRUE(read.pages.empty());
}

TEST_F(FileReport, UnknownLayoutWritesNothingAndKeepsTheCounter)
{
    columns({{"A", 1, 0}});
    settings.tabstampa[1].modo = 2;
    vb::Err err;
    PrintFile file(err);
    ASSERT_TRUE(file.open(path(), 1));
    int riga = 5;
    cells({"x"});
    EXPECT_EQ(report.stamparigopdf(file, riga, "T", 1), 5);
    EXPECT_EQ(report.cornicepaginapdf(file, riga, "T", 1), 0);
    EXPECT_EQ(file.records(), 0);
}

TEST_F(FileReport, LandscapeUsesTheWidePage)
{
    columns({{"A", 1, 0}, {"B", 1, 1}});
    settings.tabstampa[0].modo = 0;  // no grid
    ReadFile read = run(1, 2, {"x", "5"});
    EXPECT_EQ(report.xdestra, 280);
    EXPECT_EQ(report.ybasso, 205);
    ASSERT_EQ(read.pages.size(), 1u);
    const auto& page = read.pages[0];
    // The amount of the last column ends 2 mm before the right edge of 280.
    EXPECT_EQ(page[1].text(), "5,00");
    EXPECT_LT(page[1].number(2), 280 - 2);
    EXPECT_GT(page[1].number(2), 280 - 2 - 10);
    // The frame without grid ends under the column titles, at yalto + 20.
    EXPECT_EQ(page[2].kind, 2);
    EXPECT_EQ(page[2].number(5), 25);
    EXPECT_EQ(page[2].number(4), 280);
}

TEST_F(FileReport, ClassicRuleUnderEveryRow)
{
    columns({{"A", 1, 0}});
    settings.tabstampa[1].opzione = 1;
    ReadFile read = run(2, 1, {"x"});
    const auto& page = read.pages[0];
    ASSERT_GE(page.size(), 4u);
    EXPECT_EQ(page[1].kind, 1);
    EXPECT_EQ(page[1].number(3), 31);  // y 27 + 4
    EXPECT_EQ(page[1].values[8], " 1 ");
    EXPECT_EQ(page[3].number(3), 35);
}

TEST_F(FileReport, BandedRowsAlternateColoursAndPutSecondLinesFromTheSecondHalf)
{
    std::vector<Column> cols;
    for (int i = 1; i <= 8; ++i)
        cols.push_back({"T" + std::to_string(i), 1, i == 8 ? 1 : 0});
    columns(cols, 2);
    banded(1, 1);
    for (int i = 9; i <= 16; ++i) {
        settings.tabstampa[static_cast<size_t>(i)].titolo = "S" + std::to_string(i);
        settings.tabstampa[static_cast<size_t>(i)].grassettocol = 1;
    }
    vb::Err err;
    PrintFile file(err);
    ASSERT_TRUE(file.open(path(), 1));
    int riga = 0;
    for (int r = 0; r < 2; ++r) {
        for (int i = 1; i <= 16; ++i)
            settings.tabstampa[static_cast<size_t>(i)].testo = i == 8 ? "8,5" : "c" + std::to_string(i);
        report.stamparigopdf(file, riga, "T", 1);
    }
    ASSERT_TRUE(report.chiudistampapdf(file, riga, "T", 1));
    ReadFile read = readPrintFile(readBytes(path()));
    ASSERT_EQ(read.problem, "");
    const auto& page = read.pages[0];
    // Per column: band, first line, second line; the rule after the last column.
    ASSERT_GE(page.size(), 2u * (8 * 3 + 1));
    EXPECT_EQ(page[0].kind, 2);
    EXPECT_EQ(page[0].number(7), 222);  // first row of the page: entry 2's colour
    EXPECT_EQ(page[25].kind, 2);
    EXPECT_EQ(page[25].number(7), 111);  // second row: entry 1's colour
    EXPECT_EQ(page[1].text(), "c1");
    EXPECT_EQ(page[1].number(3), 37);
    EXPECT_EQ(page[2].text(), "c9");
    EXPECT_EQ(page[2].number(3), 40);
    EXPECT_EQ(page[2].values[8], " 1 ");  // bold from entry 9
    EXPECT_EQ(page[2].font(), settings.tabstampa[5].nomefont);
    EXPECT_EQ(page[2].font().size(), 30u);
    // The last column is numeric: right-aligned at the right edge.
    EXPECT_EQ(page[22].text(), "8,50");
    EXPECT_EQ(page[22].number(2), 205);
    EXPECT_EQ(page[22].number(5), 1);
    EXPECT_EQ(page[21].number(4), 205);  // its band ends at xdestra
    EXPECT_EQ(page[24].kind, 1);
    EXPECT_EQ(page[24].number(3), 37 + 7);
    EXPECT_EQ(page[26].number(3), 37 + 8);  // second row one pitch of 8 lower
    // The frame's second title row comes from entries 9 to 16, the closing rule at 37 + 8 x 2.
    bool second = false;
    for (const ReadRecord& r : page)
        if (r.kind == 3 && r.text() == "S9" && r.number(3) == 5 + 27)
            second = true;
    EXPECT_TRUE(second);
    const ReadRecord& closing = page.back();
    EXPECT_EQ(closing.kind, 2);
    EXPECT_EQ(closing.number(3), 37 + 16);
    EXPECT_EQ(closing.number(5), 37 + 16 + 1);
}

}  // namespace
}  // namespace reporttest
