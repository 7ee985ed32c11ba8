#include "common/layouts/default_grids.h"
#include "common/layouts/grid_file.h"

#include "platform/testing/fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace amb::layouts {
namespace {

class GridFileTest : public ambtest::InstallationTest
{
protected:
    std::string path() const { return companyFile("ambrelo.lkf"); }
    // A grid of `count` items; item i a text at (i, 2i) in size 9 holding `text`.
    static Grid textGrid(int count, const std::string& text = "Totale")
    {
        Grid g;
        for (int i = 1; i <= count; ++i)
            g.append({3, double(i), double(2 * i), 0, 0, 0, 9, 0, 0}, text, "Arial");
        return g;
    }
    // The file's lines, each given whole as a vector.
    std::vector<std::string> lines() { return readText(path()); }
};

TEST_F(GridFileTest, TheWindowsFormWritesShortestNumbersAndReadsBackTheSameValues)
{
    Grid g = textGrid(33, "Totale, \"netto\" in Euro");
    g.grigliavalori[2] = {2, 12.5, 0.5, 100, -0.25, 16777215, 1, 0, 0};
    g.grigliatesti[2] = {"", ""};
    vb::Err err;
    ASSERT_TRUE(writeGrid(err, path(), g, NumberForm::Window));
    const std::vector<std::string> l = lines();
    ASSERT_EQ(l.size(), 5501u);
    EXPECT_EQ(l[0], " 33 ");
    EXPECT_EQ(l[1], "Totale, \"netto\" in Euro");
    EXPECT_EQ(l[2], "Arial");
    EXPECT_EQ((std::vector<std::string>(l.begin() + 3, l.begin() + 12)),
              (std::vector<std::string>{"3", "1", "2", "0", "0", "0", "9", "0", "0"}));
    EXPECT_EQ((std::vector<std::string>(l.begin() + 14, l.begin() + 23)),
              (std::vector<std::string>{"2", "12.5", ".5", "100", "-.25", "16777215", "1", "0",
                                        "0"}));
    // Items above the count: two empty lines and nine zeros.
    EXPECT_EQ((std::vector<std::string>(l.begin() + 1 + 33 * 11, l.begin() + 1 + 34 * 11)),
              (std::vector<std::string>{"", "", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    const GridRead r = readGrid(path());
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.itemsRead, 500);
    EXPECT_EQ(r.grid, g);
}

TEST_F(GridFileTest, TheEditorsFormWritesWholeNumbersBetweenBlanks)
{
    Grid g = textGrid(1);
    g.grigliavalori[1][gridcol::x1] = -3;
    vb::Err err;
    ASSERT_TRUE(writeGrid(err, path(), g, NumberForm::Editor));
    const std::vector<std::string> l = lines();
    ASSERT_EQ(l.size(), 5501u);
    EXPECT_EQ(l[0], " 1 ");
    EXPECT_EQ((std::vector<std::string>(l.begin() + 3, l.begin() + 12)),
              (std::vector<std::string>{" 3 ", "-3 ", " 2 ", " 0 ", " 0 ", " 0 ", " 9 ", " 0 ",
                                        " 0 "}));
    EXPECT_EQ(readGrid(path()).grid, g);
}

TEST_F(GridFileTest, AFileThatCannotBeReadWholeIsIncompleteWithWhatItGave)
{
    Grid g = textGrid(200);
    vb::Err err;
    ASSERT_TRUE(writeGrid(err, path(), g, NumberForm::Window));
    const std::vector<std::string> whole = lines();
    struct Case
    {
        const char* what;
        std::vector<std::string> file;
        int itemsRead;
    };
    std::vector<std::string> cut(whole.begin(), whole.begin() + 1 + 120 * 11 + 5);
    std::vector<std::string> badNumber = whole;
    badNumber[1 + 49 * 11 + 4] = "abc";
    std::vector<std::string> badCount = whole;
    badCount[0] = " 501 ";
    std::vector<std::string> negativeCount = whole;
    negativeCount[0] = "-1";
    std::vector<std::string> noCount = whole;
    noCount[0] = "";
    const Case cases[] = {
        {"cut after item 120", cut, 120},
        {"a number line without a number in item 50", badNumber, 500},
        {"a count above 500", badCount, 500},
        {"a negative count", negativeCount, 500},
        {"no count", noCount, 500},
    };
    for (const Case& c : cases) {
        writeText(path(), c.file);
        const GridRead r = readGrid(path());
        EXPECT_FALSE(r.complete) << c.what;
        EXPECT_EQ(r.itemsRead, c.itemsRead) << c.what;
    }
    EXPECT_FALSE(readGrid(companyFile("ambrelo.lkz")).complete);
}

TEST_F(GridFileTest, AGridReadOverAHeldOneIsTheGridReadAlone)
{
    // Held: 200 items with long texts (heap memory), as a window keeps the last grid it read.
    const Grid held = textGrid(200, std::string(40, 'x'));
    vb::Err err;
    ASSERT_TRUE(writeGrid(err, path(), textGrid(3), NumberForm::Window));
    std::vector<std::string> cut = lines();
    cut.resize(1 + 2 * 11 + 4);
    struct Case
    {
        const char* what;
        std::vector<std::string> file; // none: no file
    };
    const Case cases[] = {
        {"a whole grid of fewer items", lines()},
        {"a file cut inside item 3", cut},
        {"no file", {}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(path());
        if (!c.file.empty())
            writeText(path(), c.file);
        const GridRead alone = readGrid(path());
        Grid over = held;
        int itemsRead = -1;
        EXPECT_EQ(readGridOver(path(), over, itemsRead), alone.complete) << c.what;
        EXPECT_EQ(itemsRead, alone.itemsRead) << c.what;
        EXPECT_EQ(over, alone.grid) << c.what;
    }
    Grid blank = held;
    blankGrid(blank);
    EXPECT_EQ(blank, Grid{});
}

TEST_F(GridFileTest, NumbersAreReadUpToABlankOrAComma)
{
    Grid g = textGrid(1);
    vb::Err err;
    ASSERT_TRUE(writeGrid(err, path(), g, NumberForm::Window));
    std::vector<std::string> l = lines();
    l[0] = "   1,7";
    l[4] = "  12.5 mm";
    l[5] = "1e2";
    writeText(path(), l);
    const GridRead r = readGrid(path());
    ASSERT_TRUE(r.complete);
    EXPECT_EQ(r.grid.count(), 1);
    EXPECT_EQ(r.grid.value(1, gridcol::x1), 12.5);
    EXPECT_EQ(r.grid.value(1, gridcol::y1), 100);
}

TEST_F(GridFileTest, AnEmptyGridReadsWholeAndAFullOneTakesNoMoreItems)
{
    vb::Err err;
    ASSERT_TRUE(writeGrid(err, path(), Grid{}, NumberForm::Window));
    const GridRead r = readGrid(path());
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.grid.count(), 0);
    Grid full = textGrid(500);
    EXPECT_FALSE(full.append({1, 1, 1, 2, 2, 0, 0, 0, 0}));
    EXPECT_EQ(full.count(), 500);
}

// The count as a file may hold it: taken within 0 .. 500, so no item is placed outside.
TEST_F(GridFileTest, ACountOutsideTheItemsRoomIsTakenWithinIt)
{
    const struct
    {
        double stored;
        int count;
    } cases[] = {{3, 3}, {3.9, 3}, {500, 500}, {600, 500}, {1e16, 500}, {-3, 0}, {-1e16, 0}};
    for (const auto& c : cases) {
        Grid g;
        g.grigliavalori[0][0] = c.stored;
        EXPECT_EQ(g.count(), c.count) << c.stored;
    }
    Grid negative;
    negative.grigliavalori[0][0] = -3;
    ASSERT_TRUE(negative.append({1, 1, 1, 2, 2, 0, 0, 0, 0}));
    EXPECT_EQ(negative.count(), 1);
    EXPECT_EQ(negative.kind(1), GridItemKind::Line);
}

// The kind column as a file may hold it: only 0 to 4 name a kind, anything else no item.
TEST_F(GridFileTest, AKindOutsideTheKindsIsNoItem)
{
    const struct
    {
        double stored;
        GridItemKind kind;
    } cases[] = {{3, GridItemKind::Text},    {4.5, GridItemKind::Picture},
                 {5, GridItemKind::None},    {-1, GridItemKind::None},
                 {1e52, GridItemKind::None}, {-1e52, GridItemKind::None},
                 {0, GridItemKind::None}};
    for (const auto& c : cases) {
        Grid g;
        ASSERT_TRUE(g.append({c.stored, 1, 1, 2, 2, 0, 0, 0, 0}));
        EXPECT_EQ(g.kind(1), c.kind) << c.stored;
    }
}

TEST_F(GridFileTest, AFailedWriteIsReported)
{
    const std::string folder = companyFile("sub");
    std::filesystem::create_directories(folder + "/ambrelo.lkf");
    vb::Err err;
    EXPECT_FALSE(writeGrid(err, folder + "/ambrelo.lkf", textGrid(2), NumberForm::Window));
    EXPECT_TRUE(err);
}

} // namespace
} // namespace amb::layouts
