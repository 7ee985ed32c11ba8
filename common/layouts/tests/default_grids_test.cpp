/*
 * Pins down the built-in form grids: item counts and common looks for each kind listed, exact
 * captions and coordinates for a few, and the text file a grid is written to. The first tests work
 * on grids in memory; the last writes one to a company folder and reads it back. Changing a
 * default grid on purpose means changing the numbers here.
 */
#include "common/layouts/default_grids.h"
#include "common/layouts/grid_file.h"

#include "platform/testing/fixture.h"

#include <gtest/gtest.h>

namespace amb::layouts {
namespace {

TEST(DefaultGrids, CountsAndLooksOfEveryKind)
{
    const std::pair<int, int> counts[] = {{1, 38}, {2, 38}, {3, 45}, {5, 33}, {6, 33},
                                          {7, 35}, {8, 45}, {9, 34}, {10, 29}, {11, 34}};
    for (const auto& [kind, count] : counts) {
        const std::optional<Grid> g = defaultGrid(kind);
        // Stops the test here, since the lines below dereference the optional.
        ASSERT_TRUE(g) << kind;
        EXPECT_EQ(g->count(), count) << kind;
        // Goes through the 500 item places, not just those in use, so that leftovers behind the
        // count are noticed.
        for (int i = 1; i <= 500; ++i) {
            if (i > count) {
                EXPECT_EQ(g->kind(i), GridItemKind::None) << kind << " " << i;
                EXPECT_TRUE(g->text(i, gridtext::font).empty()) << kind << " " << i;
                continue;
            }
            // Black, no fill, no bold or italic, "Arial" texts, all on the A4 page.
            EXPECT_EQ(g->value(i, gridcol::colour), 0) << kind << " " << i;
            EXPECT_EQ(g->value(i, gridcol::bold), 0) << kind << " " << i;
            EXPECT_EQ(g->value(i, gridcol::italic), 0) << kind << " " << i;
            EXPECT_GE(g->value(i, gridcol::x1), 1);
            EXPECT_LE(g->value(i, gridcol::x1), 195);
            EXPECT_GE(g->value(i, gridcol::y1), 45);
            EXPECT_LE(g->value(i, gridcol::y1), 275);
            if (g->kind(i) == GridItemKind::Text) {
                EXPECT_EQ(g->text(i, gridtext::font), "Arial") << kind << " " << i;
            } else {
                EXPECT_EQ(g->value(i, gridcol::size), 0) << kind << " " << i;
            }
        }
    }
    EXPECT_FALSE(defaultGrid(4));
    // The second argument adds six items to the 38 of the plain grid.
    EXPECT_EQ(defaultGrid(1, true)->count(), 44);
}

TEST(DefaultGrids, TheReceiptDiffersFromTheInvoiceInTwoCaptions)
{
    const Grid invoice = *defaultGrid(1);
    const Grid receipt = *defaultGrid(2);
    // Collects the differing item numbers instead of stopping at the first, so a failure shows the
    // whole list.
    std::vector<int> differ;
    for (int i = 1; i <= 500; ++i)
        if (invoice.grigliatesti[size_t(i)] != receipt.grigliatesti[size_t(i)] ||
            invoice.grigliavalori[size_t(i)] != receipt.grigliavalori[size_t(i)])
            differ.push_back(i);
    EXPECT_EQ(differ, (std::vector<int>{3, 38}));
    EXPECT_EQ(receipt.text(3, gridtext::text), "Ricevuta numero");
    EXPECT_EQ(receipt.text(38, gridtext::text), "Totale ricevuta in Euro");
    EXPECT_EQ(invoice.text(3, gridtext::text), "Fattura numero");
}

TEST(DefaultGrids, BoxesAreARectangleAndACaptionOneMillimetreInside)
{
    const Grid ddt = *defaultGrid(5);
    EXPECT_EQ(ddt.kind(1), GridItemKind::Rectangle);
    // The rectangle runs from 1, 45 to 95, 80, and its caption starts at 2, 46, one millimetre in
    // from the corner both ways, with text size 6.
    EXPECT_EQ(ddt.grigliavalori[1], (std::array<double, 9>{2, 1, 45, 95, 80, 0, 0, 0, 0}));
    EXPECT_EQ(ddt.grigliavalori[2], (std::array<double, 9>{3, 2, 46, 0, 0, 0, 6, 0, 0}));
    EXPECT_EQ(ddt.text(2, gridtext::text), "Destinazione");
    // Both ends have y = 124, which makes a level line from x = 1 to 195.
    EXPECT_EQ(ddt.grigliavalori[15], (std::array<double, 9>{1, 1, 124, 195, 124, 0, 0, 0, 0}));
    // The customer order's description column is captioned "Descrizione".
    EXPECT_EQ(defaultGrid(6)->text(19, gridtext::text), "Descrizione");
    // In the pro-forma fee note the only 9-point text is the notice.
    const Grid proforma = *defaultGrid(9);
    for (int i = 1; i <= proforma.count(); ++i)
        if (proforma.kind(i) == GridItemKind::Text && proforma.value(i, gridcol::size) == 9) {
            EXPECT_EQ(proforma.text(i, gridtext::text), "DOCUMENTO NON VALIDO AI FINI FISCALI");
        }
}

class DefaultGridFile : public ambtest::InstallationTest
{
};

TEST_F(DefaultGridFile, TheInvoiceDefaultAsTheLayoutEditorWritesIt)
{
    const std::string path = companyFile("ambrelo.lkf");
    vb::Err err;
    ASSERT_TRUE(writeGrid(err, path, *defaultGrid(1), NumberForm::Editor));
    const std::vector<std::string> l = readText(path);
    // One line for the count and 11 for each of the 500 places, used or not: 1 + 500 * 11 = 5501.
    // The 11 are the item's two texts and its nine values.
    ASSERT_EQ(l.size(), 5501u);
    // Numbers are expected with a blank on either side in this number form, while texts are
    // written bare.
    EXPECT_EQ(l[0], " 38 ");
    EXPECT_EQ((std::vector<std::string>(l.begin() + 1, l.begin() + 12)),
              (std::vector<std::string>{"Spett.", "Arial", " 3 ", " 106 ", " 46 ", " 0 ", " 0 ",
                                        " 0 ", " 6 ", " 0 ", " 0 "}));
    // Item n starts at index 1 + (n - 1) * 11, so this is item 38, the last one, and the next line
    // is the empty text of place 39.
    EXPECT_EQ(l[1 + 37 * 11], "Totale fattura in Euro");
    EXPECT_EQ(l[1 + 38 * 11], "");
    // Reading back must give an equal grid, which shows that the blanks around the numbers do no
    // harm.
    const GridRead r = readGrid(path);
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.grid, *defaultGrid(1));
}

} // namespace
} // namespace amb::layouts
