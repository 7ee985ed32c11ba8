/*
 * Checks both statistics on five articles whose progressives are written directly into the
 * records, so that each expected figure can be worked out by hand. One test compares the grids and
 * then the effect of a filter, the other follows the purchases as far as the print file. Both
 * start their window through the fixture's startProgram, which ends the previous program first.
 */
#include "reports/ambstmt/tests/ambstmt_fixture.h"
#include "reports/testing/article_variant_check.h"
#include "reports/testing/pdf_stand_in.h"

#include "reports/testing/printed_rows.h"

namespace {

using amb::records::RecArticolo;
using ambstmt::Statistica;

// Bought and sold, bought only, sold only at a loss of credit notes, a quantity without value,
// and a deleted article.
class StatisticsOfArticles : public StatisticsTest
{
protected:
    void SetUp() override
    {
        StatisticsTest::SetUp();
        // Returns the function handed to putArticle. The four figures are captured by copy,
        // because it is used after this call has returned.
        auto progressivi = [](double qa, double va, double qv, double vv) {
            return [=](RecArticolo& a) {
                a.qtaacquistata = qa;
                a.importoacquisti = va;
                a.qtavenduta = qv;
                a.importovendite = vv;
            };
        };
        putArticle(1, "A", 0, progressivi(10, 25, 4, 18));
        putArticle(2, "B", 0, progressivi(6, 9, 0, 0));
        putArticle(3, "C", 0, progressivi(0, 0, -2, -7.5));
        // D has quantities on both sides but no value, so it must appear in neither list: the
        // value decides, not the quantity.
        putArticle(4, "D", 0, progressivi(5, 0, 3, 0));
        // E has a value on both sides, so only the deletion mark can keep it out. Counted, it
        // would raise the totals to 11,50 and 35,00.
        putArticle(5, "E", 0, [&](RecArticolo& a) {
            progressivi(1, 1, 1, 1)(a);
            a.eliminato = 1;
        });
    }
};

TEST_F(StatisticsOfArticles, EachListsTheArticlesWithAValueOfItsOwnPairOfProgressives)
{
    struct Case
    {
        Statistica statistica;
        amb::reportprogram::ProgrammaArticoli programma;
        const char* quantita;
        // The codes, then the total row: 18 - 7.5 = 10.50 for the sales, 25 + 9 = 34.00 for the
        // purchases.
        std::vector<std::string> rows;
    } cases[] = {
        {Statistica::Vendite,
         amb::reportprogram::ProgrammaArticoli::StatisticaVendite,
         "Venduto",
         {"A", "C", "Valore complessivo 10,50"}},
        {Statistica::Acquisti,
         amb::reportprogram::ProgrammaArticoli::StatisticaAcquisti,
         "Acquistato",
         {"A", "B", "Valore complessivo 34,00"}},
    };
    for (const Case& c : cases) {
        startProgram(c.statistica);
        reportstest::expectArticleVariant(window(), c.programma);
        EXPECT_EQ(window().elenco.textMatrix(0, 3), c.quantita);
        EXPECT_EQ(listed(), c.rows) << c.quantita;
        // Four rows are in use, header and total included, yet the grid keeps its 26.
        EXPECT_EQ(window().elenco.rows(), 26);
    }
    // The sales of A: 4 for 18, on average 4.50; C's credit notes listed as they are.
    startProgram(Statistica::Vendite);
    EXPECT_EQ(cell(1, 3), "4,00");
    EXPECT_EQ(cell(1, 4), "18,00");
    EXPECT_EQ(cell(1, 5), "4,50");
    EXPECT_EQ(cell(2, 3), "-2,00");
    EXPECT_EQ(cell(2, 4), "-7,50");
    // -7.5 / -2 = 3.75: the two signs cancel, so the average price of credit notes is positive.
    EXPECT_EQ(cell(2, 5), "3,75");
    // A filter takes effect at the next fill.
    window().t_inizio.setText("b");
    EXPECT_EQ(listed(), (std::vector<std::string>{"A", "C", "Valore complessivo 10,50"}));
    window().bottone[4].click();
    // A falls before the start code and the total shrinks to C alone. Case does not count: in byte
    // order "C" comes before "b" and would have been dropped.
    EXPECT_EQ(listed(), (std::vector<std::string>{"C", "Valore complessivo -7,50"}));
}

TEST_F(StatisticsOfArticles, ThePurchasesPdfHasItsOwnNameTitleAndQuantityCaption)
{
    std::vector<std::string> lines;
    startProgram(Statistica::Acquisti);
    // Must be set before the print button is clicked, so that the command line lands in `lines`
    // instead of running a converter.
    program->runProgram = reportstest::pdfStandIn(install(), lines);
    // The answer is queued ahead of the click that brings up the message.
    host.answerNext(forms::MsgResult::Ok);
    window().bottone[1].click();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("statisticaacquisti.pdf"), std::string::npos);
    EXPECT_NE(host.lastMessage().text.find("Il file statisticaacquisti.pdf è stato creato"),
              std::string::npos);
    // The rows are read from the print file, not from a PDF. The averages are 25 / 10 = 2.50 and 9
    // / 6 = 1.50.
    const std::string path = amb::report::printFilePath(install());
    // By hand: the captions, A and B, the total.
    EXPECT_EQ(reportstest::printedRows(path, "Articolo"), "page\n"
                                                          "A | Articolo A | 10,00 | 25,00 | 2,50\n"
                                                          "B | Articolo B | 6,00 | 9,00 | 1,50\n"
                                                          "Valore complessivo | 34,00\n");
    // The title and the column captions are not among the rows compared above, so they are looked
    // for in the raw bytes.
    const std::string all = readBytes(path);
    for (const char* t : {"Statistica acquisti", "Acquistato", "Valore medio"})
        EXPECT_NE(all.find(t), std::string::npos) << t;
}

} // namespace
