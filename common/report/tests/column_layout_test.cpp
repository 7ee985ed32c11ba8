// The column layout file and the editor's steps on it: the default layout stored after the
// width check, an added and a deleted column, the shares of an add, the refusals, the reads
// that fall back to the default.

#include "common/report/column_layout.h"
#include "platform/testing/fixture.h"
#include "platform/vb/files.h"
#include "platform/vb/textfile.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using amb::report::ColumnLayout;
using amb::report::LayoutColumn;

namespace {

constexpr std::array<LayoutColumn, 6> clienti{{{1, 6}, {2, 22}, {3, 22}, {4, 22}, {5, 6}, {6, 22}}};
constexpr int griglia = 14475;

std::string bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), {}};
}

// The grid widths the editor shows for the layout's columns, then its width check.
void widthCheck(ColumnLayout& l)
{
    std::vector<int> g;
    for (int k = 1; k <= l.colonneMostrate(); ++k)
        g.push_back(griglia * l.larghezza(k) / 100);
    l.controllaLarghezze(g, griglia);
}

std::vector<int> widths(const ColumnLayout& l)
{
    std::vector<int> w;
    for (int k = 1; k <= l.colonneMostrate(); ++k)
        w.push_back(l.larghezza(k));
    return w;
}

class ColumnLayoutFile : public ambtest::InstallationTest
{
};

} // namespace

TEST_F(ColumnLayoutFile, TheDefaultStoredAfterTheWidthCheckIsTheHandMadeFile)
{
    ColumnLayout l = ColumnLayout::predefinito(clienti);
    widthCheck(l);
    vb::Err err;
    const std::string path = programFile("ambstcc.tab");
    ASSERT_TRUE(l.scrivi(err, path));
    EXPECT_EQ(bytes(path), bytes(std::string(AMB_REPORT_TEST_DATA) + "/ambstcc_default.tab"));

    ColumnLayout back;
    ASSERT_TRUE(ColumnLayout::leggi(err, path, back));
    EXPECT_EQ(back.conteggio(), 6);
    EXPECT_EQ(widths(back), (std::vector<int>{6, 22, 22, 22, 6, 22}));
}

// Opening the editor and storing without a change keeps every width, however often: the grid
// shows a width rounded down to the twip and the check takes it back to the nearest per cent.
TEST(ColumnLayout, OpeningAndStoringAgainKeepsTheWidths)
{
    for (const std::vector<LayoutColumn>& start :
         {std::vector<LayoutColumn>(clienti.begin(), clienti.end()),
          std::vector<LayoutColumn>{{1, 7}, {2, 13}, {3, 1}, {4, 79}}}) {
        ColumnLayout l = ColumnLayout::predefinito(start);
        const std::vector<int> before = widths(l);
        for (int round = 0; round < 50; ++round)
            widthCheck(l);
        EXPECT_EQ(widths(l), before);
    }
}

TEST_F(ColumnLayoutFile, AnAddedAndADeletedColumnAreStoredAsTheHandMadeFile)
{
    ColumnLayout l = ColumnLayout::predefinito(clienti);
    ASSERT_TRUE(l.aggiungi(6, true, 17));
    EXPECT_EQ(widths(l), (std::vector<int>{16, 14, 14, 14, 14, 14, 14}));
    ASSERT_TRUE(l.elimina(2));
    vb::Err err;
    const std::string path = programFile("ambstcc.tab");
    ASSERT_TRUE(l.scrivi(err, path));
    EXPECT_EQ(bytes(path), bytes(std::string(AMB_REPORT_TEST_DATA) + "/ambstcc_added_deleted.tab"));
}

