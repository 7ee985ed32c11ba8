/*
 * Checks the sales analysis by writing customers, articles and movements to the archives, starting
 * the program, and reading back the grid or the print file. The records are written before
 * startProgram(), which also sets the period to the year 2024. After that compute() picks the
 * detailed or the grouped view and fills the grid, so a changed name range or period shows once it
 * has been called again.
 */
#include "reports/ambstcm/tests/ambstcm_fixture.h"

#include "common/report/print_file.h"
#include "reports/testing/fake_pdf_program.h"
#include "reports/testing/printed_rows.h"

#include <fstream>

namespace {

using amb::records::RecCliente;
using amb::records::RecMovMag;
using Rows = std::vector<std::string>;

// Lines beginning with # are notes in the expected file and are skipped; the others are joined
// again with a newline after each. A file that can't be opened fails the test but still returns an
// empty string.
std::string golden(const std::string& name)
{
    std::ifstream in(std::string(AMBSTCM_TEST_DATA) + "/" + name);
    EXPECT_TRUE(in) << name;
    std::string out, line;
    while (std::getline(in, line))
        if (!line.starts_with("#"))
            out += line + "\n";
    return out;
}

TEST_F(SalesAnalysisTest, TheNameBoundsCompareWholeNamesAndDeletedCustomersNeverShow)
{
    putCustomer(1, "BIANCHI");
    putCustomer(2, "CARLO");
    putCustomer(3, "ADAMI", [](RecCliente& c) { c.eliminato = 1; });
    putArticle(1, "A1", 0);
    // All three customers, the deleted one too, get a sale inside the period, so a name missing
    // from a list is due to the bounds or the deletion and not to a lack of sales.
    for (int c = 1; c <= 3; ++c)
        sale("20240105", 1, c, 1, 10);
    startProgram();
    struct Case
    {
        const char* da;
        const char* a;
        std::vector<std::string> nomi;
    };
    // The end "C" drops CARLO because the longer name sorts after it, and the lower-case bounds
    // give the same result as capitals would.
    const Case cases[] = {{"", "", {"BIANCHI", "CARLO"}},
                          {"", "C", {"BIANCHI"}},
                          {"", "c", {"BIANCHI"}},
                          {"carlo", "", {"CARLO"}},
                          {"D", "", {}}};
    for (const Case& k : cases) {
        window().t_inizio.setText(k.da);
        window().t_fine.setText(k.a);
        compute(false);
        std::vector<std::string> nomi;
        // A customer's name stands on its first row alone; the rows below it, the total and the
        // blank separator have an empty first cell.
        for (int r = 1; r < window().righe(); ++r)
            if (!cell(r, 0).empty())
                nomi.push_back(cell(r, 0));
        EXPECT_EQ(nomi, k.nomi) << k.da << " - " << k.a;
    }
}

// Counted: the period's sales of the customer, the first and the last day included, in archive
// order; one of an article past the archive with an empty text. Not counted: a cancelled sale,
// a load, a movement outside the progressives, one outside the period, another customer's.
class CustomerSales : public SalesAnalysisTest
{
protected:
    void SetUp() override
    {
        SalesAnalysisTest::SetUp();
        putCustomer(1, "ROSSI");
        putCustomer(2, "VERDI");
        putArticle(1, "A1", 0);
        putArticle(2, "A2", 0);
        // The latest sale is written first, so a list in date order would differ from the expected
        // one in archive order.
        sale("20241231", 2, 1, 2, 10);
        sale("20240101", 1, 1, 3, 10);
        sale("20240301", 16500, 1, 1, 5);
        // Takes back the three pieces of A1 sold above: the detailed view shows both rows, while
        // the grouped view adds them to 3 - 3 = 0 and drops the article.
        sale("20240302", 1, 1, -3, 10);
        sale("20240303", 2, 1, 1, 13);
        sale("20240304", 1, 2, 1, 10);
        sale("20240305", 2, 1, 7, 1, [](RecMovMag& m) { m.annullato = 1; });
        sale("20240306", 2, 1, 7, 1, [](RecMovMag& m) { m.tipo = 0; });
        sale("20240307", 2, 1, 7, 1, [](RecMovMag& m) { m.progressivi = 0; });
        sale("20231231", 2, 1, 7, 1);
        sale("20250101", 2, 1, 7, 1);
    }
};

TEST_F(CustomerSales, TheDetailedViewListsEachSaleAndTheCustomersTotal)
{
    startProgram();
    compute(false);
    // ROSSI's total is 20 + 30 + 5 - 30 + 13 = 38. A blank row follows each customer's total.
    EXPECT_EQ(rows(), (Rows{"ROSSI | 31/12/2024 | A2 Articolo A2 | 2,00 | 10,00 | 20,00",
                            " | 01/01/2024 | A1 Articolo A1 | 3,00 | 10,00 | 30,00",
                            " | 01/03/2024 |  | 1,00 | 5,00 | 5,00",
                            " | 02/03/2024 | A1 Articolo A1 | -3,00 | 10,00 | -30,00",
                            " | 03/03/2024 | A2 Articolo A2 | 1,00 | 13,00 | 13,00",
                            " |  | Totale |  |  | 38,00", " |  |  |  |  | ",
                            "VERDI | 04/03/2024 | A1 Articolo A1 | 1,00 | 10,00 | 10,00",
                            " |  | Totale |  |  | 10,00", " |  |  |  |  | "}));
    // Column 7 holds the customer's number with a leading blank, so it is read here without the
    // trimming of cell(). Row 8 is VERDI's first, after ROSSI's five sales, total and blank row.
    EXPECT_EQ(window().elenco.textMatrix(1, 7), " 1");
    EXPECT_EQ(window().elenco.textMatrix(8, 7), " 2");
    EXPECT_EQ(window().elenco.rows(), 28);
}

TEST_F(CustomerSales, TheGroupedViewSumsEveryArticleAndDropsThoseThatSumToNothing)
{
    startProgram();
    compute(true);
    // The price of a grouped row is the amount divided by the quantity: A2 sold 2 at 10 and 1 at
    // 13, which gives 33 / 3 = 11. Dropping A1 leaves ROSSI's total at 38, as in the detailed
    // view.
    EXPECT_EQ(rows(), (Rows{"ROSSI |  | A2 Articolo A2 | 3,00 | 11,00 | 33,00",
                            " |  |  | 1,00 | 5,00 | 5,00", " |  | Totale |  |  | 38,00",
                            " |  |  |  |  | ", "VERDI |  | A1 Articolo A1 | 1,00 | 10,00 | 10,00",
                            " |  | Totale |  |  | 10,00", " |  |  |  |  | "}));
    // Again: nothing carried over from the first run.
    compute(true);
    // Sums kept from the first run would show 6,00 here, and 20,00 for VERDI in row 5.
    EXPECT_EQ(cell(1, 3), "3,00");
    EXPECT_EQ(cell(5, 5), "10,00");
}

TEST_F(CustomerSales, TheGroupedPrintFileHoldsTheRowsOfTheGrid)
{
    startProgram();
    compute(true);
    std::vector<std::string> started;
    program->runProgram = reportstest::fakePdfProgram(install(), started);
    host.setAutoAcknowledge(true);
    window().bottone[1].click();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("venditeclienti.pdf"), std::string::npos);
    EXPECT_NE(host.lastMessage().text.find("Il file venditeclienti.pdf è stato creato"),
              std::string::npos);
    EXPECT_EQ(reportstest::printedRows(amb::report::printFilePath(install()), "Cliente"),
              golden("grouped_sales.txt"));
}

TEST_F(SalesAnalysisTest, APeriodThatEndsBeforeItStartsListsNothing)
{
    putCustomer(1, "ROSSI");
    putArticle(1, "A1", 0);
    sale("20240601", 1, 1, 1, 10);
    startProgram();
    window().text1[0].setText("01/07/2024");
    window().text1[1].setText("30/06/2024");
    compute(false);
    // One means that just the heading row is in use: neither a customer's name nor a total is
    // written.
    EXPECT_EQ(window().righe(), 1);
}

} // namespace
