/*
 * Compares the two outputs of a printed document page: the text operations captured by a headless
 * printer, and the records in the print file read back from disk. Layout records give the fields
 * their place and style, grid records give lines, boxes, captions and pictures, and both go
 * through the fixture's page. Reading the records ends the page and closes the file, so a test
 * does it once, after its last placement. The printed texts can be read at any time. Positions are
 * in millimetres in the file and in twips on the printer.
 */
#include "common/report/document_page.h"

#include "print_file_reader.h"

#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

namespace reporttest {
namespace {

using namespace amb::report;
using amb::layouts::Grid;
using amb::layouts::Layout;
using amb::layouts::LayoutRecord;

// An inch is 1440 twips and 25.4 mm, so one millimetre is about 56.69 twips.
constexpr double twipsPerMm = 1440.0 / 25.4;

// `position` packs X in its first three digits and Y in the next three: "012045" is X 12, Y 45.
// Tests on the rows area and the grid switch use the same string as a plain number.
LayoutRecord field(std::string position, std::string size = "9", std::string bold = "0",
                   std::string italic = "0", std::string colour = "0")
{
    return {std::move(position), std::move(size), "Arial", std::move(bold), std::move(italic),
            std::move(colour)};
}

class DocumentPageTest : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test places fields on a
        // file that did not open.
        ASSERT_TRUE(file.open(printFilePath(install()), 1));
    }
    // The records of the only page, after closing the file.
    std::vector<ReadRecord> records()
    {
        // The page is ended and the file closed before the read, so the comparison is made on the
        // finished file.
        page.endPage();
        EXPECT_TRUE(file.close());
        ReadFile read = readPrintFile(readBytes(printFilePath(install())));
        EXPECT_EQ(read.problem, "");
        // With no page in the file the result is an empty list, which lets a test check that
        // nothing was recorded.
        return read.pages.empty() ? std::vector<ReadRecord>{} : read.pages[0];
    }
    std::vector<forms::TextOp> texts() const
    {
        // Texts of all pages in print order; lines, boxes and pictures are left out, so an index
        // here need not match an index in records().
        std::vector<forms::TextOp> out;
        for (const forms::PrintPage& p : printer.pages())
            for (const forms::PrintOp& op : p.ops)
                if (const auto* t = std::get_if<forms::TextOp>(&op))
                    out.push_back(*t);
        return out;
    }

    // The order of declaration matters: the printer is built on the host, the file on `err`, and
    // the page on both printer and file.
    ambtest::HeadlessHost host;
    forms::Printer printer{host};
    vb::Err err;
    PrintFile file{err};
    DocumentPage page{printer, file, install()};
};

TEST_F(DocumentPageTest, AFieldIsPlacedOnlyWhenBothItsCoordinatesAreAboveZero)
{
    struct Case { const char* position; bool placed; int x; int y; };
    // The coordinates are expected even for fields that are not placed: letters read as 0, so
    // "abc045" gives X 0 and Y 45 and stays off the page. Only the first and the last case are
    // placed.
    const Case cases[] = {
        {"012045", true, 12, 45}, {"000000", false, 0, 0}, {"012000", false, 12, 0},
        {"000045", false, 0, 45}, {"abc045", false, 0, 45}, {"150297", true, 150, 297},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(positionX(field(c.position)), c.x) << c.position;
        EXPECT_EQ(positionY(field(c.position)), c.y) << c.position;
        // The blanks round the text must be gone in the record, which is compared with the bare
        // "012045".
        page.place(field(c.position), std::string("  ") + c.position + " ", Align::Left);
    }
    const std::vector<ReadRecord> recs = records();
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0].text(), "012045");
    EXPECT_EQ(recs[0].number(2), 12);
    EXPECT_EQ(recs[0].number(3), 45);
    EXPECT_EQ(recs[1].text(), "150297");
    ASSERT_EQ(texts().size(), 2u);
    // 12 mm is about 680.3 twips and 45 mm about 2551.2.
    EXPECT_NEAR(texts()[0].x, 12 * twipsPerMm, 0.01);
    EXPECT_NEAR(texts()[0].y, 45 * twipsPerMm, 0.01);
}