TEST(ColumnLayout, AnAddSharesTheWidthAndTheSixteenthIsRefused)
{
    struct Case
    {
        std::vector<LayoutColumn> start;
        int sel;
        bool right;
        std::vector<int> codes;
        std::vector<int> widths;
    };
    const std::vector<Case> cases{
        {{{1, 30}, {2, 30}, {3, 40}}, 3, true, {1, 2, 3, 9}, {25, 25, 25, 25}},
        {{{4, 100}}, 1, false, {9, 4}, {50, 50}},
        {{{1, 34}, {2, 33}, {3, 33}}, 1, false, {9, 1, 2, 3}, {25, 25, 25, 25}},
    };
    for (const Case& c : cases) {
        ColumnLayout l = ColumnLayout::predefinito(c.start);
        ASSERT_TRUE(l.aggiungi(c.sel, c.right, 9));
        std::vector<int> codes;
        for (int k = 1; k <= l.colonneMostrate(); ++k)
            codes.push_back(l.codice(k));
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(widths(l), c.widths);
    }
    std::vector<LayoutColumn> fifteen(15, {2, 6});
    ColumnLayout full = ColumnLayout::predefinito(fifteen);
    EXPECT_FALSE(full.aggiungi(15, true, 3));
    EXPECT_EQ(full.colonneMostrate(), 15);
    fifteen.pop_back();
    ColumnLayout fourteen = ColumnLayout::predefinito(fifteen);
    EXPECT_TRUE(fourteen.aggiungi(14, true, 3));
    EXPECT_EQ(fourteen.colonneMostrate(), 15);
}

TEST(ColumnLayout, TheOnlyColumnStaysAndADeletedWidthGoesToTheLast)
{
    ColumnLayout one = ColumnLayout::predefinito(std::vector<LayoutColumn>{{2, 100}});
    EXPECT_FALSE(one.elimina(1));
    EXPECT_EQ(one.colonneMostrate(), 1);

    ColumnLayout l = ColumnLayout::predefinito(clienti);
    ASSERT_TRUE(l.elimina(6));
    EXPECT_EQ(widths(l), (std::vector<int>{6, 22, 22, 22, 28}));
    l.cambia(1, 17);
    EXPECT_EQ(l.codice(1), 17);
    EXPECT_EQ(l.larghezza(1), 6);
}

TEST(ColumnLayout, TheWidthCheckGivesTheLastColumnTheRestAndRefusesTooWide)
{
    ColumnLayout l = ColumnLayout::predefinito(std::vector<LayoutColumn>{{1, 50}, {2, 50}});
    // The first border dragged to a quarter of the grid.
    EXPECT_EQ(l.controllaLarghezze({griglia / 4, 100}, griglia), griglia - griglia / 4);
    EXPECT_EQ(widths(l), (std::vector<int>{25, 75}));
    EXPECT_FALSE(l.troppoLargo());

    // Columns dragged past the grid: the last shrinks to 120 twips and the store is refused.
    ColumnLayout wide = ColumnLayout::predefinito(clienti);
    EXPECT_EQ(wide.controllaLarghezze({5000, 5000, 5000, 500, 500, 100}, griglia), 120);
    EXPECT_TRUE(wide.troppoLargo());
}

TEST_F(ColumnLayoutFile, AShortOrMissingFileGivesTheDefaultToThePrintout)
{
    const std::string path = programFile("ambstcc.tab");
    vb::Err err;
    const std::optional<ColumnLayout> missing = ColumnLayout::perStampa(err, path, clienti);
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->conteggio(), 6);
    EXPECT_EQ(missing->codice(6), 6);
    ASSERT_TRUE(vb::writeTextFile(err, path, std::vector<std::string>(41, "2")));
    ColumnLayout shortFile;
    EXPECT_FALSE(ColumnLayout::leggi(err, path, shortFile));
    const std::optional<ColumnLayout> shortLayout = ColumnLayout::perStampa(err, path, clienti);
    ASSERT_TRUE(shortLayout.has_value());
    EXPECT_EQ(shortLayout->larghezza(2), 22);
}

TEST_F(ColumnLayoutFile, ALayoutThereButUnreadableGivesNoPrintoutLayout)
{
    const std::string path = programFile("ambstcc.tab");
    vb::Err err;
    ASSERT_TRUE(vb::makeFolders(err, path)); // something there that is not a file
    EXPECT_FALSE(ColumnLayout::perStampa(err, path, clienti).has_value());
    EXPECT_TRUE(err);
    EXPECT_NE(err.code(), vb::ErrorCode::FileNotFound);
    err.dismiss("the failure this test expects");
}
