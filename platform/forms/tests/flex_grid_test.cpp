#include "platform/forms/flex_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/testing/headless_host.h"

namespace {

class Grid : public ::testing::Test
{
protected:
    ambtest::HeadlessHost host;
    forms::Application app{host};
    forms::Form form{app, "griglia", {0, 0, 9000, 6000}};
    forms::FlexGrid elenco{form, "elenco", {240, 420, 8000, 5000}};

    void fill(const std::vector<std::string>& column)
    {
        elenco.setRows(static_cast<int>(column.size()) + 1);
        for (size_t i = 0; i < column.size(); ++i) {
            elenco.setTextMatrix(static_cast<int>(i) + 1, 0, column[i]);
            elenco.setTextMatrix(static_cast<int>(i) + 1, 1, "r" + std::to_string(i + 1));
        }
    }
    std::vector<std::string> column(int c) const
    {
        std::vector<std::string> out;
        for (int r = elenco.fixedRows(); r < elenco.rows(); ++r)
            out.push_back(elenco.textMatrix(r, c));
        return out;
    }
    void SetUp() override
    {
        app.start();
        form.show();
        elenco.setCols(2);
        elenco.setTextMatrix(0, 0, "Titolo");
    }
    // `in` in column 0 beside a constant column 1 and each row's tag in column 2, sorted in
    // every mode by column 0 alone and by columns 0 and 1 (the whole comparison of both): the
    // rows must come out the same, and moved (in the numeric modes only when `numbers` lead
    // some of the texts).
    void expectOneColumnOrdersAsTheWholeComparison(const std::vector<std::string>& in,
                                                   bool numbers = true)
    {
        const int rows = static_cast<int>(in.size()) + 1;
        auto sorted = [&](forms::SortMode mode, int lastColumn) {
            elenco.setCols(3);
            elenco.setRows(rows);
            for (int r = 1; r < rows; ++r) {
                elenco.setTextMatrix(r, 0, in[static_cast<size_t>(r - 1)]);
                elenco.setTextMatrix(r, 1, "same");
                elenco.setTextMatrix(r, 2, std::to_string(r));
            }
            elenco.setRow(1);
            elenco.setRowSel(rows - 1);
            elenco.setCol(0);
            elenco.setColSel(lastColumn);
            elenco.sort(mode);
            std::vector<std::string> tags;
            for (int r = 1; r < rows; ++r)
                tags.push_back(elenco.textMatrix(r, 2));
            return tags;
        };
        for (int m = 1; m <= 8; ++m) {
            const auto mode = static_cast<forms::SortMode>(m);
            const std::vector<std::string> one = sorted(mode, 0);
            EXPECT_EQ(one, sorted(mode, 1)) << m;
            std::vector<std::string> unmoved;
            for (int r = 1; r < rows; ++r)
                unmoved.push_back(std::to_string(r));
            if (numbers || (m != 3 && m != 4)) {
                EXPECT_NE(one, unmoved) << m;
            }
        }
    }
};

TEST_F(Grid, SortsAscendingWithTheGenericComparison)
{
    struct Case
    {
        forms::SortMode mode;
        std::vector<std::string> in, out;
    };
    const Case cases[] = {
        // Numbers by value and before texts; texts without regard to case.
        {forms::SortMode::GenericAscending,
         {"10", "9", "bianchi", "Abate", "2.5", ""},
         {"2.5", "9", "10", "", "Abate", "bianchi"}},
        {forms::SortMode::GenericAscending,
         {"01234567890", "00987654321", "1234"},
         {"1234", "00987654321", "01234567890"}},
        {forms::SortMode::GenericDescending, {"1", "3", "2"}, {"3", "2", "1"}},
        {forms::SortMode::NumericAscending, {"12abc", "3", "x", "-1"}, {"-1", "x", "3", "12abc"}},
        {forms::SortMode::StringAscending, {"b", "B", "a"}, {"B", "a", "b"}},
        {forms::SortMode::StringNoCaseAscending, {"b", "C", "a"}, {"a", "b", "C"}},
    };
    for (const Case& c : cases) {
        fill(c.in);
        elenco.setCol(0);
        elenco.sort(c.mode);
        EXPECT_EQ(column(0), c.out) << static_cast<int>(c.mode);
        EXPECT_EQ(elenco.textMatrix(0, 0), "Titolo");
    }
}

TEST_F(Grid, SortMovesWholeRowsWithTheirFormatsAndKeepsEqualKeysInOrder)
{
    fill({"B", "A", "B", "A"});
    elenco.setRow(3);
    elenco.setCol(1);
    elenco.setCellBackColor(forms::rgb(255, 0, 0));
    elenco.setCol(0);
    elenco.setRow(1);
    elenco.sort(forms::SortMode::GenericAscending);
    EXPECT_EQ(column(1), (std::vector<std::string>{"r2", "r4", "r1", "r3"}));
    EXPECT_EQ(elenco.cellBackColorAt(4, 1), forms::rgb(255, 0, 0));
    EXPECT_EQ(elenco.cellBackColorAt(3, 1), elenco.backColor());
}

// One column is ordered by the keys' first bytes and then whole; the same column with a second,
// constant one beside it is ordered by the whole comparison of both: the rows must come out the
// same, in every mode, on keys sharing long beginnings, differing in case only, equal, past
// ASCII, numbers with signs and zeros, and texts that are not numbers.
TEST_F(Grid, SortByOneColumnGivesTheOrderOfTheWholeComparison)
{
    const std::vector<std::string> keys = {"c00012@example.it",
                                           "C00012@example.it",
                                           "c00012@example.IT",
                                           "c00012@example.it",
                                           "c0001",
                                           "c00012",
                                           "c00012@",
                                           "",
                                           " ",
                                           "abcdefgh",
                                           "abcdefghi",
                                           "abcdefgH",
                                           "ABCDEFGH",
                                           "\xe8lite",
                                           "\xc8lite",
                                           "\xc3\xa8lite",
                                           "\xc3\x88lite",
                                           "\xc3\xa0\xc3\xa0\xc3\xa0\xc3\xa0"
                                           "b",
                                           "\xc3\x80\xc3\x80\xc3\x80\xc3\x80"
                                           "a",
                                           "10",
                                           "9",
                                           "-3",
                                           "-0",
                                           "0",
                                           "2.5",
                                           "1e3",
                                           "12abc",
                                           "x",
                                           "-",
                                           "00987654321",
                                           "01234567890",
                                           "1234",
                                           "abcdefgh",
                                           "10",
                                           "\x01",
                                           "zz",
                                           "Z"};
    std::vector<std::string> in;
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < keys.size(); ++i)
            in.push_back(keys[(i * 7 + static_cast<size_t>(round) * 5) % keys.size()]);
    expectOneColumnOrdersAsTheWholeComparison(in);
}