TEST_F(DocumentPageTest, ARightAlignedTextEndsAtItsXOnPaperAndInTheFile)
{
    page.place(field("150045"), "1.234.567,89", Align::Right);
    page.place(field("150049"), "", Align::Right);
    const std::vector<forms::TextOp> ops = texts();
    const std::vector<ReadRecord> recs = records();
    ASSERT_EQ(recs.size(), 2u);
    // Only the first text must reach the printer; the empty one is required in the file alone.
    ASSERT_GE(ops.size(), 1u);
    const double x1 = recs[0].number(2);
    EXPECT_LT(x1, 140);
    EXPECT_GT(x1, 125);
    EXPECT_NEAR(ops[0].x / twipsPerMm, x1, 1e-6);
    // textWidth measures in the current scale and font, so both are set to those of the record
    // first. Start plus width must then give the 150 of the field.
    printer.setScaleMode(forms::ScaleMode::Millimeters);
    printer.setFont(ops[0].font);
    EXPECT_NEAR(x1 + printer.textWidth("1.234.567,89"), 150, 1e-6);
    // An empty text is still recorded, ending (and starting) at X.
    EXPECT_EQ(recs[1].text(), "");
    EXPECT_EQ(recs[1].number(2), 150);
}

TEST_F(DocumentPageTest, FontStyleAndColourReachThePrinterAndTheRecord)
{
    struct Case { LayoutRecord rec; bool bold; int boldRecord; forms::Color colour; double size; };
    // Printer and record may differ on bold: "x" prints bold but is recorded as 0, while "1" gives
    // 1 in both. A size stops at a comma, so "8,5" becomes 8, and "10.5" with a point stays 10.5.
    const Case cases[] = {
        {field("010010", "9", "1"), true, 1, 0, 9},
        {field("010014", "9", "x"), true, 0, 0, 9},
        {field("010018", "9", "0", "0", "255"), false, 0, 255, 9},
        {field("010022", "8,5"), false, 0, 0, 8},
        {field("010026", "10.5", "0", "1"), false, 0, 0, 10.5},
    };
    for (const Case& c : cases)
        page.place(c.rec, "Testo", Align::Left);
    const std::vector<forms::TextOp> ops = texts();
    const std::vector<ReadRecord> recs = records();
    ASSERT_EQ(recs.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(ops[i].font.bold, cases[i].bold) << i;
        EXPECT_EQ(recs[i].number(10), cases[i].boldRecord) << i;
        EXPECT_EQ(ops[i].color, cases[i].colour) << i;
        EXPECT_EQ(recs[i].number(7), cases[i].colour) << i;
        EXPECT_EQ(ops[i].font.size, cases[i].size) << i;
        EXPECT_EQ(recs[i].number(6), cases[i].size) << i;
    }
    // The last case is the only one that asks for italic.
    EXPECT_TRUE(ops[4].font.italic);
    EXPECT_EQ(recs[4].number(11), 1);
}

TEST_F(DocumentPageTest, RowsStandFourMillimetresApartInTheirArea)
{
    struct Case { const char* start; const char* end; int rows; };
    // The count is the distance between the two limits divided by 4, rounded down, and at least 1:
    // 60 to 127 is 67, which gives 16. The limits may come in either order, so 120 to 60 gives 15
    // as well.
    const Case cases[] = {{"060", "120", 15}, {"060", "060", 1}, {"060", "062", 1},
                          {"120", "060", 15}, {"060", "127", 16}, {"000000", "000000", 1}};
    for (const Case& c : cases) {
        Layout l;
        l.record(85) = field(c.start);
        l.record(86) = field(c.end);
        EXPECT_EQ(rowsPerPage(l, 85, 86), c.rows) << c.start << " " << c.end;
    }
    Layout l;
    l.record(85) = field("060");
    EXPECT_EQ(rowY(l, 85, 1), 60);
    // Row 1 stands on the start itself, so row 15 is at 60 + 14 * 4 = 116.
    EXPECT_EQ(rowY(l, 85, 15), 116);
    // A column takes only X from its record. The 999 is ignored in favour of the row's Y, 60 + 4 =
    // 64. The second column has X 0 and leaves no record.
    page.placeColumn(field("020999"), rowY(l, 85, 2), "riga", Align::Left);
    page.placeColumn(field("000"), 64, "spenta", Align::Left);
    const std::vector<ReadRecord> recs = records();
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].number(2), 20);
    EXPECT_EQ(recs[0].number(3), 64);
}

TEST_F(DocumentPageTest, GridSwitchIsTheLeadingNumberOfRecord99)
{
    struct Case { const char* value; bool on; };
    // Blanks round the 1 do no harm. "001000" is off because the digits are not cut at three as in
    // a position, which would give 1.
    for (const Case& c : {Case{"1", true}, Case{"000000", false}, Case{"0", false},
                          Case{" 1 ", true}, Case{"001000", false}}) {
        Layout l;
        l.record(99) = field(c.value);
        EXPECT_EQ(gridSwitchOn(l), c.on) << c.value;
    }
}

