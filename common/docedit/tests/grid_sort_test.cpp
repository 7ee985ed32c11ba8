/*
 * Checks the sorting, striping and marking of a grid whose short lists are padded with blank
 * filler rows, and the placing of the sort buttons above or below its columns. A test fills the
 * grid first, then passes the number of rows in use, header included, to the sort, which must keep
 * the filler rows out of the order. The two row colours come from the general record, and the same
 * record is handed to the sort. The tests share one grid layout: names in column 0 and SI or NO
 * marks in column 2.
 */
#include "common/docedit/grid_sort.h"

#include "platform/testing/headless_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace amb::docedit;

// Starts the application and shows the form before a test touches the grid. The colours are two
// different values, so that a stripe can be recognised by its colour.
class GridSort : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app.start();
        form.show();
        elenco.setCols(3);
        generale.duecolori = "1";
        generale.colore1 = 16579315;
        generale.colore2 = 16777215;
    }
    // Fills rows 1.. with the names and marks, padded with filler rows up to the threshold.
    int fill(const std::vector<std::pair<std::string, std::string>>& rows)
    {
        // Cut down to the header row first, so that the rows added next are new ones and hold no
        // text from before.
        elenco.setRows(1);
        elenco.setRows(fillerThreshold);
        int r = 1;
        for (const auto& [name, mark] : rows) {
            elenco.setTextMatrix(r, 0, name);
            elenco.setTextMatrix(r, 2, mark);
            ++r;
        }
        return r; // rows of the fill, header included
    }
    // The upper bound is exclusive, as in the count that fill returns: with 6 it reads rows 1 to
    // 5.
    std::vector<std::string> column(int c, int rows)
    {
        std::vector<std::string> out;
        for (int r = 1; r < rows; ++r)
            out.push_back(elenco.textMatrix(r, c));
        return out;
    }
    ambtest::HeadlessHost host;
    forms::Application app{host};
    forms::Form form{app, "ambkmail", {0, 0, 9000, 8500}};
    forms::FlexGrid elenco{form, "elenco", {120, 120, 8000, 5000}};
    // Button i starts at left i * 100, a place that none of the column positions below coincides
    // with.
    forms::ControlArray<forms::CommandButton> srx{form, "srx", 4, [](int i) {
                                                      return forms::Rect{i * 100, 5200, 90, 300};
                                                  }};
    amb::records::RecGenerale generale;
};

TEST_F(GridSort, SortsTheFilledRowsAndLeavesTheFillerRowsBelow)
{
    // Four rows and the header, so used is 5; row 5 is the first filler row.
    int used = fill({{"VERDI", "SI"}, {"10", "NO"}, {"BIANCHI", "SI"}, {"9", "SI"}});
    // Sorts by column 0. Compared as text, "10" would come before "9"; the expected order shows
    // that numbers are compared by value.
    riordina(app, elenco, used, 0, true, generale);
    EXPECT_EQ(elenco.rows(), fillerThreshold);
    // Numbers by value, before the texts; the marks move with their rows.
    EXPECT_EQ(column(0, 6), (std::vector<std::string>{"9", "10", "BIANCHI", "VERDI", ""}));
    EXPECT_EQ(column(2, 5), (std::vector<std::string>{"SI", "NO", "SI", "SI"}));
    EXPECT_EQ(elenco.cellBackColorAt(2, 0), generale.colore1);
    EXPECT_EQ(elenco.cellBackColorAt(3, 0), generale.colore2);
    // A button that does not sort leaves the order and stripes the grid again.
    elenco.setTextMatrix(1, 0, "ZETA");
    // With false the same call must not sort: ZETA, put in the first row by hand, would otherwise
    // move to the end.
    riordina(app, elenco, used, 0, false, generale);
    EXPECT_EQ(elenco.textMatrix(1, 0), "ZETA");
}

TEST_F(GridSort, ALongListIsSortedWhole)
{
    std::vector<std::pair<std::string, std::string>> rows;
    // Built from N140 down to N101, the reverse of the expected order; adding 100 keeps the
    // numbers at three digits, so text order and number order agree.
    for (int i = 40; i > 0; --i)
        rows.push_back({"N" + std::to_string(100 + i), "SI"});
    // 40 rows and the header, without filler rows, so the number of rows in use equals the number
    // of rows in the grid.
    elenco.setRows(41);
    for (int r = 1; r <= 40; ++r)
        elenco.setTextMatrix(r, 0, rows[static_cast<size_t>(r - 1)].first);
    riordina(app, elenco, 41, 0, true, generale);
    EXPECT_EQ(elenco.rows(), 41);
    EXPECT_EQ(elenco.textMatrix(1, 0), "N101");
    EXPECT_EQ(elenco.textMatrix(40, 0), "N140");
}

TEST_F(GridSort, AClickTogglesOnlyMarks)
{
    fill({{"ROSSI", "SI"}, {"BIANCHI", "NO"}, {"VERDI", "forse"}});
    struct Case
    {
        int row;
        // The mark expected after the click. Row 1 comes twice, going from SI to NO and back to
        // SI; "forse" and the blank mark of filler row 10 are neither SI nor NO and stay.
        std::string after;
    } cases[] = {{1, "NO"}, {2, "SI"}, {3, "forse"}, {10, ""}, {1, "SI"}};
    for (const Case& c : cases) {
        elenco.setRow(c.row);
        // The click lands in column 0, so the last check shows that the call itself moved the
        // current cell to the mark column.
        elenco.setCol(0);
        invertisegno(elenco, 2);
        EXPECT_EQ(elenco.textMatrix(c.row, 2), c.after) << c.row;
        EXPECT_EQ(elenco.col(), 2);
    }
}

} // namespace

// The first button is 60 wider than its column and the last one 240 wider. With three buttons: 700
// + 60 = 760 from the grid's left of 120, then 1000 from 880, then 1500 + 240 = 1740 from 1880.
// The later buttons start where the one before ends.
TEST_F(GridSort, TheSortButtonsSpanTheirColumnsTheFirstAndLastReachFurther)
{
    // A fourth column, so that with three buttons the last one still has a column to its right and
    // its extra width is not the rest of the grid.
    elenco.setCols(4);
    const int widths[4] = {700, 1000, 1500, 2000};
    for (int c = 0; c < 4; ++c)
        elenco.setColWidth(c, widths[c]);
    struct Case
    {
        int count;
        std::vector<std::pair<int, int>> leftAndWidth;
    };
    const Case cases[] = {
        {3, {{120, 760}, {880, 1000}, {1880, 1740}}},
        {2, {{120, 760}, {880, 1240}}},
        {1, {{120, 760}}}, // one button is the first
    };
    for (const Case& c : cases) {
        dispostipulsanti(elenco, srx, c.count);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(srx[i].left(), c.leftAndWidth[static_cast<size_t>(i)].first) << c.count;
            EXPECT_EQ(srx[i].width(), c.leftAndWidth[static_cast<size_t>(i)].second) << c.count;
            EXPECT_EQ(srx[i].top(), 5200);
            EXPECT_EQ(srx[i].height(), 300);
        }
    }
    EXPECT_EQ(srx[3].left(), 300); // past the count: left where it was
}
