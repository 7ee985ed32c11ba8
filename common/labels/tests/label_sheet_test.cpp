// The label sheet on the headless printer: the geometry, the start position, the pages and
// their cutting lines, and where each field of a label is drawn, in twips.
#include "common/labels/label_window.h"
#include "common/layouts/label_sheet.h"

#include "platform/testing/headless_host.h"

#include <gtest/gtest.h>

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

// The first sheet as the printer keeps it: label k's code at its label's corner plus (5, 10)
// mm, the corners at whole millimetres (0, 70, 140 across; 0, 37, 74, ... 259 down).
TEST_F(LabelSheetTest, EachFieldIsDrawnAtItsOffsetFromTheCornerOfItsLabel)
{
    const std::vector<Drawn> pages = run(defaults(), 1, 24, true);
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<forms::TextOp>& t = pages[0].texts;
    ASSERT_EQ(t.size(), 24u * 4);
    const double across[] = {0, 70, 140};
    const double down[] = {0, 37, 74, 111, 148, 185, 222, 259};
    for (int k = 0; k < 24; ++k) {
        const double x = across[k % 3], y = down[k / 3];
        const forms::TextOp& code = t[static_cast<size_t>(k * 4)];
        EXPECT_EQ(code.text, "C" + std::to_string(k + 1));
        EXPECT_NEAR(code.x, (x + 5) * twipsPerMm, 1e-6) << k;
        EXPECT_NEAR(code.y, (y + 10) * twipsPerMm, 1e-6) << k;
        EXPECT_EQ(code.font.name, "Arial");
        EXPECT_EQ(code.font.size, 9);
        const forms::TextOp& description = t[static_cast<size_t>(k * 4 + 1)];
        EXPECT_NEAR(description.y, (y + 15) * twipsPerMm, 1e-6) << k;
        const forms::TextOp& price = t[static_cast<size_t>(k * 4 + 2)];
        EXPECT_EQ(price.text, "1,00");
        EXPECT_NEAR(price.x, (x + 15) * twipsPerMm, 1e-6) << k;
        const forms::TextOp& euro = t[static_cast<size_t>(k * 4 + 3)];
        EXPECT_EQ(euro.text, "Euro");
        EXPECT_NEAR(euro.x, (x + 5) * twipsPerMm, 1e-6) << k;
        EXPECT_NEAR(euro.y, (y + 20) * twipsPerMm, 1e-6) << k;
    }
    // The cutting lines at the exact pitch: the one above row 8 at 259.875 mm.
    ASSERT_EQ(pages[0].lines.size(), 4u + 9u);
    EXPECT_NEAR(pages[0].lines[4 + 7].y1, 259.875 * twipsPerMm, 1e-6);
    EXPECT_NEAR(pages[0].lines[1].x1, 70 * twipsPerMm, 1e-6);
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

} // namespace
