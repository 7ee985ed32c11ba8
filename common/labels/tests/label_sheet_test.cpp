// The label sheet on the headless printer: the geometry, the start position, the pages and
// their cutting lines, and where each field of a label is drawn, in twips.
#include "common/labels/label_window.h"
#include "common/layouts/label_sheet.h"

#include "platform/testing/headless_host.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>

namespace {

using amb::layouts::LabelLayout;
using amb::layouts::LabelPrint;
using amb::layouts::LabelSheet;

constexpr double twipsPerMm = 1440 / 25.4;

// The article kind's defaults: 3 x 8 on 210 x 297, the code at (5, 10), the description at
// (5, 15), the first price at (15, 20) and the first fixed text at (5, 20).
LabelLayout defaults()
{
    return amb::layouts::readLabelFile("/nonexistent/ambrelo.eta", 3).layout;
}

std::vector<std::string> texts(const std::string& code)
{
    std::vector<std::string> t(18);
    t[1] = code;
    t[2] = "Descrizione " + code;
    t[6] = "1,00";
    t[13] = "Euro";
    return t;
}

struct Drawn
{
    std::vector<forms::TextOp> texts;
    std::vector<forms::LineOp> lines;
};

class LabelSheetTest : public ::testing::Test
{
protected:
    // Runs `count` labels from position `start` and gives what each page holds.
    std::vector<Drawn> run(const LabelLayout& layout, int start, int count, bool cutting)
    {
        const size_t before = host.printJobs().size();
        forms::Printer printer(host);
        LabelPrint p(printer, layout, 17, cutting);
        p.skip(start);
        for (int k = 1; k <= count; ++k)
            p.label(texts("C" + std::to_string(k)));
        p.end();
        std::vector<Drawn> out;
        if (host.printJobs().size() == before)
            return out;
        for (const forms::PrintPage& page : host.printJobs().back().pages) {
            Drawn d;
            for (const forms::PrintOp& op : page.ops) {
                if (const auto* t = std::get_if<forms::TextOp>(&op))
                    d.texts.push_back(*t);
                else if (const auto* l = std::get_if<forms::LineOp>(&op))
                    d.lines.push_back(*l);
            }
            out.push_back(d);
        }
        return out;
    }
    ambtest::HeadlessHost host;
};

TEST_F(LabelSheetTest, TheSheetDividesItsBordersEvenlyAndAnEmptySheetTakesTheDefault)
{
    struct Case
    {
        const char* width;
        const char* height;
        const char* columns;
        const char* rows;
        double pitchX, pitchY;
    };
    const Case cases[] = {{"210", "297", "3", "8", 70, 37.125}, {"0", "297", "3", "8", 70, 37.125},
                          {"210", "297", "0", "8", 70, 37.125}, {"210", "", "3", "8", 70, 37.125},
                          {"210", "297", "3", "0", 70, 37.125}, {"200", "100", "4", "5", 50, 20}};
    for (const Case& c : cases) {
        LabelLayout l = defaults();
        l.at(30, 1) = c.width;
        l.at(30, 2) = c.height;
        l.at(29, 1) = c.columns;
        l.at(29, 2) = c.rows;
        const LabelSheet s = LabelSheet::of(l);
        EXPECT_DOUBLE_EQ(s.pitchX(), c.pitchX) << c.width << " " << c.columns;
        EXPECT_DOUBLE_EQ(s.pitchY(), c.pitchY) << c.height << " " << c.rows;
    }
}

// The first sheet as the printer keeps it, against the file foglio_24_etichette.txt made by
// hand from the sheet's rules: label k's fields at its label's corner plus (5, 10) the code,
// (5, 15) the description, (15, 20) the first price and (5, 20) "Euro", the corners at whole
// millimetres (0, 70, 140 across; 0, 37, 74, ... 259 down), in Arial 9 and black; then the
// cutting lines at the exact pitch (the one above row 8 at 259.875 mm). One line a drawing,
// in twips to three decimals: "T|x|y|text|font|size|bold|italic|colour" and
// "L|x1|y1|x2|y2|colour".
TEST_F(LabelSheetTest, TheFirstSheetIsDrawnAsTheHandMadeFileHasIt)
{
    const std::vector<Drawn> pages = run(defaults(), 1, 24, true);
    ASSERT_EQ(pages.size(), 1u);
    auto num = [](double v, const char* format = "%.3f") {
        char b[32];
        std::snprintf(b, sizeof b, format, v);
        return std::string(b);
    };
    std::string drawn;
    for (const forms::TextOp& t : pages[0].texts)
        drawn += "T|" + num(t.x) + "|" + num(t.y) + "|" + t.text + "|" + t.font.name + "|" +
                 num(t.font.size, "%g") + "|" + (t.font.bold ? "1" : "0") + "|" +
                 (t.font.italic ? "1" : "0") + "|" + std::to_string(t.color) + "\n";
    for (const forms::LineOp& l : pages[0].lines)
        drawn += "L|" + num(l.x1) + "|" + num(l.y1) + "|" + num(l.x2) + "|" + num(l.y2) + "|" +
                 std::to_string(l.color) + "\n";
    std::ifstream in(std::string(AMB_LABELS_TEST_DATA) + "/foglio_24_etichette.txt",
                     std::ios::binary);
    ASSERT_TRUE(in);
    const std::string expected{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(drawn, expected);
}

TEST_F(LabelSheetTest, TheStartPositionAndThePagesWithTheirCuttingLines)
{
    struct Case
    {
        int start, count;
        bool cutting;
        size_t pages;
        std::vector<size_t> lines; // per page
        double firstX, firstY;     // the first code's label corner, mm
    };
    const Case cases[] = {
        {5, 1, false, 1, {0}, 70, 37},   {30, 1, false, 1, {0}, 140, 37},
        {1, 24, true, 1, {13}, 0, 0},    {1, 25, true, 2, {13, 0}, 0, 0},
        {25, 1, true, 2, {13, 0}, 0, 0}, {1, 3, false, 1, {0}, 0, 0},
    };
    for (const Case& c : cases) {
        const std::vector<Drawn> pages = run(defaults(), c.start, c.count, c.cutting);
        ASSERT_EQ(pages.size(), c.pages) << c.start << " " << c.count;
        for (size_t p = 0; p < pages.size(); ++p)
            EXPECT_EQ(pages[p].lines.size(), c.lines[p]) << c.start << " " << c.count << " " << p;
        const forms::TextOp& first = c.start == 25 ? pages[1].texts[0] : pages[0].texts[0];
        EXPECT_NEAR(first.x, (c.firstX + 5) * twipsPerMm, 1e-6) << c.start;
        EXPECT_NEAR(first.y, (c.firstY + 10) * twipsPerMm, 1e-6) << c.start;
    }
    // Nothing printed from the first position: nothing drawn.
    EXPECT_TRUE(run(defaults(), 1, 0, true).empty());
    EXPECT_TRUE(run(defaults(), 2, 0, true).empty());
}

TEST(LabelCopies, AClickGivesTheCopiesAndASecondTakesTheRowOut)
{
    struct Case
    {
        const char* cell;
        const char* copie;
        const char* after;
    };
    const Case cases[] = {{"1", "2", "2"}, {"2", "2", "0"},   {"0", "2", "2"},
                          {"", "2", ""},   {"  ", "2", "  "}, {"3", "1.5", "1.5"}};
    for (const Case& c : cases)
        EXPECT_EQ(amb::labels::toggleCopie(c.cell, c.copie), c.after) << c.cell << " " << c.copie;
    EXPECT_EQ(amb::labels::copieDaGiacenza(12.7), "12");
    EXPECT_EQ(amb::labels::copieDaGiacenza(-1), "0");
    EXPECT_EQ(amb::labels::copieDaGiacenza(0), "0");
}

TEST_F(LabelSheetTest, ARunWhosePageThePrinterRefusesCountsNoLabelPrinted)
{
    struct Case
    {
        int count;
        bool taken;
        int printed;
    };
    host.refusePage(2);
    for (const Case& c : {Case{24, true, 24}, Case{25, false, 0}}) {
        forms::Printer printer(host);
        const LabelLayout layout = defaults();
        LabelPrint p(printer, layout, 17, false);
        for (int k = 1; k <= c.count; ++k)
            p.label(texts("C" + std::to_string(k)));
        EXPECT_EQ(p.end(), c.taken) << c.count;
        EXPECT_EQ(p.printed(), c.printed) << c.count;
    }
}

} // namespace
