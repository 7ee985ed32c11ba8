// The under-stock analysis: the reorder quantity in whole packs and the rows it shows.
#include "purchases/ambdis/ambdiss.h"
#include "purchases/ambdis/tests/ambdis_fixture.h"

namespace {

TEST(Reorder, ShortfallRoundedUpToWholePacks)
{
    struct Case
    {
        double requirement, stock, perPack;
        std::optional<double> reorder;
    };
    const Case cases[] = {
        {10, 3, 4, 8}, {10, 2, 4, 8}, {6, 0, 2.5, 7.5},        {5, -2, 1, 7},
        {5, 5, 3, 0},  {4, 9, 3, 0},  {5, 0, 0, std::nullopt}, {0, -3, 2, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ambdis::riordino(c.requirement, c.stock, c.perPack), c.reorder)
            << c.requirement << " " << c.stock << " " << c.perPack;
}

class UnderStock : public DisProgram
{
protected:
    ambdis::Ambdiss& open(int32_t s, const std::string& pieces, int level, bool onlyUnder)
    {
        select(s);
        form().bottone[4].click();
        auto& w = program->ambdiss();
        w.Combo1.setListIndex(level - 1);
        w.Combo2.setListIndex(onlyUnder ? 1 : 0);
        w.Text1.setText(pieces);
        int enter = 13;
        w.Text1.KeyPress(enter);
        return w;
    }
};

TEST_F(UnderStock, EachLineAgainstItsStockAndOnlyUnderStockHidesCoveredStructures)
{
    // P: 2 of sub-product B (stock 100), a line without a valid article, C with packs of 0.
    // B: 0.5 of D (stock 4, 3 a pack).
    putArticles({{"P"}, {"B", 100, 1}, {"D", 4, 3}, {"C", 0, 0}});
    const int32_t p = sheet(1, {{2, 2, 0, ""}, {77, 1, 0, "senza articolo"}, {4, 1, 0, ""}});
    sheet(2, {{3, 0.5, 0, ""}});
    startProgram();
    auto& w = open(p, "10", 2, false);
    auto& g = w.elenco;
    ASSERT_EQ(w.righe(), 5);
    EXPECT_EQ(cells(g, 1, 7), (std::vector<std::string>{vb::padRight("B", 15), vb::padRight("", 40),
                                                        "PZ", "20,00", "100,00", "1,00", ""}));
    EXPECT_EQ(cells(g, 2, 7),
              (std::vector<std::string>{"", "      D - " + vb::padRight("", 40), "PZ", "(10,00)",
                                        "(4,00)", "(3,00)", "(6,00)"}));
    EXPECT_EQ(cells(g, 3, 7), (std::vector<std::string>{"", vb::padRight("senza articolo", 40), "",
                                                        "10,00", "", "", ""}));
    EXPECT_EQ(g.textMatrix(4, 3), "10,00");
    EXPECT_EQ(g.textMatrix(4, 6), "") << "no packs, no reorder";

    // Only under stock: B is covered, so D under it is not looked at; the others are never
    // under stock.
    w.Combo2.setListIndex(1);
    EXPECT_EQ(w.righe(), 1);
    EXPECT_EQ(g.rows(), 28);
}

} // namespace
