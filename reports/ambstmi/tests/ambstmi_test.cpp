/*
 * Drives the inventory window through its controls on the headless host and checks grid cells, the
 * bytes of the article file and the print file. Articles and movements go into the files before
 * startProgram, and results are read back after it or after a click. Expected figures are worked
 * out by hand, except in one test that takes them from a separate Python script.
 */
#include "reports/ambstmi/tests/ambstmi_fixture.h"
#include "reports/testing/pdf_stand_in.h"

#include "common/report/print_file.h"
#include "platform/testing/outside_tools.h"

#include <algorithm>
#include <map>

namespace {

using amb::records::RecArticolo;

TEST_F(InventoryTest, TheTotalIsTheSumOfTheRoundedRowsAndEmptyStockIsHiddenOnRequest)
{
    for (long n = 1; n <= 3; ++n)
        putArticle(n, "A" + std::to_string(n), 1, [](RecArticolo& a) { a.valoremedio = 0.005; });
    // Stock 0 keeps this article out of the first list, although it has a value of 3 per piece.
    putArticle(4, "Z", 0, [](RecArticolo& a) { a.valoremedio = 3; });
    putArticle(5, "N", -2, [](RecArticolo& a) {
        a.valoremedio = 1;
        a.impegnato = 0;
    });
    startProgram();
    // Three rows of 0.01 each (0.005 rounds up), the one of stock -2, then the total.
    EXPECT_EQ(cell(1, 6), "0,01");
    EXPECT_EQ(cell(4, 0), "N");
    EXPECT_EQ(cell(4, 4), "-2,00");
    EXPECT_EQ(cell(5, 1), "Valore complessivo");
    // 3 x 0.01 - 2 x 1 = -1.97; adding the unrounded values would give -1.985 instead.
    EXPECT_EQ(cell(5, 6), "-1,97");
    // Heading, four articles and total take six rows; the grid still keeps 26.
    EXPECT_EQ(window().elenco.rows(), 26);
    // With the box off, Z is listed after N, so the total moves from row 5 to row 6.
    window().chk.setValue(0);
    window().bottone[4].click();
    EXPECT_EQ(cell(6, 1), "Valore complessivo");
    // The last cost values nothing here: no purchase price.
    window().Combo1.setListIndex(2);
    EXPECT_EQ(cell(6, 6), "");
}

TEST_F(InventoryTest, TheRecalculationPutsThePeriodQuantityAndLeavesEveryOtherFigure)
{
    putArticle(1, "A", 99, [](RecArticolo& a) { a.valoremedio = 2; });
    putArticle(2, "B", 7);
    movement("20240101", 1, 10, 0);
    // Dated on the period's last day, which still counts; the next movement, a day later, does
    // not.
    movement("20241231", 1, 4, 1);
    movement("20250101", 1, 5, 0);
    movement("20240601", 1, 3, 1, 1); // cancelled
    movement("20240301", 1, -1, 2);   // an unload of a negative quantity: a return
    movement("20240302", 9, 50, 0);   // names no article
    startProgram();
    window().text1[0].setText("01/01/2024");
    window().text1[1].setText("31/12/2024");
    const std::string before = readBytes(companyFile("ambrelo.art"));
    // The second run must give the same figures: a quantity added to the stored one would reach
    // 14. The sum is 10 loaded, less 4 unloaded, less an unload of -1, which makes 7; the stock of
    // 99 plays no part.
    for (int run = 0; run < 2; ++run) {
        window().bottone[5].click();
        EXPECT_TRUE(window().ricalcolato());
        EXPECT_EQ(readRecord<RecArticolo>("ambrelo.art", 1).giacenzaperiodo, 7);
        EXPECT_EQ(readRecord<RecArticolo>("ambrelo.art", 2).giacenzaperiodo, 0);
    }
    // Byte by byte, only the period quantity of each record changed.
    const std::string after = readBytes(companyFile("ambrelo.art"));
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        // Offsets 227 to 234 hold the eight bytes of giacenzaperiodo, the one field allowed to
        // differ.
        const size_t at = i % RecArticolo::length;
        if (at < 227 || at >= 235) {
            EXPECT_EQ(after[i], before[i]) << "byte " << at << " of record " << i / 327 + 1;
        }
    }
    // The final quantity shown is the period's from now on; B has none and is hidden.
    EXPECT_EQ(cell(1, 0), "A");
    EXPECT_EQ(cell(1, 4), "7,00");
    EXPECT_EQ(cell(1, 6), "14,00");
    EXPECT_EQ(cell(2, 1), "Valore complessivo");
}