// The records are deliberately not in drawing order, so that a test can see them rearranged. They
// are numbered from 1: the box off the page is 3 and the caption is 4.
Grid sampleGrid()
{
    Grid g;
    g.append({1, 5, 31, 205, 31, 0, 0, 0, 0});                 // line
    g.append({4, 10, 12, 40, 20, 0, 0, 0, 0}, "logo.bmp");     // picture
    g.append({2, 5, 5, 250, 300, 11184810, 1, 0, 0});          // filled, off the page
    g.append({3, 20, 8, 0, 0, 255, 0, 1, 0}, "  fattura numero ", "Arial");
    g.append({2, 5, 40, 100, 60, 0, 2, 0, 0});                 // neither filled nor outline
    g.append({1, 5, 60, 205, 60, 0, 0, 0, 0});                 // line
    return g;
}

TEST_F(DocumentPageTest, GridRecordsComePicturesFirstThenFilledBoxesThenTheRestInOrder)
{
    Grid g = sampleGrid();
    Layout l;
    l.record(99) = field("1");
    page.startPage(l, g, false);
    page.place(field("010010"), "campo", Align::Left);
    const std::vector<ReadRecord> recs = records();
    ASSERT_EQ(recs.size(), 6u);
    // The grid's picture kind 4 becomes 0 in the file. The box that is neither filled nor outlined
    // leaves no record, so five grid records and the field make six.
    const int kinds[] = {0, 2, 1, 3, 1, 3};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(recs[i].kind, kinds[i]) << i;
    EXPECT_EQ(recs[0].values[6], "logo.bmp");
    EXPECT_EQ(recs[0].number(4), 40);
    // The corner at 250, 300 is brought back to 210 by 297, the size of an A4 sheet in
    // millimetres.
    EXPECT_EQ(recs[1].number(4), 210);
    EXPECT_EQ(recs[1].number(5), 297);
    EXPECT_EQ(recs[1].number(10), 1);
    EXPECT_EQ(recs[2].number(10), 1);
    // A caption keeps its outer blanks, unlike a field's text, and its record keeps size 0
    // although the paper gets 2 points.
    EXPECT_EQ(recs[3].text(), "  fattura numero ");
    EXPECT_EQ(recs[3].number(6), 0);
    EXPECT_EQ(recs[5].text(), "campo");
    // The clamped corner stays in the grid.
    EXPECT_EQ(g.value(3, amb::layouts::gridcol::x2), 210);
    EXPECT_EQ(g.value(3, amb::layouts::gridcol::y2), 297);
    // A caption of size 0 prints at 2 points.
    bool sawCaption = false;
    // The caption is looked up by its text; the flag makes the test fail if it was not printed at
    // all.
    for (const forms::TextOp& t : texts())
        if (t.text == "  fattura numero ") {
            sawCaption = true;
            EXPECT_EQ(t.font.size, 2);
        }
    EXPECT_TRUE(sawCaption);
}

TEST_F(DocumentPageTest, ACreditNoteCaptionsItsNumberBoxAndAnOffSwitchDrawsNoGrid)
{
    Grid g = sampleGrid();
    Layout on;
    on.record(99) = field("1");
    page.startPage(on, g, true);
    page.endPage();
    Layout off;
    off.record(99) = field("000000");
    page.startPage(off, g, true);
    page.place(field("010010"), "solo", Align::Left);
    page.endPage();
    // Closed here and not through records(), which returns only the first page.
    ASSERT_TRUE(file.close());
    ReadFile read = readPrintFile(readBytes(printFilePath(install())));
    ASSERT_EQ(read.problem, "");
    ASSERT_EQ(read.pages.size(), 2u);
    ASSERT_EQ(read.pages[0].size(), 5u);
    // Index 3 is the caption, after the picture, the filled box and the first line.
    EXPECT_EQ(read.pages[0][3].text(), "Nota credito numero");
    ASSERT_EQ(read.pages[1].size(), 1u);
    EXPECT_EQ(read.pages[1][0].text(), "solo");
    // The credit note wording goes to the output only. The grid keeps its own caption, so it can
    // serve an invoice afterwards.
    EXPECT_EQ(g.text(4, amb::layouts::gridtext::text), "  fattura numero ");
}

TEST_F(DocumentPageTest, AnEmptyGridDrawsAndRecordsNothing)
{
    Grid g;
    // Called without startPage, so neither the layout nor its switch plays a part; even the credit
    // note flag adds nothing to an empty grid.
    drawGrid(printer, file, g, true, install());
    EXPECT_TRUE(records().empty());
    EXPECT_TRUE(texts().empty());
}

} // namespace
} // namespace reporttest
