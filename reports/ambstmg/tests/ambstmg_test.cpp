#include "reports/ambstmg/tests/ambstmg_fixture.h"

#include "common/report/testing/print_expectation.h"
#include "platform/testing/outside_tools.h"
#include "reports/testing/carried_pages.h"
#include "reports/testing/printed_rows.h"

#include <algorithm>
#include <map>

namespace {

TEST_F(JournalTest, TheCarryForwardCutsToCentsAndTakesEveryEarlierMovementWhereverItStands)
{
    movement("20231231", 5, 0);     // before the carry-forward start
    movement("20240110", 2.567, 0); // carried: 2.56
    movement("20240305", 2.567, 0); // listed: 2,57
    movement("20240306", 1, 1);
    movement("20240307", 9, 1, 1); // cancelled
    movement("20240120", 1.5, 1);  // carried, after the period's in the archive
    movement("20250101", 7, 0);    // after the period
    startProgram();
    window().text1[0].setText("01/03/2024");
    window().text1[1].setText("31/12/2024");
    window().text1[2].setText("01/01/2024");
    window().bottone[4].click();
    EXPECT_EQ(cell(1, 3), "Riporto");
    EXPECT_EQ(cell(1, 5), "2,56");
    EXPECT_EQ(cell(1, 6), "1,50");
    EXPECT_EQ(cell(2, 0), "3");
    EXPECT_EQ(cell(2, 1), "05/03/2024");
    EXPECT_EQ(cell(2, 2), "A");
    EXPECT_EQ(cell(2, 5), "2,57");
    EXPECT_EQ(cell(3, 6), "1,00");
    EXPECT_EQ(cell(4, 3), "A riportare");
    EXPECT_EQ(cell(4, 5), "5,13");
    EXPECT_EQ(cell(4, 6), "2,50");
    EXPECT_EQ(window().righe(), 5);
}

TEST_F(JournalTest, APortraitPdfPageHoldsSixtyOneMovementsBetweenItsCarryLines)
{
    for (int n : {61, 62}) {
        movements = 0;
        for (int i = 0; i < n; ++i)
            movement("20240201", 1, i % 2);
        program.reset();
        startProgram();
        std::vector<std::string> started;
        pdfMade(started);
        host.answerNext(forms::MsgResult::Ok);
        window().bottone[1].click();
        ASSERT_EQ(started.size(), 1u);
        EXPECT_NE(started[0].find("giornalemagazzino.pdf"), std::string::npos);
        const auto p = pages();
        ASSERT_EQ(p.size(), n == 61 ? 1u : 2u) << n;
        auto at = [](const std::vector<std::string>& page, const std::string& t) {
            return std::find(page.begin(), page.end(), t) - page.begin();
        };
        const auto& first = p[0];
        ASSERT_LT(at(first, "Riporto"), static_cast<long>(first.size()));
        ASSERT_LT(at(first, "A riportare"), static_cast<long>(first.size()));
        if (n == 62) {
            // Row by row, the hand-made print of the two pages.
            EXPECT_EQ(reportstest::printedRows(amb::report::printFilePath(install()), "Reg."),
                      readBytes(std::string(AMBSTMG_TEST_DATA) + "/giornale_due_pagine.txt"));
            // The whole print file, byte for byte, against the records written by hand.
            EXPECT_EQ(readBytes(amb::report::printFilePath(install())),
                      ambtest::expectedFile(AMBSTMG_TEST_DATA, "giornale_due_pagine_print.txt"));
            // The first page carries 31 loads and 30 unloads, the second opens with them.
            const auto& second = p[1];
            const long riporto = at(second, "Riporto");
            ASSERT_LT(riporto + 2, static_cast<long>(second.size()));
            EXPECT_EQ(second[static_cast<size_t>(riporto) + 1], "31,00");
            EXPECT_EQ(second[static_cast<size_t>(riporto) + 2], "30,00");
            const long fine = at(first, "A riportare");
            EXPECT_EQ(first[static_cast<size_t>(fine) + 1], "31,00");
            EXPECT_EQ(first[static_cast<size_t>(fine) + 2], "30,00");
            EXPECT_LT(at(second, "A riportare"), static_cast<long>(second.size()));
        }
    }
}

// Three pages on each route, from a carry-forward that is not zero: every page opens with
// "Riporto" and closes on its last line, the last page too, with "A riportare", both with the
// loads and unloads of every movement before them; no movement is lost or repeated. The
// carry-forward's first day is carried, the period's last day listed.
TEST_F(JournalTest, EveryPageOfBothRoutesOpensAndClosesOnItsLastLineWithTheRunningTotals)
{
    movement("20240101", 3.5, 0);  // the carry-forward's first day: carried
    movement("20240229", 1.25, 1); // the day before the period: carried
    movement("20231231", 40, 0);   // before the carry-forward: nowhere
    // Movements 4 .. 153 in the period, the last on its last day.
    std::map<long, std::pair<double, double>> moved; // record number: load, unload
    for (int i = 0; i < 150; ++i) {
        const double q = 0.25 * (i % 7 + 1);
        const int tipo = i % 3 == 0 ? 1 : 0;
        movement(i == 149 ? "20241231" : "20240601", q, tipo);
        moved[movements] = tipo == 0 ? std::pair{q, 0.0} : std::pair{0.0, q};
    }
    startProgram();
    window().text1[0].setText("01/03/2024");
    window().text1[1].setText("31/12/2024");
    window().text1[2].setText("01/01/2024");
    window().bottone[4].click();
    struct Case
    {
        const char* route;
        int button;
        // The y of the page's last line: in the print file row 62 (27 + 4 x 62 mm); on the
        // printer the first line position whose top, 505 + 1300 + i x 240 twips (A4 with the
        // default margins and row height), lies below 15996 - 400: i = 58.
        double foot;
    };
    for (const Case& c : {Case{"PDF", 1, 275}, Case{"printer", 2, 15725}}) {
        SCOPED_TRACE(c.route);
        std::vector<std::string> started;
        pdfMade(started);
        host.answerNext(c.button == 1 ? forms::MsgResult::Ok : forms::MsgResult::Yes);
        window().bottone[c.button].click();
        const auto p = reportstest::lastPrintout(
            c.button == 1, amb::report::printFilePath(install()), host, "Reg.");
        ASSERT_EQ(p.size(), 3u);
        double carichi = 3.5, scarichi = 1.25;
        auto carry = [&](const char* label) {
            return reportstest::carryRow(label, carichi, scarichi);
        };
        long next = 4;
        for (size_t k = 0; k < p.size(); ++k) {
            SCOPED_TRACE(k);
            const auto& rows = p[k];
            ASSERT_GE(rows.size(), 3u);
            EXPECT_EQ(rows.front().text, carry("Riporto"));
            for (size_t i = 1; i + 1 < rows.size(); ++i) {
                ASSERT_EQ(vb::val(rows[i].text), next) << rows[i].text;
                carichi += moved[next].first;
                scarichi += moved[next].second;
                ++next;
            }
            EXPECT_EQ(rows.back().text, carry("A riportare"));
            EXPECT_EQ(rows.back().y, c.foot);
        }
        EXPECT_EQ(next, 154);
    }
}

TEST_F(JournalTest, AnOutsideReaderOfTheMovementsFindsTheClosingCarryLine)
{
    AMB_NEED_TOOLS("python3");
    // Before the carry-forward start, carried, listed and after the period, in mixed archive
    // order; cancelled ones and negative quantities among them.
    const char* dates[] = {"20231215", "20240105", "20240220", "20240301",
                           "20240615", "20241231", "20250102", "20240229"};
    for (int i = 0; i < 60; ++i)
        movement(dates[i % 8], 0.25 * (i % 9) + 0.007 * (i % 3) - (i % 4 == 0 ? 1.5 : 0), i % 3,
                 i % 11 == 0);
    startProgram();
    window().text1[0].setText("01/03/2024");
    window().text1[1].setText("31/12/2024");
    window().text1[2].setText("01/01/2024");
    window().bottone[4].click();
    const ambtest::CommandOutput totals =
        ambtest::runCommand("python3 '" AMB_JOURNAL_TOTALS "' '" + companyFile("ambrelo.mag") +
                            "' 20240101 20240301 20241231");
    ASSERT_EQ(totals.status, 0);
    ASSERT_EQ(totals.lines.size(), 1u);
    auto shown = [](std::string t) {
        std::replace(t.begin(), t.end(), '.', ',');
        return t == "0,00" || t == "-0,00" ? std::string() : t;
    };
    const std::string& l = totals.lines[0];
    const int last = window().righe() - 1;
    EXPECT_EQ(cell(last, 3), "A riportare");
    EXPECT_EQ(cell(last, 5), shown(l.substr(0, l.find('|'))));
    EXPECT_EQ(cell(last, 6), shown(l.substr(l.find('|') + 1)));
}

} // namespace
