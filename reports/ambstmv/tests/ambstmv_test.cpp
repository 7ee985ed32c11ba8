/*
 * Runs the analysis on archives written by each test and checks the grid, the bytes of the work
 * file and the print file. The fixture's movement appends a record and raises the counter, while
 * period sets both dates and presses the start button, so movements have to be written before
 * period is called. Expected figures follow by hand from the quantities and prices given. The last
 * test runs two processes on the same company, since they share one work file.
 */
#include "reports/ambstmv/tests/ambstmv_fixture.h"
#include "reports/testing/pdf_stand_in.h"

#include "common/archives/analysis_file.h"
#include "platform/testing/two_processes.h"
#include "reports/testing/printed_rows.h"

#include <cstring>

namespace {

using amb::records::RecArticolo;

TEST_F(SoldGoodsTest, OnlyTheSalesOfThePeriodAreSummedAndACreditNoteTakesOff)
{
    putArticle(1, "A", 0);
    putArticle(2, "B", 0);
    putArticle(3, "C", 0);
    putArticle(4, "D", 0, [](RecArticolo& a) { a.eliminato = 1; });
    putArticle(5, "E", 0);
    // A: 3 at 10 on the first day, a credit note of 1 at 10 on the last.
    movement({"20240101", 1, 3, 10});
    // The two dates are the limits of the period, both included: 3 x 10 - 1 x 10 = 20 for 2
    // pieces.
    movement({"20241231", 1, -1, 10});
    // B: a fraction of a price and of a piece.
    movement({"20240615", 2, 1.5, 3.333});
    // C: what is no sale of the period.
    struct
    {
        const char* what;
        // In order: date, article, quantity, price, type, progressives, cancelled; what is left
        // out takes the fixture's defaults. Each case breaks a single condition of
        // venditaDelPeriodo, so losing any of those conditions would bring C into the list.
        Movimento m;
    } none[] = {
        {"the day before", {"20231231", 3}},
        {"the day after", {"20250101", 3}},
        {"cancelled", {"20240601", 3, 1, 10, 1, 1, 1}},
        {"a manual issue", {"20240601", 3, 1, 10, 1, 0}},
        {"goods on deposit", {"20240601", 3, 1, 10, 1, 99}},
        {"a purchase", {"20240601", 3, 1, 10, 0, 1}},
    };
    for (const auto& c : none)
        movement(c.m);
    // D is deleted, E sold at no price; the last two name no article of the archive.
    movement({"20240601", 4, 2, 10});
    // Seven pieces worth nothing: E stays out of the list because its value is 0, whatever its
    // quantity.
    movement({"20240601", 5, 7, 0});
    // Numbers 0 and 9 lie outside the five articles. They must neither stop the analysis nor add
    // to the total.
    movement({"20240601", 0, 1, 10});
    movement({"20240601", 9, 1, 10});
    startProgram();
    period("01/01/2024", "31/12/2024");
    ASSERT_EQ(row("A"), 1);
    EXPECT_EQ(cell(1, 3), "2,00");
    EXPECT_EQ(cell(1, 4), "20,00");
    EXPECT_EQ(cell(1, 5), "10,00");
    EXPECT_EQ(cell(1, 9), "1");
    ASSERT_EQ(row("B"), 2);
    EXPECT_EQ(cell(2, 3), "1,50");
    // 1.5 x 3.333 = 4.9995, shown as 5,00; divided by 1.5 again it gives the average of 3,33.
    EXPECT_EQ(cell(2, 4), "5,00");
    EXPECT_EQ(cell(2, 5), "3,33");
    EXPECT_EQ(cell(3, 1), "Valore complessivo");
    EXPECT_EQ(cell(3, 4), "25,00");
    for (int c = 6; c <= 8; ++c)
        EXPECT_EQ(cell(3, c), "zzzzzz");
    // The total is kept unrounded: 20 + 4.9995, which the grid shows as 25,00.
    EXPECT_DOUBLE_EQ(window().totale(), 24.9995);
    // The header, A, B and the total.
    EXPECT_EQ(window().righe(), 4);
    EXPECT_EQ(window().elenco.rows(), 26);
    for (const char* hidden : {"C", "D", "E"})
        EXPECT_EQ(row(hidden), -1) << hidden;
    // A period that ends before it begins counts nothing: the total row alone, empty.
    period("01/01/2025", "31/12/2024");
    EXPECT_EQ(cell(1, 1), "Valore complessivo");
    EXPECT_EQ(cell(1, 4), "");
}

TEST_F(SoldGoodsTest, TheWorkFileHoldsEachArticlesSumsAndKeepsTheRecordsPastTheArticles)
{
    putArticle(1, "A", 0);
    putArticle(2, "B", 0);
    // What an earlier analysis left: three records of other figures.
    writeBytes(companyFile("ambrelo.tmp"), std::string(3 * 88, 'x'));
    movement({"20240101", 1, 3, 10});
    movement({"20240102", 1, -1, 10});
    movement({"20240103", 2, 4, 2.5, 0}); // a purchase
    movement({"20240104", 3, 5, 1});      // past the articles
    startProgram();
    period("01/01/2024", "31/12/2024");
    // By hand: article 1 sold 2 for 20, article 2 nothing, record 3 as it was.
    std::string expected(2 * 88, '\0');
    // A record takes 88 bytes, with the quantity at offset 0 and the value at offset 8. The rest
    // is zero after the reset, and so is the whole of record 2, whose one movement is a purchase.
    const double quantita = 2, valore = 20;
    std::memcpy(&expected[0], &quantita, 8); // the build host is little-endian
    std::memcpy(&expected[8], &valore, 8);
    // With two articles only records 1 and 2 are reset, and the sale of article 3 is added
    // nowhere, so the old bytes remain.
    expected += std::string(88, 'x');
    EXPECT_EQ(readBytes(companyFile("ambrelo.tmp")), expected);
    // The run is over: its lock is gone.
    vb::Err err;
    // A second handle on the same file: its reset needs the lock, so it can succeed only if the
    // analysis has let go of it.
    amb::archives::AnalysisFile other(err);
    ASSERT_TRUE(other.open(companyFile("ambrelo.tmp")));
    EXPECT_TRUE(other.azzera(1, vb::LockWait{1, 1}));
}

TEST_F(SoldGoodsTest, TheFiltersChooseTheArticlesListed)
{
    // The stored category counts from 0, so "1" is Utensili. In the combo, entry 0 means no
    // filter, which puts Utensili at index 2.
    writeText(companyFile("ambrelo.tb2"), {"Ferramenta", "Utensili"});
    putArticle(1, "A1", 0, [](RecArticolo& a) {
        a.codfornitore2 = "ABCD";
        a.categoria = "1";
        a.descrizione = "Trapano";
    });
    putArticle(2, "B2", 0, [](RecArticolo& a) {
        // Holds "AB", but not at its start, so the supplier prefix "ab" must not find B2.
        a.codfornitore1 = "XAB";
        a.categoria = "0";
        a.descrizione = "Vite";
    });
    // Starts with the same word as A1's description, so the prefix "trapano" has to find both.
    putArticle(3, "C3", 0, [](RecArticolo& a) { a.descrizione = "Trapano a colonna"; });
    for (int n = 1; n <= 3; ++n)
        movement({"20240601", n, 1, 10});
    startProgram();
    struct Case
    {
        const char* what;
        std::function<void()> set;
        std::vector<std::string> codes;
    } cases[] = {
        {"no filter", [] {}, {"A1", "B2", "C3"}},
        {"a supplier prefix", [&] { window().Text[1].setText("ab"); }, {"A1"}},
        {"a category", [&] { window().Combo0[0].setListIndex(2); }, {"A1"}},
        {"a code range",
         [&] { window().t_inizio.setText("b2"), window().t_fine.setText("c3"); },
         {"B2", "C3"}},
        {"a description prefix", [&] { window().Text3.setText("trapano"); }, {"A1", "C3"}},
    };
    for (const Case& c : cases) {
        // The filters are cleared before each case sets its own; otherwise one case would narrow
        // the next.
        window().Text[1].setText("");
        window().Combo0[0].setListIndex(0);
        window().t_inizio.setText("");
        window().t_fine.setText("");
        window().Text3.setText("");
        c.set();
        period("01/01/2024", "31/12/2024");
        std::vector<std::string> listed;
        // Row 0 is the header and the last row the total, so the codes lie between them.
        for (int r = 1; r < window().righe() - 1; ++r)
            listed.push_back(cell(r, 0));
        EXPECT_EQ(listed, c.codes) << c.what;
        EXPECT_EQ(cell(window().righe() - 1, 1), "Valore complessivo") << c.what;
    }
    // The last case leaves A1 in row 1, and its category is shown by name, not by the stored
    // number.
    EXPECT_EQ(cell(1, 2), "Utensili");
}

TEST_F(SoldGoodsTest, ThePdfPrintsTheListInItsSortedOrderEndingWithTheTotal)
{
    putArticle(1, "A1", 0, [](RecArticolo& a) { a.descrizione = "Zucchero"; });
    putArticle(2, "B2", 0, [](RecArticolo& a) { a.descrizione = "Acqua"; });
    // 2 x 1.25 = 2.50 and 4 x 0.5 = 2.00, together 4.50.
    movement({"20240601", 1, 2, 1.25});
    movement({"20240601", 2, 4, 0.5});
    std::vector<std::string> lines;
    startProgram();
    period("01/01/2024", "31/12/2024");
    program->runProgram = reportstest::pdfStandIn(install(), lines);
    // Sorting by description puts Acqua before Zucchero, the reverse of the code order, so the
    // print shows whether it follows the grid.
    window().srx[1].click();
    host.answerNext(forms::MsgResult::Ok);
    window().bottone[1].click();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("analisivenduto.pdf"), std::string::npos);
    EXPECT_NE(host.lastMessage().text.find("Il file analisivenduto.pdf è stato creato "
                                           "all'interno della cartella "),
              std::string::npos);
    // By hand: the two articles by description, then the total.
    EXPECT_EQ(reportstest::printedRows(amb::report::printFilePath(install()), "Articolo"),
              "page\n"
              "B2 | Acqua | 4,00 | 2,00 | 0,50\n"
              "A1 | Zucchero | 2,00 | 2,50 | 1,25\n"
              "Valore complessivo | 4,50\n");
}