TEST_F(InventoryTest, AnOutsideReaderOfTheMovementsFindsEachArticlesPeriodQuantity)
{
    AMB_NEED_TOOLS("python3");
    for (long n = 1; n <= 6; ++n)
        putArticle(n, "A" + std::to_string(n), 50);
    // Every fifth movement falls the day before the period and every eleventh is cancelled. The
    // days run from 10 to 28, so the date keeps eight digits; quantities are partly negative, and
    // articles run from 1 to 7.
    for (int i = 0; i < 40; ++i) {
        const std::string data = i % 5 == 0 ? "20231231" : "202406" + std::to_string(10 + i % 19);
        movement(data, 1 + i % 7, 0.25 * (i % 9) - (i % 4 == 0 ? 3 : 0), i % 3, i % 11 == 0);
    }
    startProgram();
    window().text1[0].setText("01/01/2024");
    window().text1[1].setText("31/12/2024");
    window().bottone[5].click();
    // The script reads the same movement file on its own and prints one "article|quantity" line
    // per article.
    const ambtest::CommandOutput sums =
        ambtest::runCommand("python3 '" AMB_PERIOD_QUANTITIES "' '" + companyFile("ambrelo.mag") +
                            "' 20240101 20241231");
    ASSERT_EQ(sums.status, 0);
    std::map<long, double> expected;
    for (const std::string& l : sums.lines)
        expected[std::stol(l.substr(0, l.find('|')))] = std::stod(l.substr(l.find('|') + 1));
    // Article 7 is named by movements but the archive has six: passed over.
    EXPECT_EQ(expected.count(7), 1u);
    // An article without a line in the script's output counts as 0, since the map's operator[]
    // creates it so.
    for (long n = 1; n <= 6; ++n)
        EXPECT_NEAR(readRecord<RecArticolo>("ambrelo.art", n).giacenzaperiodo, expected[n], 1e-9)
            << n;
    // Still six records long, so article 7's movements have not added one.
    EXPECT_EQ(readBytes(companyFile("ambrelo.art")).size(), 6u * RecArticolo::length);
}

TEST_F(InventoryTest, ThePdfPrintsTheArticlesAndTheTotal)
{
    putArticle(1, "A", 4, [](RecArticolo& a) { a.valoremedio = 2.5; });
    std::vector<std::string> lines;
    startProgram();
    // Replaces the launch of the converter, so the click leaves its command line in lines.
    program->runProgram = reportstest::pdfStandIn(install(), lines);
    // Queued before the click, because the message box is answered while the click is still
    // running.
    host.answerNext(forms::MsgResult::Ok);
    window().bottone[1].click();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("inventario.pdf"), std::string::npos);
    vb::Err err;
    amb::report::PrintFileReader in(err);
    ASSERT_TRUE(in.open(amb::report::printFilePath(install())));
    std::vector<std::string> texts;
    amb::report::RecStampa r;
    while (in.read(r))
        if (amb::report::kindOf(r.tipo) == amb::report::RecordKind::Text)
            texts.push_back(vb::trim(r.testo));
    err.clear(); // the end of the file
    // The total 10,00 is 4 pieces at 2.5.
    for (const char* t : {"Inventario", "Q.ta finale", "Articolo A", "Valore complessivo", "10,00"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
}

} // namespace