// Many rows whose texts tie on their first bytes, so that the rows placed by their first
// bytes are ordered further by the following ones: long common heads (past 8 and 16 bytes),
// texts differing only in case or accents past the head, equal texts, a text ending where
// others go on, and a NUL byte inside.
TEST_F(Grid, RowsTiedOnTheirFirstBytesTakeTheOrderOfTheWholeComparison)
{
    std::vector<std::string> longHeads;
    for (int k = 0; k < 240; ++k)
        longHeads.push_back((k % 3 ? "CLIENTE DI PROVA NUMERO " : "Cliente di prova numero ") +
                            std::to_string(k * 37 % 90));
    longHeads.push_back("CLIENTE DI PROVA NUMERO ");
    longHeads.push_back("CLIENTE DI PROVA");
    longHeads.push_back("CLIENTE ");
    longHeads.push_back(std::string("CLIENTE \0", 9));
    longHeads.push_back(std::string("CLIENTE \0A", 10));
    std::vector<std::string> accents;
    for (int k = 0; k < 120; ++k)
        accents.push_back(std::string("SOCIET\xc3\x80 ") + (k % 2 ? "\xc3\xa8" : "\xc3\x88") +
                          (k % 4 ? "lite " : "LITE ") + std::to_string(k % 7));
    const std::vector<std::vector<std::string>> cases = {longHeads, accents};
    for (const std::vector<std::string>& in : cases)
        expectOneColumnOrdersAsTheWholeComparison(in, false);
}