TEST_F(SoldGoodsTest, TwoAnalysesOfOneCompanyAtOnceEachListItsOwnFigures)
{
    constexpr int articles = 300;
    // Each article sells 1 at 2 in 2024 and 3 at 5 in 2025. The totals are then 300 x 2 = 600 and
    // 300 x 15 = 4500, far enough apart for sums mixed between the processes to show.
    for (int n = 1; n <= articles; ++n) {
        putArticle(n, "A" + std::to_string(1000 + n), 0);
        movement({"20240601", n, 1, 2});
        movement({"20250601", n, 3, 5});
    }
    const auto done = ambtest::inTwoProcesses([&](int process) {
        // Each process has its own host and program; what they share is the company's files.
        ambtest::HeadlessHost own;
        std::unique_ptr<ambstmv::Program> p;
        ambtest::startModule(p, own, install());
        ambstmv::Ambstmv& w = p->ambstmv();
        const bool first = process == 1;
        // Repeated so that the two processes have many chances to overlap between the reset and
        // the reading of the sums.
        for (int run = 0; run < 40; ++run) {
            w.text1[0].setText(first ? "01/01/2024" : "01/01/2025");
            w.text1[1].setText(first ? "31/12/2024" : "31/12/2025");
            w.bottone[4].click();
            // The two extra rows are the header and the total. The totals can be compared exactly,
            // because sums of small whole numbers have no rounding in a double.
            if (w.righe() != articles + 2 || w.totale() != articles * (first ? 2.0 : 15.0))
                return false;
            // Each row is checked as well, since errors in single articles could cancel out in the
            // total.
            for (int r = 1; r <= articles; ++r)
                if (vb::trim(w.elenco.textMatrix(r, 3)) != (first ? "1,00" : "3,00"))
                    return false;
        }
        return true;
    });
    // Each process hands back a single result, so a wrong figure in either one fails the test
    // here.
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
}

} // namespace
