#include "reports/ambstis/tests/ambstis_fixture.h"
#include "reports/testing/carried_pages.h"
#include "reports/testing/printed_rows.h"

#include "common/report/testing/print_expectation.h"
#include "platform/testing/cent_amounts.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/outside_tools.h"

#include <algorithm>
#include <fstream>
#include <map>

namespace {

using amb::records::RigaMovimento;

// The printed rows of the two ledgers of LedgerPrint, written by hand.
std::string twoLedgersByHand()
{
    std::ifstream in(std::string(AMBSTIS_TEST_DATA) + "/ledger_two_accounts.txt");
    EXPECT_TRUE(in);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AccountRange, TheBoxesGiveAZeroPaddedRangeOrTheWholeChart)
{
    struct Case
    {
        std::array<std::string, 3> dal, al;
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {{"5", "", ""}, {"", "", ""}, "05010001", "99999999"},
        {{"99", "99", "9999"}, {"01", "01", "0001"}, "01010001", "99999999"},
        {{"7", "2", "12"}, {"7", "2", "12"}, "07020012", "07020012"},
        {{"0", "100", "x"}, {"", "0", "10000"}, "01010001", "99999999"},
    };
    for (const Case& c : cases) {
        const auto [from, to] = ambstis::accountRange(c.dal, c.al);
        EXPECT_EQ(from, c.from) << c.dal[0];
        EXPECT_EQ(to, c.to) << c.dal[0];
    }
}

class LedgerGrid : public LedgersTest
{
protected:
    void SetUp() override
    {
        LedgersTest::SetUp();
        account(1, "05010001  ", "ROSSI");
        account(2, "40010001  ", "BIANCHI");
        account(3, "60010001  ", "ACQUISTI");
        entry("20240110", {{0, "05010001", 100}, {1, "60010001", 100}});
        entry("20240215", {{1, "05010001", 30}, {0, "60010001", 30}});
        entry("20240402", {{0, "05010001", 5}, {1, "60010001", 5}});
        entry("20240403", {{1, "40010001", 244}, {0, "60010001", 200}, {0, "18010001", 44}});
        entry("20240404", {{1, "40010001", 99}}, "Movimento annullato", 1);
    }
};

TEST_F(LedgerGrid, APeriodFromAprilCarriesTheRowsFromJanuaryAndEachAccountClosesWithItsBalance)
{
    startProgram();
    window().text1[0].setText("01/04/2024");
    window().cnti[0].setText("5");
    window().cntf[0].setText("5");
    window().bottone[4].click();
    // The progressives of the chart are all zero: the account is listed all the same.
    EXPECT_EQ(cell(1, 0), "05.01.0001");
    EXPECT_EQ(cell(1, 1), "ROSSI");
    EXPECT_EQ(cell(1, 4), "Riporto iniziale");
    EXPECT_EQ(cell(1, 5), "100,00");
    EXPECT_EQ(cell(1, 6), "30,00");
    EXPECT_EQ(cell(1, 7), "70,00");
    EXPECT_EQ(cell(1, 8), "1");
    EXPECT_EQ(cell(2, 2), "3");
    EXPECT_EQ(cell(2, 3), "02/04/2024");
    EXPECT_EQ(cell(2, 5), "5,00");
    EXPECT_EQ(cell(2, 7), "75,00");
    EXPECT_EQ(cell(3, 4), "A riportare");
    EXPECT_EQ(cell(3, 5), "105,00");
    EXPECT_EQ(cell(4, 4), "Saldo");
    EXPECT_EQ(cell(4, 5), "75,00");
    EXPECT_EQ(cell(5, 4), "");
    EXPECT_EQ(window().righe(), 6);
    EXPECT_EQ(window().elenco.rows(), 26);
}

TEST_F(LedgerGrid, ACreditBalanceShowsWithAMinusAndItsSaldoInTheCreditColumn)
{
    startProgram();
    window().regi.setValue(1);
    window().cnti[0].setText("40");
    window().cntf[0].setText("40");
    window().bottone[4].click();
    EXPECT_EQ(cell(2, 6), "244,00");
    EXPECT_EQ(cell(2, 7), "-244,00");
    // The other rows of the entry, amounts in parentheses on their own side.
    EXPECT_EQ(cell(3, 4), "60.01.0001 ACQUISTI");
    EXPECT_EQ(cell(3, 5), "(200,00)");
    EXPECT_EQ(cell(4, 4), "18.01.0001");
    EXPECT_EQ(cell(4, 5), "(44,00)");
    EXPECT_EQ(cell(5, 4), "A riportare");
    EXPECT_EQ(cell(6, 4), "Saldo");
    EXPECT_EQ(cell(6, 6), "244,00");
    EXPECT_EQ(cell(6, 5), "");
    // The cancelled entry is no movement.
    EXPECT_EQ(cell(7, 4), "");
    EXPECT_EQ(cell(8, 4), "");
}

TEST_F(LedgerGrid, TheGridPrintGivesTheCounterpartAmountsInParenthesesAndMakesProspettoPdf)
{
    startProgram();
    window().regi.setValue(1);
    window().saldo.setValue(1);
    window().bottone[4].click();
    std::vector<std::string> started;
    pdfMade(started);
    host.setAutoAcknowledge(true);
    window().bottone[1].click();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("prospetto.pdf"), std::string::npos);
    EXPECT_NE(host.lastMessage().text.find("Il file prospetto.pdf è stato creato"),
              std::string::npos);
    const auto p = pages();
    ASSERT_EQ(p.size(), 1u);
    const auto& t = p[0];
    EXPECT_NE(std::find(t.begin(), t.end(), "Mastrini"), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), "(200,00)"), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), "Saldo"), t.end()); // the eighth column's title
    EXPECT_NE(std::find(t.begin(), t.end(), "-244,00"), t.end());
}

