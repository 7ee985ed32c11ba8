/*
 * Checks the reorder quantity and the five cells of an article first as plain function calls, then
 * the grid and the printed output through the running window. The function tests need only a
 * Settings object and records built in memory. The window tests put three articles in the archive
 * before the program starts, drive the boxes and buttons, and read the result back from the grid
 * or the print file.
 */
#include "reports/ambstmr/tests/ambstmr_fixture.h"
#include "reports/testing/pdf_stand_in.h"

#include "common/printing/number_format.h"
#include "common/report/print_file.h"

#include <algorithm>

namespace {

using amb::records::RecArticolo;

TEST(Reorder, TheShortfallIsRoundedUpToWholePacks)
{
    struct Case
    {
        double mancante, pezzi, riordino;
    };
    // A shortfall of 7 in packs of 5 needs two packs, so 10. 12.000000000001 in packs of 6 is a
    // hair over two packs and must stay 12, where a bare ceiling would give 18. A negative
    // shortfall or a pack of 0 pieces gives 0.
    const Case cases[] = {
        {7, 5, 10},
        {0.5, 5, 5},
        {10, 5, 10},
        // A whole number of packs but for the error of the sums: not one pack more.
        {0.3 * 3, 0.3, 0.9},
        {12.000000000001, 6, 12},
        {-3, 5, 0},
        {4, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ambstmr::riordino(c.mancante, c.pezzi), c.riordino, 1e-9) << c.mancante;
}

TEST(Reorder, TheExaminedQuantityCountsWhatTheBoxesSay)
{
    vb::Installation install{"/nonexistent"};
    amb::printing::Settings st(install, 0);
    st.config[1] = "1";
    st.config[5] = "2";
    // Every article made here has 2 pieces committed and 3 on order from suppliers, so ticking
    // both of those boxes adds 5.
    auto art = [](double disp, double minimo, double pezzi, double prezzo, double clienti = 0) {
        RecArticolo a;
        a.disponibile = disp;
        a.scortaminima = minimo;
        a.pezziconfezione = pezzi;
        a.prezzoacquisto = prezzo;
        a.ordinatoclienti = clienti;
        a.impegnato = 2;
        a.ordinatofornitori = 3;
        return a;
    };
    using Cells = std::array<std::string, 5>;
    const ambstmr::Esame none{}, clienti{true, false, false};
    // 12 - 5 leaves 7 short, two packs of 5 make 10, and 10 at 2.5 each give 25.
    const auto r1 = ambstmr::scorteArticolo(st, true, none, art(5, 12, 5, 2.5));
    ASSERT_TRUE(r1);
    EXPECT_EQ((*r1)[3], "10,00");
    EXPECT_EQ((*r1)[4], "25,00");
    // Half a piece short still costs one whole pack.
    const auto r2 = ambstmr::scorteArticolo(st, true, none, art(11.5, 12, 5, 1));
    ASSERT_TRUE(r2);
    EXPECT_EQ((*r2)[3], "5,00");
    // A quantity equal to the minimum is not short.
    EXPECT_FALSE(ambstmr::scorteArticolo(st, true, none, art(12, 12, 5, 1)));
    // With a minimum of 0 even a negative quantity is left out.
    EXPECT_FALSE(ambstmr::scorteArticolo(st, true, none, art(-4, 0, 5, 1)));
    // Customer orders count only when asked for.
    EXPECT_FALSE(ambstmr::scorteArticolo(st, true, none, art(20, 10, 5, 1, 15)));
    // 20 - 15 is 5, below the minimum of 10.
    const auto r3 = ambstmr::scorteArticolo(st, true, clienti, art(20, 10, 5, 1, 15));
    ASSERT_TRUE(r3);
    EXPECT_EQ((*r3)[0], "5,00");
    // Supplier orders and commitments raise it: 9 + 3 + 2 is not below 12.
    EXPECT_FALSE(ambstmr::scorteArticolo(st, true, {false, true, true}, art(9, 12, 1, 1)));
    // No pieces per pack: listed, with no reorder and no value.
    const auto r4 = ambstmr::scorteArticolo(st, true, none, art(1, 3, 0, 1));
    ASSERT_TRUE(r4);
    EXPECT_EQ((*r4)[3], "");
    EXPECT_EQ((*r4)[4], "");
    // The stock analysis lists every article, the boxes left aside.
    const auto g = ambstmr::scorteArticolo(st, false, clienti, art(0, 0, 0, 0, 4));
    ASSERT_TRUE(g);
    // A zero shows as an empty cell, and the ticked customer box does not turn the first cell into
    // -4.
    EXPECT_EQ(*g, (Cells{"", "2,00", "2,00", "4,00", "3,00"}));
}

// A is short by itself (5 against 12). B is short only when its 15 customer orders are taken from
// 20 (5 against 10). C is given neither stock nor a minimum, so only the stock analysis lists it.
class StockGrid : public StockAnalysisTest
{
protected:
    void SetUp() override
    {
        StockAnalysisTest::SetUp();
        putArticle(1, "A", 5, [](RecArticolo& a) {
            a.scortaminima = 12;
            a.pezziconfezione = 5;
            a.prezzoacquisto = 2.5;
        });
        putArticle(2, "B", 20, [](RecArticolo& a) {
            a.scortaminima = 10;
            a.pezziconfezione = 1;
            a.ordinatoclienti = 15;
        });
        putArticle(3, "C", 0);
    }
};

TEST_F(StockGrid, TheReorderAnalysisListsTheShortArticlesAndTheBoxAddsTheCustomerOrders)
{
    startProgram();
    EXPECT_EQ(window().elenco.textMatrix(0, 3), "Giacenza");
    // The grid is padded: one article is listed, yet it has 26 rows.
    EXPECT_EQ(window().elenco.rows(), 26);
    EXPECT_EQ(listed(), std::vector<std::string>{"A"});
    // Grid columns 3 to 7 hold the five cells of scorteArticolo, and column 8 the article's
    // number.
    EXPECT_EQ(cell(1, 7), "25,00");
    EXPECT_EQ(cell(1, 8), "1");
    window().ordcli[0].setValue(1);
    EXPECT_EQ(listed(), std::vector<std::string>{"A"}); // nothing until asked
    window().bottone[4].click();
    EXPECT_EQ(listed(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(cell(2, 8), "2");
    // Changing the analysis refills the list at once, without button 4.
    window().Combo1.setListIndex(1);
    EXPECT_EQ(window().elenco.textMatrix(0, 7), "Ord.fornitori");
    EXPECT_EQ(listed(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(cell(3, 3), "");
}

TEST_F(StockGrid, ThePdfOfTheStockAnalysisCarriesItsTitleAndRows)
{
    std::vector<std::string> lines;
    startProgram();
    // Set after startProgram, since the program must exist, and before the click that runs the
    // converter.
    program->runProgram = reportstest::pdfStandIn(install(), lines);
    window().Combo1.setListIndex(1);
    // Queued before the click, because the message box is answered while the click is still
    // running.
    host.answerNext(forms::MsgResult::Ok);
    window().bottone[1].click();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("analisigiacenze.pdf"), std::string::npos);
    EXPECT_NE(host.lastMessage().text.find("Il file analisigiacenze.pdf è stato creato"),
              std::string::npos);
    vb::Err err;
    amb::report::PrintFileReader in(err);
    ASSERT_TRUE(in.open(amb::report::printFilePath(install())));
    std::vector<std::string> texts;
    amb::report::RecStampa r;
    while (in.read(r))
        if (amb::report::kindOf(r.tipo) == amb::report::RecordKind::Text)
            texts.push_back(vb::trim(r.testo));
    err.clear(); // the end of the file
    for (const char* t : {"Analisi giacenze", "Giacenza", "Articolo A", "Articolo C"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
}

} // namespace