// Every row keeps its own formats wherever it lands, whichever row starts a round of the moves.
TEST_F(Grid, SortCarriesEachRowsFormatsWithIt)
{
    fill({"E", "C", "A", "F", "B", "D", "G"});
    for (int r = 1; r <= 7; ++r) {
        elenco.setRow(r);
        elenco.setCol(0);
        elenco.setCellBackColor(forms::rgb(r, 0, 0));
    }
    elenco.setRow(1);
    elenco.setCol(0);
    elenco.sort(forms::SortMode::GenericAscending);
    EXPECT_EQ(column(0), (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G"}));
    for (int r = 1; r <= 7; ++r) {
        const int was = std::stoi(elenco.textMatrix(r, 1).substr(1));
        EXPECT_EQ(elenco.cellBackColorAt(r, 0), forms::rgb(was, 0, 0)) << r;
    }
}

// The cells and the formats of a range of rows that does not start at the first one are moved
// apart, cycle by cycle, here over cycles of 1, 3, 5, 9 and 14 rows (some longer than the moves
// the memory is asked ahead for): each row's formats must land where its cells do, and the rows
// outside the range keep theirs.
TEST_F(Grid, SortOfSomeRowsMovesTheirFormatsWhereTheirCellsGo)
{
    std::vector<std::string> keys;
    for (int r = 1; r <= 40; ++r)
        keys.push_back(std::to_string(100 + r * 3 % 40));
    fill(keys);
    for (int r = 1; r <= 40; ++r) {
        elenco.setRow(r);
        elenco.setCol(1);
        elenco.setCellBackColor(forms::rgb(r, 0, 0));
        elenco.setCol(0);
        elenco.setCellFontBold(r % 3 == 0);
    }
    elenco.setRow(5);
    elenco.setRowSel(36);
    elenco.setCol(0);
    elenco.setColSel(0);
    elenco.sort(forms::SortMode::GenericAscending);
    for (int r = 1; r <= 40; ++r) {
        const int was = std::stoi(elenco.textMatrix(r, 1).substr(1));
        if (r < 5 || r > 36) {
            EXPECT_EQ(was, r);
        } else if (r > 5) {
            EXPECT_LT(std::stoi(elenco.textMatrix(r - 1, 0)), std::stoi(elenco.textMatrix(r, 0)));
        }
        EXPECT_EQ(elenco.textMatrix(r, 0), keys[static_cast<size_t>(was - 1)]) << r;
        EXPECT_EQ(elenco.cellBackColorAt(r, 1), forms::rgb(was, 0, 0)) << r;
        EXPECT_EQ(elenco.cellBoldAt(r, 0), was % 3 == 0) << r;
    }
}

TEST_F(Grid, SortOnlyTheSelectedRowsWhenRowAndRowSelDiffer)
{
    fill({"4", "3", "2", "1"});
    elenco.setRow(2);
    elenco.setRowSel(3);
    elenco.setCol(0);
    elenco.sort(forms::SortMode::NumericAscending);
    EXPECT_EQ(column(0), (std::vector<std::string>{"4", "2", "3", "1"}));
}

TEST_F(Grid, HoldsThirtyTwoThousandRowsAndDropsBlankFillerRows)
{
    elenco.setCols(6);
    elenco.setRows(1);
    elenco.setRows(forms::FlexGrid::maxRows);
    for (int r = 1; r < forms::FlexGrid::maxRows; ++r)
        elenco.setTextMatrix(r, 0, "CLIENTE " + std::to_string(forms::FlexGrid::maxRows - r));
    EXPECT_EQ(elenco.textMatrix(forms::FlexGrid::maxRows - 1, 0), "CLIENTE 1");
    elenco.setRows(forms::FlexGrid::maxRows + 1); // refused
    EXPECT_EQ(elenco.rows(), forms::FlexGrid::maxRows);
    // Striping every cell, as the list forms do.
    for (int r = 1; r < elenco.rows(); ++r) {
        elenco.setRow(r);
        for (int c = 0; c < elenco.cols(); ++c) {
            elenco.setCol(c);
            elenco.setCellBackColor(r % 2 == 0 ? 0xEEEEEE : 0xDDDDDD);
        }
    }
    elenco.setRows(26);
    EXPECT_EQ(elenco.textMatrix(25, 0), "CLIENTE " + std::to_string(forms::FlexGrid::maxRows - 25));
    EXPECT_EQ(elenco.cellBackColorAt(25, 5), 0xDDDDDDu);
    EXPECT_EQ(elenco.row(), 25);
    elenco.setRows(30);
    EXPECT_EQ(elenco.textMatrix(29, 0), "");
    EXPECT_EQ(elenco.cellBackColorAt(29, 1), elenco.backColor());
    EXPECT_EQ(elenco.cellBackColorAt(29, 0), elenco.backColorFixed());
}

// A list set to its most rows and filled in part, as the list windows do, then changed: the
// rows past the written ones read empty through every change, and the written ones move as
// whole rows.
TEST_F(Grid, RowsPastTheLastWrittenOneStayEmptyThroughEveryChange)
{
    elenco.setRows(1);
    elenco.setRows(forms::FlexGrid::maxRows);
    elenco.setTextMatrix(1, 0, "b");
    elenco.setTextMatrix(2, 0, "a");
    EXPECT_EQ(elenco.textMatrix(31999, 0), "");
    elenco.setRows(10);
    elenco.addItem("z\tq", 6);
    EXPECT_EQ(elenco.rows(), 11);
    EXPECT_EQ(elenco.textMatrix(6, 1), "q");
    elenco.removeItem(4); // an empty row: "z" moves up
    EXPECT_EQ(column(0), (std::vector<std::string>{"b", "a", "", "", "z", "", "", "", ""}));
    elenco.setRow(8);
    elenco.setCol(1);
    elenco.setCellBackColor(0x123456);
    elenco.setCols(3);
    EXPECT_EQ(elenco.textMatrix(5, 0), "z");
    EXPECT_EQ(elenco.cellBackColorAt(8, 1), 0x123456u);
    EXPECT_EQ(elenco.cellBackColorAt(9, 1), elenco.backColor());

    elenco.setRow(1);
    elenco.setRowSel(1);
    elenco.setCol(0);
    elenco.setColSel(0);
    elenco.sort(forms::SortMode::StringAscending);
    EXPECT_EQ(column(0), (std::vector<std::string>{"", "", "", "", "", "", "a", "b", "z"}));
    EXPECT_EQ(elenco.cellBackColorAt(5, 1), 0x123456u); // the fifth empty row moved with it
    elenco.setRows(8);
    elenco.setRows(10);
    EXPECT_EQ(column(0), (std::vector<std::string>{"", "", "", "", "", "", "a", "", ""}));
    elenco.addItem("c", 10);
    EXPECT_EQ(elenco.textMatrix(10, 0), "c");
}

// A list emptied and filled again reuses its cells' room: the rows stored again read as new,
// with neither the texts nor the colours they held before.
TEST_F(Grid, RowsFilledAgainAfterASmallerRowsReadAsNew)
{
    fill({"uno", "una descrizione piu lunga di quindici", "tre"});
    elenco.setRow(3);
    elenco.setCol(1);
    elenco.setCellBackColor(0x123456);
    for (const bool cleared : {false, true}) {
        SCOPED_TRACE(cleared ? "clear" : "Rows 1");
        if (cleared)
            elenco.clear();
        else
            elenco.setRows(1);
        elenco.setRows(5);
        elenco.setTextMatrix(3, 0, "nuovo");
        EXPECT_EQ(column(0), (std::vector<std::string>{"", "", "nuovo", ""}));
        EXPECT_EQ(column(1), (std::vector<std::string>{"", "", "", ""}));
        EXPECT_EQ(elenco.cellBackColorAt(3, 1), elenco.backColor());
        elenco.setRow(2);
        elenco.setCol(1);
        elenco.setCellBackColor(0x654321);
        EXPECT_EQ(elenco.cellBackColorAt(2, 1), 0x654321u);
        EXPECT_EQ(elenco.cellBackColorAt(3, 1), elenco.backColor());
    }
}

// A list of long texts filled again row by row, as far as its last row held or stopping
// short, with a row left out: each row reads what it was given now, the one left out and those
// past the last written empty, whatever the rows ahead held before.
TEST_F(Grid, LongTextsFilledAgainReadAsWrittenUpToTheLastRowHeld)
{
    const int held = 40;
    auto text = [](const char* what, int r) {
        return std::string(what) + " una descrizione lunga della riga " + std::to_string(r);
    };
    std::vector<std::string> before;
    for (int r = 1; r <= held; ++r)
        before.push_back(text("prima", r));
    fill(before);
    for (const int last : {held, held - 9}) {
        SCOPED_TRACE(last);
        elenco.setRows(1);
        elenco.setRows(held + 1);
        std::vector<std::string> expected(static_cast<size_t>(held));
        for (int r = 1; r <= last; ++r) {
            if (r == 7)
                continue;
            elenco.setTextMatrix(r, 0, text("dopo", r));
            expected[static_cast<size_t>(r - 1)] = text("dopo", r);
        }
        EXPECT_EQ(column(0), expected);
        EXPECT_EQ(column(1), std::vector<std::string>(static_cast<size_t>(held)));
    }
}

// Whole rows written at once leave every cell and colour as the same texts written cell by
// cell: a first fill, fills again over the longer and shorter texts the rows held (the room
// kept), rows left out, fewer texts than columns and more, a row of empty texts, a row written
// twice, rows outside the grid, after a cell's own colour and after a stripe.
TEST_F(Grid, RowsWrittenWholeReadAsTheSameTextsWrittenCellByCell)
{
    forms::FlexGrid byCell{form, "percella", {240, 420, 8000, 5000}};
    const std::string lunga = "una descrizione piu lunga di quindici caratteri";
    struct Write
    {
        int row;
        std::vector<std::string> texts;
    };
    struct Pass
    {
        const char* what;
        std::vector<Write> writes;
        bool ownColour = false; // a cell's own colour set before the writes
        bool striped = false;   // the rows striped after the writes
    };
    const int rows = 8;
    const std::vector<Pass> passes = {
        {"first fill",
         {{1, {"1", "16/03/2024", lunga, "Da fatturare"}},
          {2, {"-22", "", lunga + " 2", "Eliminato"}},
          {3, {lunga, "x", "", ""}}},
         false,
         true},
        {"filled again, shorter and longer, a row left out and one short",
         {{1, {"", "a", "b", lunga + lunga}},
          {2, {"333", "17/03/2024", "c", "Fatturato"}},
          {5, {"4"}}}},
        {"more texts than columns, a row written twice",
         {{1, {"a", "b", "c", "d", "e", "f"}},
          {1, {"a", lunga, "", "d"}},
          {1, {"a", lunga, "", "d"}}}},
        {"fewer texts than columns, row after row",
         {{1, {"x"}}, {2, {"", lunga}}, {3, {"y", "z"}}}},
        {"a row of empty texts, then a row past it", {{2, {"", "", "", ""}}, {4, {"", lunga}}}},
        {"after a cell's own colour",
         {{1, {"1", "2", "3", "4"}}, {3, {lunga, lunga, lunga, lunga}}},
         true,
         true},
        {"filled again after both", {{2, {"x", "y"}}, {3, {"z"}}}},
        // Every length up to 20 bytes over every other, in letters that tell the passes apart.
        {"lengths 0 to 19, one to a cell",
         {{1, {"", "a", "ab", "abc"}},
          {2, {"abcd", "abcde", "abcdef", "abcdefg"}},
          {3, {"abcdefgh", "abcdefghi", "abcdefghij", "abcdefghijk"}},
          {4, {"abcdefghijkl", "abcdefghijklm", "abcdefghijklmn", "abcdefghijklmno"}},
          {5,
           {"abcdefghijklmnop", "abcdefghijklmnopq", "abcdefghijklmnopqr",
            "abcdefghijklmnopqrs"}}}},
        {"the same lengths turned round",
         {{1,
           {"ZYXWVUTSRQPONMLKJIH", "ZYXWVUTSRQPONMLKJI", "ZYXWVUTSRQPONMLKJ", "ZYXWVUTSRQPONMLK"}},
          {2, {"ZYXWVUTSRQPONML", "ZYXWVUTSRQPONM", "ZYXWVUTSRQPON", "ZYXWVUTSRQPO"}},
          {3, {"ZYXWVUTSRQP", "ZYXWVUTSRQ", "ZYXWVUTSR", "ZYXWVUTS"}},
          {4, {"ZYXWVUT", "ZYXWVU", "ZYXWV", "ZYXW"}},
          {5, {"ZYX", "ZY", "Z", ""}}}},
        {"outside the grid", {{-1, {"x"}}, {rows, {"x"}}, {1, {}}}},
    };
    byCell.setTextMatrix(0, 0, elenco.textMatrix(0, 0));
    for (forms::FlexGrid* g : {&elenco, &byCell}) {
        g->setCols(4);
        g->setRows(rows);
    }
    for (const Pass& pass : passes) {
        SCOPED_TRACE(pass.what);
        for (forms::FlexGrid* g : {&elenco, &byCell}) {
            if (pass.ownColour) {
                g->setRow(2);
                g->setCol(1);
                g->setCellBackColor(0x123456);
            }
            g->setRows(1);
            g->setRows(rows);
        }
        for (const Write& w : pass.writes) {
            const std::vector<std::string_view> texts(w.texts.begin(), w.texts.end());
            elenco.setRowTexts(w.row, texts);
            for (size_t c = 0; c < w.texts.size(); ++c)
                byCell.setTextMatrix(w.row, static_cast<int>(c), w.texts[c]);
        }
        if (pass.striped)
            for (forms::FlexGrid* g : {&elenco, &byCell})
                g->stripeBackColors(1, 3, 0xEEEEEE, 0xDDDDDD);
        // The texts each row was last given are there, inside the grid.
        for (auto w = pass.writes.begin(); w != pass.writes.end(); ++w) {
            if (std::any_of(w + 1, pass.writes.end(),
                            [&](const Write& l) { return l.row == w->row; }))
                continue;
            for (size_t c = 0; c < w->texts.size() && c < 4 && w->row >= 1 && w->row < rows; ++c) {
                EXPECT_EQ(byCell.textMatrix(w->row, static_cast<int>(c)), w->texts[c]);
            }
        }
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 4; ++c) {
                EXPECT_EQ(elenco.textMatrix(r, c), byCell.textMatrix(r, c)) << r << "," << c;
                EXPECT_EQ(elenco.cellBackColorAt(r, c), byCell.cellBackColorAt(r, c))
                    << r << "," << c;
            }
        EXPECT_EQ(elenco.row(), byCell.row());
    }
}

// The stripe of many rows at once leaves every cell and the current cell as making each cell
// current in turn and setting its colour does.
TEST_F(Grid, StripingManyRowsAtOnceMatchesSettingEachCell)
{
    struct Case
    {
        const char* what;
        int rows, fixedCols, lastCol;
        std::vector<forms::Color> keep;
        // The odd rows in the grid's own colour: only the fixed columns change there.
        bool oddPlain = false;
    };
    const forms::Color even = 0xEEEEEE, kept = 0xC0C0FF;
    const forms::Color plain = forms::FlexGrid{form, "plain"}.backColor();
    const std::vector<Case> cases = {
        {"every column, nothing kept", 7, 1, 2, {}},
        {"the grid's own colour kept", 6, 0, 2, {plain}},
        {"the grid's own colour kept beside a fixed column", 5, 1, 2, {plain}},
        {"a kept colour and no fixed column", 6, 0, 2, {kept}},
        {"the last column past the grid", 5, 1, 9, {kept, 42}},
        {"the first column only", 4, 1, 0, {}},
        {"the heading alone", 1, 1, 2, {}},
        {"odd rows in the grid's colour beside a fixed column", 7, 1, 2, {}, true},
        {"odd rows in the grid's colour beside two fixed columns", 6, 2, 2, {}, true},
        {"odd rows in the grid's colour, a colour kept", 6, 1, 2, {kept}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const forms::Color odd = k.oddPlain ? plain : 0xDDDDDD;
        forms::FlexGrid ours{form, "ours"}, byCell{form, "byCell"};
        for (forms::FlexGrid* g : {&ours, &byCell}) {
            g->setCols(3);
            g->setRows(k.rows);
            g->setFixedCols(k.fixedCols);
            g->setTextMatrix(k.rows - 1 > 1 ? 2 : 0, 0, "testo");
            // Row 1 holds a kept colour, row 2 already shows its stripe in column 1.
            if (k.rows > 2) {
                g->setRow(1);
                g->setCol(2);
                g->setCellBackColor(kept);
                g->setRow(2);
                g->setCol(1);
                g->setCellBackColor(even);
            }
            g->setRow(0);
            g->setCol(0);
        }
        ours.stripeBackColors(1, k.lastCol, even, odd, k.keep);
        for (int r = 1; r < byCell.rows(); ++r) {
            byCell.setRow(r);
            const forms::Color colour = r % 2 == 0 ? even : odd;
            for (int c = 0; c <= k.lastCol && c < byCell.cols(); ++c) {
                byCell.setCol(c);
                const forms::Color now = byCell.cellBackColorAt(r, c);
                if (now != colour && std::find(k.keep.begin(), k.keep.end(), now) == k.keep.end())
                    byCell.setCellBackColor(colour);
            }
        }
        for (int r = 0; r < k.rows; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(ours.cellBackColorAt(r, c), byCell.cellBackColorAt(r, c))
                    << r << "," << c;
        EXPECT_EQ(ours.row(), byCell.row());
        EXPECT_EQ(ours.col(), byCell.col());
        EXPECT_EQ(ours.rowSel(), byCell.rowSel());
        EXPECT_EQ(ours.colSel(), byCell.colSel());
    }
    // Spot checks against the colours by hand: the kept cell stays, the others stripe.
    const forms::Color odd = 0xDDDDDD;
    forms::FlexGrid g{form, "g"};
    g.setCols(2);
    g.setRows(4);
    g.setRow(3);
    g.setCol(1);
    g.setCellBackColor(kept);
    g.stripeBackColors(1, 1, even, odd, std::vector<forms::Color>{kept});
    EXPECT_EQ(g.cellBackColorAt(1, 1), odd);
    EXPECT_EQ(g.cellBackColorAt(2, 0), even);
    EXPECT_EQ(g.cellBackColorAt(3, 1), kept);
    EXPECT_EQ(g.cellBackColorAt(3, 0), odd);
    EXPECT_EQ(g.cellBackColorAt(0, 1), g.backColorFixed());
}

// After a stripe, the rows keep their colours through what moves, drops, adds or re-colours
// rows and columns, as the same grid coloured cell by cell does.
TEST_F(Grid, StripedRowsKeepTheirColoursThroughLaterChanges)
{
    const forms::Color even = 0xEEEEEE, own = 0x123456;
    // The odd rows also in the grid's own colour, where only the fixed column changes.
    const forms::Color plain = forms::FlexGrid{form, "plain"}.backColor();
    struct Case
    {
        const char* what;
        std::function<void(forms::FlexGrid&)> then;
    };
    const std::vector<Case> cases = {
        {"sorted", [](forms::FlexGrid& g) { g.sort(forms::SortMode::StringAscending); }},
        // Each row's stripe then lies on a row of the other parity.
        {"sorted, then striped again",
         [&](forms::FlexGrid& g) {
             g.sort(forms::SortMode::StringAscending);
             g.stripeBackColors(1, 1, 0xDDDDDD, even);
         }},
        {"sorted, then striped again in the grid's own colour",
         [&](forms::FlexGrid& g) {
             g.sort(forms::SortMode::StringAscending);
             g.stripeBackColors(1, 1, plain, 0xDDDDDD);
         }},
        {"sorted, then striped again over fewer columns in the grid's own colour",
         [&](forms::FlexGrid& g) {
             g.sort(forms::SortMode::StringAscending);
             g.stripeBackColors(1, 0, plain, 0xDDDDDD);
         }},
        {"sorted, then striped again keeping the grid's own colour",
         [&](forms::FlexGrid& g) {
             g.sort(forms::SortMode::StringAscending);
             g.stripeBackColors(1, 1, 0xDDDDDD, even, std::vector<forms::Color>{plain});
         }},
        {"no fixed column, sorted, then striped again in the grid's own colour",
         [&](forms::FlexGrid& g) {
             g.setFixedCols(0);
             g.sort(forms::SortMode::StringAscending);
             g.stripeBackColors(1, 1, plain, 0xDDDDDD);
         }},
        {"a row added inside", [](forms::FlexGrid& g) { g.addItem("n\tm", 2); }},
        {"a row removed", [](forms::FlexGrid& g) { g.removeItem(1); }},
        {"emptied and filled again",
         [](forms::FlexGrid& g) {
             g.setRows(1);
             g.setRows(6);
             g.setTextMatrix(5, 0, "x");
         }},
        {"fewer columns, then more",
         [](forms::FlexGrid& g) {
             g.setCols(1);
             g.setCols(3);
         }},
        {"a cell coloured, one uncoloured",
         [&](forms::FlexGrid& g) {
             g.setRow(2);
             g.setCol(1);
             g.setCellBackColor(own);
             g.setRow(3);
             g.setCellBackColor(0xFFFFFFFFu);
         }},
        {"striped again keeping one colour",
         [&](forms::FlexGrid& g) {
             g.stripeBackColors(1, 2, 0xDDDDDD, own, std::vector<forms::Color>{even});
         }},
        {"cleared", [](forms::FlexGrid& g) { g.clear(); }},
        {"no fixed column, then two",
         [](forms::FlexGrid& g) {
             g.setFixedCols(0);
             g.setFixedCols(2);
         }},
        {"the grid's colours changed",
         [](forms::FlexGrid& g) {
             g.setBackColor(0x0F0F0F);
             g.setBackColorFixed(0x0E0E0E);
         }},
    };
    for (const Case& k : cases)
        for (const forms::Color odd : {forms::Color{0xDDDDDD}, plain}) {
            SCOPED_TRACE(k.what);
            SCOPED_TRACE(odd == plain ? "odd rows plain" : "odd rows coloured");
            forms::FlexGrid ours{form, "ours"}, byCell{form, "byCell"};
            for (forms::FlexGrid* g : {&ours, &byCell}) {
                g->setCols(3);
                g->setRows(6);
                for (int r = 1; r < 6; ++r)
                    g->setTextMatrix(r, 0, std::string(1, static_cast<char>('f' - r)));
                g->setRow(4);
                g->setCol(2);
                g->setCellBackColor(own);
            }
            ours.stripeBackColors(1, 1, even, odd);
            for (int r = 1; r < byCell.rows(); ++r)
                for (int c = 0; c <= 1; ++c) {
                    byCell.setRow(r);
                    byCell.setCol(c);
                    const forms::Color colour = r % 2 == 0 ? even : odd;
                    if (byCell.cellBackColorAt(r, c) != colour)
                        byCell.setCellBackColor(colour);
                }
            k.then(ours);
            k.then(byCell);
            ASSERT_EQ(ours.rows(), byCell.rows());
            for (int r = 0; r < ours.rows(); ++r)
                for (int c = 0; c < 3; ++c) {
                    EXPECT_EQ(ours.cellBackColorAt(r, c), byCell.cellBackColorAt(r, c))
                        << r << "," << c;
                    EXPECT_EQ(ours.textMatrix(r, c), byCell.textMatrix(r, c)) << r << "," << c;
                }
        }
}

TEST_F(Grid, ColumnsKeepTheirCellsWhenAddedOrRemoved)
{
    fill({"a", "b"});
    elenco.setColWidth(1, 0);
    EXPECT_TRUE(elenco.colHidden(1));
    elenco.setCols(4);
    EXPECT_EQ(column(1), (std::vector<std::string>{"r1", "r2"}));
    EXPECT_EQ(elenco.textMatrix(1, 3), "");
    elenco.setCols(1);
    EXPECT_EQ(elenco.textMatrix(1, 1), "");
    EXPECT_EQ(column(0), (std::vector<std::string>{"a", "b"}));
}

TEST_F(Grid, AddItemAndRemoveItemShiftRows)
{
    fill({"a", "b"});
    elenco.addItem("x\tr9", 1);
    elenco.addItem("z");
    EXPECT_EQ(column(0), (std::vector<std::string>{"x", "a", "b", "z"}));
    EXPECT_EQ(elenco.textMatrix(1, 1), "r9");
    elenco.removeItem(2);
    elenco.removeItem(0); // the heading row stays
    EXPECT_EQ(column(0), (std::vector<std::string>{"x", "b", "z"}));
    elenco.clear();
    EXPECT_EQ(elenco.rows(), 4);
    EXPECT_EQ(elenco.textMatrix(0, 0), "");
}

TEST_F(Grid, OutsideCellsReadEmptyAndWritesAreRefused)
{
    elenco.setTextMatrix(99, 0, "x");
    elenco.setTextMatrix(-1, 0, "x");
    EXPECT_EQ(elenco.textMatrix(99, 0), "");
    elenco.setRow(99);
    EXPECT_EQ(elenco.row(), 1);
}

} // namespace

TEST_F(Grid, ADraggedBorderChangesTheWidthOnlyWhereResizingIsAllowed)
{
    std::vector<int> told;
    elenco.ColWidthChange = [&](int c) { told.push_back(c); };
    elenco.setColWidth(1, 1500);
    elenco.userSetColWidth(1, 2000);
    EXPECT_EQ(elenco.colWidth(1), 1500);
    EXPECT_TRUE(told.empty());
    elenco.setAllowUserResizing(true);
    elenco.userSetColWidth(1, 2000);
    elenco.userSetColWidth(0, -30);
    elenco.userSetColWidth(5, 100); // outside the grid
    EXPECT_EQ(elenco.colWidth(1), 2000);
    EXPECT_EQ(elenco.colWidth(0), 0);
    EXPECT_EQ(told, (std::vector<int>{1, 0}));
}