// The journal's own bytes summed outside the suite: every account with rows in the period is
// listed, and its "A riportare" holds the carry-forward plus the period's movements.
TEST_F(LedgerGrid, EachAccountCarriesForwardWhatTheJournalSumsFromTheCarryForwardStart)
{
    AMB_NEED_TOOLS("python3");
    account(4, "60010002  ", "SERVIZI");
    for (int n = 0; n < 40; ++n) {
        const std::string day = std::string(n % 2 ? "202403" : "202405") +
                                vb::right("0" + std::to_string(1 + n % 28), 2);
        const double v = 1.25 * (n + 1);
        entry(day, {{0, n % 3 ? "05010001" : "60010002", v}, {1, "60010001", v}}, "", n % 7 == 0);
    }
    entry("20240701", {{0, "40010001", 1}, {1, "60010001", 1}}); // after the period
    startProgram();
    window().text1[0].setText("01/04/2024");
    window().text1[1].setText("30/06/2024");
    window().text1[2].setText("01/01/2024");
    window().bottone[4].click();
    std::map<std::string, std::string> shown;
    std::string code;
    for (int r = 1; r < window().righe(); ++r) {
        if (!cell(r, 0).empty())
            code = cell(r, 0);
        if (cell(r, 4) == "A riportare")
            shown[code.substr(0, 2) + code.substr(3, 2) + code.substr(6, 4)] =
                cell(r, 5) + "|" + cell(r, 6);
    }
    const ambtest::CommandOutput sums =
        ambtest::runCommand("python3 '" AMB_JOURNAL_SUMS "' '" + companyFile("ambrelo.gio") +
                            "' 20240101 20240401 20240630");
    ASSERT_EQ(sums.status, 0);
    std::map<std::string, std::string> expected;
    for (const std::string& l : sums.lines) {
        const std::string c = l.substr(0, l.find('|'));
        if (c != "18010001") // a row of no account of the chart
            expected[c] = l.substr(l.find('|') + 1);
    }
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(shown.count("40010001"), 1u);
}

TEST_F(LedgerGrid, APrintAnsweredNoPrintsNothing)
{
    startProgram();
    window().bottone[4].click();
    host.answerNext(forms::MsgResult::No, "Iniziare la stampa?");
    window().bottone[2].click();
    EXPECT_TRUE(host.printJobs().empty());
    EXPECT_EQ(host.lastMessage().title, "Stampa mastrini");
}

TEST_F(LedgerGrid, TheAccountListFillsTheEndAccountFromItsPicker)
{
    startProgram();
    window().setdata[1].click();
    ASSERT_TRUE(window().List1.visible());
    ASSERT_EQ(window().List1.listCount(), 3);
    window().List1.userSelect(1);
    EXPECT_FALSE(window().List1.visible());
    EXPECT_EQ(window().cntf[0].text(), "40");
    EXPECT_EQ(window().cntf[1].text(), "01");
    EXPECT_EQ(window().cntf[2].text(), "0001");
    EXPECT_EQ(window().cnti[0].text(), "");
}

} // namespace

namespace {

class LedgerPrint : public LedgersTest
{
protected:
    void SetUp() override
    {
        LedgersTest::SetUp();
        account(1, "05010001  ", "ROSSI");
        account(2, "40010001  ", "BIANCHI");
        account(3, "60010001  ", "ACQUISTI");
        for (int i = 0; i < 50; ++i)
            entry("20240110", {{0, "05010001", 10}, {1, "60010001", 10}});
        entry("20240201", {{1, "40010001", 7}, {0, "60010001", 7}});
    }
    // The ledgers printed one per account into the PDF, the PDF programs started in `started`.
    void printSeparately(std::vector<std::string>& started)
    {
        window().sepa.setValue(1);
        pdfMade(started);
        host.setAutoAcknowledge(true);
        window().bottone[1].click();
    }
    // The position of `text` in `page` after `from`, or -1.
    static long at(const std::vector<std::string>& page, const std::string& text, long from = 0)
    {
        auto it = std::find(page.begin() + from, page.end(), text);
        return it == page.end() ? -1 : it - page.begin();
    }
};

TEST_F(LedgerPrint, EachAccountHasItsPagesAndEveryPageChangeCarriesTheTotalsInBothOrientations)
{
    for (auto orientation : {forms::Orientation::Portrait, forms::Orientation::Landscape}) {
        SCOPED_TRACE(static_cast<int>(orientation));
        if (!program)
            startProgram();
        program->app().printer().setOrientation(orientation);
        window().cnti[0].setText("5");
        window().cntf[0].setText("40");
        window().sepa.setValue(1);
        std::vector<std::string> started;
        pdfMade(started);
        host.setAutoAcknowledge(true);
        window().bottone[1].click();
        ASSERT_EQ(started.size(), 1u);
        EXPECT_NE(started[0].find("mastrini.pdf"), std::string::npos);
        const auto p = pages();
        ASSERT_EQ(p.size(), 3u);
        // Portrait pages close once they hold 45 lines, landscape ones at their 43.
        const int first = orientation == forms::Orientation::Portrait ? 43 : 41;
        const std::string carried = std::to_string(first * 10) + ",00";
        for (int k = 0; k < 2; ++k)
            EXPECT_NE(at(p[k], "05.01.0001 ROSSI"), -1) << k;
        EXPECT_EQ(at(p[0], "Riporto iniziale"), 0);
        const long carry = at(p[0], "A riportare");
        ASSERT_NE(carry, -1);
        EXPECT_EQ(p[0][static_cast<size_t>(carry + 1)], carried);
        EXPECT_EQ(at(p[1], "Riporto iniziale"), 0);
        EXPECT_EQ(p[1][1], carried);
        const long end = at(p[1], "A riportare");
        ASSERT_NE(end, -1);
        EXPECT_EQ(p[1][static_cast<size_t>(end + 1)], "500,00");
        const long saldo = at(p[1], "Saldo", end);
        ASSERT_NE(saldo, -1);
        EXPECT_EQ(p[1][static_cast<size_t>(saldo + 1)], "500,00");
        EXPECT_NE(at(p[2], "40.01.0001 BIANCHI"), -1);
        EXPECT_EQ(at(p[2], "Riporto iniziale"), 0);
        EXPECT_NE(at(p[2], "Saldo"), -1);
        // Three pages numbered across the accounts.
        bool third = false;
        for (const std::string& t : p[2])
            third = third || t.find("Pagina 3") != std::string::npos;
        EXPECT_TRUE(third);
    }
}

// One ledger over three sheets and more on each route, its movements with one to three
// counterpart lines, from a carry-forward that is not zero: every page opens with "Riporto
// iniziale" and closes, on its last line, with "A riportare", both with the totals of every
// movement before them; a movement's lines stay together. The carry-forward's first day is
// carried, the period's last day listed.
TEST_F(LedgersTest, EveryPageOfBothRoutesCarriesTheTotalsAndKeepsEachMovementWithItsCounterparts)
{
    account(1, "05010001  ", "ROSSI");
    account(2, "60010001  ", "ACQUISTI");
    account(3, "60010002  ", "SERVIZI");
    account(4, "60010003  ", "CONSULENZE");
    const char* others[] = {"60010001", "60010002", "60010003"};
    entry("20240101", {{0, "05010001", 12.5}, {1, "60010001", 12.5}}); // carried
    entry("20240229", {{1, "05010001", 2.25}, {0, "60010001", 2.25}}); // carried
    entry("20231231", {{0, "05010001", 99}, {1, "60010001", 99}});     // nowhere
    std::map<long, std::pair<double, int>> moved; // entry: signed amount, counterparts
    for (int i = 0; i < 60; ++i) {
        const int n = i % 3 + 1;
        const double part = 0.5 + 0.25 * (i % 4);
        const int side = i % 5 == 0 ? 1 : 0;
        std::vector<RigaMovimento> rows{{static_cast<int16_t>(side), "05010001", n * part}};
        for (int k = 0; k < n; ++k)
            rows.push_back({static_cast<int16_t>(1 - side), others[k], part});
        entry(i == 59 ? "20241231" : "20240610", rows);
        moved[entries] = {side == 0 ? n * part : -n * part, n};
    }
    startProgram();
    window().text1[0].setText("01/03/2024");
    window().text1[1].setText("31/12/2024");
    window().text1[2].setText("01/01/2024");
    window().cnti[0].setText("5");
    window().cntf[0].setText("5");
    window().sepa.setValue(1);
    window().regi.setValue(1);
    for (const int button : {1, 2}) {
        SCOPED_TRACE(button == 1 ? "PDF" : "printer");
        const auto p = printedBy(button, "Reg.");
        ASSERT_GE(p.size(), 3u);
        double dare = 12.5, avere = 2.25;
        auto carry = [&](const char* label) { return reportstest::carryRow(label, dare, avere); };
        long next = 4;
        for (size_t k = 0; k < p.size(); ++k) {
            SCOPED_TRACE(k);
            const auto& rows = p[k];
            ASSERT_GE(rows.size(), 3u);
            EXPECT_EQ(rows.front().text, carry("Riporto iniziale"));
            const size_t closing = k + 1 == p.size() ? rows.size() - 2 : rows.size() - 1;
            size_t i = 1;
            while (i < closing) {
                // A movement line, then exactly its counterpart lines.
                ASSERT_TRUE(rows[i].text.starts_with(std::to_string(next) + " | ")) << rows[i].text;
                const auto [amount, counterparts] = moved[next];
                (amount > 0 ? dare : avere) += std::fabs(amount);
                for (int c = 1; c <= counterparts; ++c) {
                    ASSERT_LT(i + c, closing) << "entry " << next << " split";
                    EXPECT_TRUE(rows[i + c].text.starts_with("60.01.000")) << rows[i + c].text;
                }
                i += static_cast<size_t>(counterparts) + 1;
                ++next;
            }
            EXPECT_EQ(rows[closing].text, carry("A riportare"));
        }
        EXPECT_EQ(next, 64);
        EXPECT_EQ(p.back().back().text,
                  reportstest::carryRow("Saldo", {reportstest::twoDecimals(dare - avere)}));
    }
}

// The grid printed over several sheets on each route, its accounts' blocks of five to nine
// lines: an account's heading ("Riporto iniziale" under the account's code) never stands alone
// at the foot of a page, but on the page of its first movement; the pages hold the grid's rows
// and nothing more (this printout carries no totals).
TEST_F(LedgersTest, TheGridPrintoutKeepsEveryAccountsHeadingWithItsFirstMovement)
{
    const int accounts = 80;
    account(1, "60010001  ", "ACQUISTI");
    std::map<std::string, long> first; // the account's code shown, its first entry
    for (int k = 1; k <= accounts; ++k) {
        const std::string code = "0501" + vb::zeroPad(k, 4);
        account(k + 1, code + "  ", "CLIENTE " + std::to_string(k));
        // One to five movements, in an order that leaves some heading on a page's last line
        // on each route when nothing keeps it with its movements.
        for (int m = 0; m <= (28 * k * k + 2 * k) % 5; ++m) {
            entry("20240610", {{0, code, 10.0 + m}, {1, "60010001", 10.0 + m}});
            first.emplace("05.01." + vb::zeroPad(k, 4), entries);
        }
    }
    startProgram();
    window().cnti[0].setText("5");
    window().cntf[0].setText("5");
    window().bottone[4].click();
    ASSERT_EQ(cell(1, 0), "05.01.0001");
    size_t filled = 0;
    for (int r = 1; r < window().righe(); ++r)
        for (int c = 0; c < 7; ++c)
            if (!cell(r, c).empty()) {
                ++filled;
                break;
            }
    for (const int button : {1, 2}) {
        SCOPED_TRACE(button == 1 ? "PDF" : "printer");
        const auto p = printedBy(button, "Conto");
        ASSERT_GE(p.size(), 4u);
        size_t headings = 0, printed = 0;
        for (size_t k = 0; k < p.size(); ++k) {
            SCOPED_TRACE(k);
            const auto& rows = p[k];
            printed += rows.size();
            for (size_t i = 0; i < rows.size(); ++i) {
                if (rows[i].text.find("Riporto iniziale") == std::string::npos)
                    continue;
                ++headings;
                const std::string code = rows[i].text.substr(0, 10);
                ASSERT_EQ(first.count(code), 1u) << rows[i].text;
                if (i + 1 == rows.size()) {
                    ADD_FAILURE() << code << " alone at the foot of the page";
                    continue;
                }
                EXPECT_TRUE(rows[i + 1].text.starts_with(std::to_string(first[code]) + " | "))
                    << code << ": " << rows[i + 1].text;
            }
        }
        EXPECT_EQ(headings, static_cast<size_t>(accounts));
        EXPECT_EQ(printed, filled);
    }
}

// The ledgers printed after a fill of the same selection are the ones the grid was filled
// from: the journal is not read again (here it could not be); another selection reads it,
// and the journal that cannot be read makes no PDF.
TEST_F(LedgerPrint, ThePrintOfTheSelectionJustFilledTakesItsLedgersWithoutReadingTheJournal)
{
    startProgram();
    window().cnti[0].setText("5");
    window().cntf[0].setText("40");
    window().bottone[4].click();
    ambtest::failReads(program->files().gio.file());
    std::vector<std::string> started;
    printSeparately(started);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(reportstest::printedRows(amb::report::printFilePath(install()), "Reg."),
              twoLedgersByHand());
    window().cntf[0].setText("60");
    host.clearMessages();
    window().bottone[1].click();
    // The journal that cannot be read is said, and no PDF is made of no ledger.
    EXPECT_EQ(started.size(), 1u);
    ASSERT_FALSE(host.messages().empty());
    EXPECT_NE(host.messages().back().text.find("ambrelo.gio"), std::string::npos)
        << host.messages().back().text;
    program->err().clear();
}

// A fill past the grid's 31,999 rows: the rows up to the last are the ledgers' own and the
// cut is said; the printout of the same selection still gives the account the grid cut short
// whole, the others as the grid was filled.
TEST_F(LedgersTest, TheGridCutShowsTheLedgersFirstRowsAndThePrintGivesEveryAccountWhole)
{
    account(1, "05010001  ", "ROSSI");
    account(2, "40010001  ", "BIANCHI");
    account(3, "60010001  ", "ACQUISTI");
    {
        vb::Err err;
        vb::Archive<amb::records::RecMovimento> gio(err);
        ASSERT_TRUE(gio.open(companyFile("ambrelo.gio")));
        amb::records::RecMovimento e;
        e.data = "20240110";
        e.descrizione = "ACQUISTO";
        e.setRiga(1, {0, "05010001", 1});
        e.setRiga(2, {1, "60010001", 1});
        for (long n = 1; n <= 16000; ++n)
            ASSERT_TRUE(gio.put(n, e));
        entries = 16000;
    }
    entry("20240201", {{1, "40010001", 7}, {0, "60010001", 7}});
    startProgram();
    host.setAutoAcknowledge(true);
    window().bottone[4].click();
    // ROSSI rows 1 .. 16004 (opening, 16,000 lines, "A riportare", "Saldo", the empty row),
    // BIANCHI 16005 .. 16009, ACQUISTI's opening 16010 and its lines from 16011 on.
    ASSERT_EQ(window().righe(), 32000);
    EXPECT_NE(host.lastMessage().text.find("limite di 32000 righe"), std::string::npos);
    EXPECT_EQ(cell(16002, 4), "A riportare");
    EXPECT_EQ(cell(16005, 1), "BIANCHI");
    EXPECT_EQ(cell(16010, 0), "60.01.0001");
    EXPECT_EQ(cell(31999, 2), "15989");
    EXPECT_EQ(cell(31999, 6), "1,00");
    EXPECT_EQ(cell(31999, 7), "-15.989,00");
    window().sepa.setValue(1);
    std::vector<std::string> started;
    pdfMade(started);
    window().bottone[1].click();
    ASSERT_EQ(started.size(), 1u);
    const auto p = pages();
    ASSERT_FALSE(p.empty());
    const std::vector<std::string>& end = p.back();
    const long closing = std::find(end.begin(), end.end(), "A riportare") - end.begin();
    ASSERT_LT(closing + 2, static_cast<long>(end.size()));
    EXPECT_EQ(end[static_cast<size_t>(closing + 1)], "7,00");
    EXPECT_EQ(end[static_cast<size_t>(closing + 2)], "16.000,00");
    EXPECT_NE(std::find(end.begin(), end.end(), "15.993,00"), end.end());
    // Every movement of both ledgers: 16,000 lines each, the last entry on two.
    size_t movements = 0, last = 0;
    for (const auto& page : p)
        for (const std::string& t : page) {
            movements += t == "ACQUISTO";
            last += t == "REG 16001";
        }
    EXPECT_EQ(movements, 32000u);
    EXPECT_EQ(last, 2u);
}

// Two accounts whose movements balance in amounts with cents: 10,10 + 20,20 against 30,30,
// then a hundred random amounts against their total counted in whole cents.
class BalancedLedger : public LedgersTest
{
protected:
    void SetUp() override
    {
        LedgersTest::SetUp();
        account(1, "05010001  ", "ROSSI");
        account(2, "60010001  ", "ACQUISTI");
        entry("20240110", {{0, "05010001", 10.10}, {1, "60010001", 10.10}});
        entry("20240111", {{0, "05010001", 20.20}, {1, "60010001", 20.20}});
        entry("20240112", {{1, "05010001", 30.30}, {0, "60010001", 30.30}});
        const ambtest::CentAmounts hundred = ambtest::randomCentAmounts(100);
        for (double v : hundred.amounts)
            entry("20240115", {{0, "05010001", v}, {1, "60010001", v}});
        entry("20240120", {{1, "05010001", hundred.total}, {0, "60010001", hundred.total}});
    }
    static bool zeroShown(const std::string& text) { return text == "0,00" || text == "-0,00"; }
};

TEST_F(BalancedLedger, TheGridShowsNoSaldoRowAndNoZeroBalance)
{
    startProgram();
    window().cnti[0].setText("5");
    window().cntf[0].setText("60");
    window().bottone[4].click();
    int closings = 0;
    for (int r = 1; r < window().righe(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_NE(cell(r, 4), "Saldo");
        EXPECT_FALSE(zeroShown(cell(r, 7))) << cell(r, 4);
        closings += cell(r, 4) == "A riportare";
    }
    EXPECT_EQ(closings, 2);
    // After the third entry each account's balance is nothing: no amount in the cell.
    EXPECT_EQ(cell(4, 2), "3");
    EXPECT_EQ(cell(4, 7), "");
}

TEST_F(BalancedLedger, TheLedgersPrintNoSaldoRowAndNoZeroBalance)
{
    startProgram();
    window().cnti[0].setText("5");
    window().cntf[0].setText("60");
    window().sepa.setValue(1);
    host.setAutoAcknowledge(true);
    for (int withBalance : {0, 1}) {
        SCOPED_TRACE(withBalance);
        window().saldo.setValue(withBalance);
        std::vector<std::string> started;
        pdfMade(started);
        window().bottone[1].click();
        ASSERT_EQ(started.size(), 1u);
        const auto p = pages();
        ASSERT_FALSE(p.empty());
        int closings = 0;
        for (const auto& page : p)
            for (const std::string& t : page) {
                EXPECT_FALSE(zeroShown(t));
                if (!withBalance) {
                    EXPECT_NE(t, "Saldo");
                }
                closings += t == "A riportare";
            }
        EXPECT_GE(closings, 2);
    }
}

// The whole printout of the two ledgers, line by line and as the whole print file, against
// what is written by hand.
TEST_F(LedgerPrint, TheTwoLedgersPrintTheirLinesAsWrittenByHand)
{
    startProgram();
    window().cnti[0].setText("5");
    window().cntf[0].setText("40");
    std::vector<std::string> started;
    printSeparately(started);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(reportstest::printedRows(amb::report::printFilePath(install()), "Reg."),
              twoLedgersByHand());
    // The whole print file, byte for byte, against the records written by hand: every cell at
    // its column's whole-millimetre place, each page's frame, title and footer.
    EXPECT_EQ(readBytes(amb::report::printFilePath(install())),
              ambtest::expectedFile(AMBSTIS_TEST_DATA, "ledger_two_accounts_print.txt"));
}

} // namespace
