/*
 * Checks ledgerLines against small journals written to an archive file of a test installation. The
 * fixture appends entries in journal order and asks for the ledger of one account, with a made-up
 * name in place of a lookup in the chart. The last test works on three accounts at once and
 * compares each cut, line by line, with the whole ledgers built from the same journal.
 */
#include "common/ambstis/ledger_lines.h"

#include "platform/testing/fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using amb::ambstis::AccountLedger;
using amb::ambstis::LedgerLine;
using amb::ambstis::LedgerLineKind;
using amb::ambstis::ledgerLines;
using amb::records::RecMovimento;
using amb::records::RigaMovimento;

class LedgerLines : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        ambtest::InstallationTest::SetUp();
        ASSERT_TRUE(gio.open(companyFile("ambrelo.gio")));
    }
    // The entry goes to record ++count, so the order of the calls is the journal order, and count
    // is also the last record the pass reads. Rows are numbered from 1 in the record.
    void entry(const std::string& date, const std::vector<RigaMovimento>& rows, int annullato = 0)
    {
        RecMovimento e;
        e.data = date;
        e.descrizione = "REG " + date;
        e.documento = "DOC";
        e.annullato = static_cast<int16_t>(annullato);
        for (size_t k = 0; k < rows.size(); ++k)
            e.setRiga(static_cast<int>(k) + 1, rows[k]);
        ASSERT_TRUE(gio.put(++count, e));
    }
    std::vector<AccountLedger> run(const std::string& code, const std::string& dal,
                                   const std::string& riporto, bool regi = false)
    {
        std::vector<AccountLedger> conti(1);
        // Two blanks bring the eight characters to the ten of a chart code; the account must still
        // match, since codes are compared as numbers.
        conti[0].codice = code + "  ";
        EXPECT_TRUE(ledgerLines(gio, count, {dal, "20241231", riporto}, regi,
                                [](const std::string& c) { return "CONTO " + c; }, conti));
        return conti;
    }
    vb::Err err;
    vb::Archive<RecMovimento> gio{err};
    long count = 0;
};

TEST_F(LedgerLines, TheCarryForwardTakesTheRowsFromItsStartToTheDayBeforeThePeriod)
{
    entry("20231231", {{0, "05010001", 1000}}); // before the carry-forward start
    entry("20240110", {{0, "05010001", 100}});
    entry("20240331", {{1, "05010001", 30}});
    entry("20240401", {{0, "05010001", 5}, {1, "40010001", 5}});
    entry("20250101", {{0, "05010001", 7}}); // after the period
    const AccountLedger a = run("05010001", "20240401", "20240101")[0];
    ASSERT_EQ(a.righe.size(), 2u);
    EXPECT_EQ(a.righe[0].tipo, LedgerLineKind::Riporto);
    // The debit of 100 less the credit of 30, dated the very day before the period, opens the
    // ledger at 70. The debit of 5 then gives a balance of 75 and a debit total of 105, so neither
    // the 1000 nor the 7 was counted.
    EXPECT_EQ(a.righe[0].totdare, 100);
    EXPECT_EQ(a.righe[0].totavere, 30);
    EXPECT_EQ(a.righe[0].saldo, 70);
    EXPECT_EQ(a.righe[1].registrazione, 4);
    // The document comes back padded with blanks to 20 characters: 3 of text and 17 blanks.
    EXPECT_EQ(a.righe[1].documento, std::string("DOC") + std::string(17, ' '));
    EXPECT_EQ(a.righe[1].saldo, 75);
    EXPECT_EQ(a.totdare, 105);
}

TEST_F(LedgerLines, AnAccountWithRowsOnlyBeforeThePeriodOrOnlyCancelledHasNoLine)
{
    entry("20240110", {{0, "05010001", 100}});
    // Were it not cancelled, this entry would give two lines, the opening one and its movement,
    // and a debit total of 109.
    entry("20240501", {{0, "05010001", 9}}, 1);
    const AccountLedger a = run("05010001", "20240401", "20240101")[0];
    EXPECT_TRUE(a.righe.empty());
    EXPECT_EQ(a.totdare, 100);
}

TEST_F(LedgerLines, ACreditBalanceIsNegativeAndCounterpartLinesChangeNoTotal)
{
    // Row 2 posts to the account; rows 1 and 3 are the other side, row 4 has no amount.
    entry("20240201",
          {{0, "60010001", 200}, {1, "5010001", 244}, {0, "18010001", 44}, {0, "70010001", 0}});
    // The row's code lacks the leading zero of the code asked for, and both read as 5010001.
    const AccountLedger a = run("05010001", "20240101", "20240101", true)[0];
    // The opening line, the movement and the counterparts from rows 1 and 3; the row without an
    // amount gives none.
    ASSERT_EQ(a.righe.size(), 4u);
    EXPECT_EQ(a.righe[1].saldo, -244);
    EXPECT_FALSE(a.righe[1].dare);
    EXPECT_EQ(a.righe[2].tipo, LedgerLineKind::Contropartita);
    EXPECT_EQ(a.righe[2].descrizione, "60.01.0001 CONTO 60010001");
    EXPECT_TRUE(a.righe[2].dare);
    EXPECT_EQ(a.righe[3].descrizione, "18.01.0001 CONTO 18010001");
    EXPECT_EQ(a.totavere, 244);
    EXPECT_EQ(a.saldo, -244);
}

// With a cut, a line is built while it can still fall inside the rows shown, the others only
// counted: what is built is the start of each whole ledger, every line inside the rows is
// there, the totals count every row, and an account missing lines says so. With the journal
// in account order the cut is exact. Every cut from the first row to past the end, with and
// without the counterpart lines.
TEST_F(LedgerLines, ACutBuildsTheLinesTheRowsCanShowAndCountsEveryRowInTheTotals)
{
    const char* codes[] = {"05010001", "40010001", "60010001"};
    for (const bool grouped : {true, false}) {
        // The second round writes over the first from record 1. Both write 13 entries, so no entry
        // of the earlier journal is left among those read.
        count = 0;
        entry("20231201", {{0, "05010001", 3}, {1, "60010001", 3}}); // carried forward
        for (int i = 0; i < 12; ++i) {
            // Grouped: the first account's entries, then the second's, then the third's.
            const int a = grouped ? i / 4 : i % 3;
            // Each account gets 4 entries in both arrangements, on alternating sides. The 70010001
            // row balances the entry and is its one counterpart line, as the last row has no
            // amount.
            entry("20240301", {{static_cast<int16_t>(i % 2), codes[a], 1.0 + i},
                               {static_cast<int16_t>(1 - i % 2), "70010001", 1.0 + i},
                               {0, "80010001", 0}});
        }
        for (const bool regi : {false, true}) {
            SCOPED_TRACE(std::string(grouped ? "grouped" : "mixed") + (regi ? ", regi" : ""));
            auto ledgers = [&](const amb::ambstis::LedgerCut& cut) {
                std::vector<AccountLedger> conti(3);
                for (size_t j = 0; j < 3; ++j)
                    conti[j].codice = codes[j];
                EXPECT_TRUE(ledgerLines(
                    gio, count, {"20240101", "20241231", "20230101"}, regi,
                    [](const std::string& c) { return "CONTO " + c; }, conti, cut));
                return conti;
            };
            const std::vector<AccountLedger> whole = ledgers({});
            // The rows of the full list: the lines of each account and 2 closing rows, the same 2
            // given as dopoConto below. Without counterparts that is 3 * (5 + 2) = 21, with them 3
            // * (9 + 2) = 33.
            long rows = 0;
            for (const AccountLedger& a : whole)
                rows += static_cast<long>(a.righe.size()) + 2;
            ASSERT_EQ(whole[0].righe.size(), regi ? 9u : 5u);
            for (long cut = 1; cut <= rows + 1; ++cut) {
                SCOPED_TRACE(cut);
                const std::vector<AccountLedger> cutShort = ledgers({cut, 2});
                long first = 1; // the row of the account's first line
                for (size_t j = 0; j < 3; ++j) {
                    const AccountLedger& a = cutShort[j];
                    const AccountLedger& w = whole[j];
                    // How many of the account's lines fall in rows 1 to cut. With cut 10 and no
                    // counterparts, the accounts start at rows 1, 8 and 15, which gives 5, 3 and 0
                    // lines.
                    const size_t inside = static_cast<size_t>(
                        std::clamp(cut - first + 1, 0L, static_cast<long>(w.righe.size())));
                    ASSERT_LE(a.righe.size(), w.righe.size());
                    // In mixed order an account's row is judged before all the lines of the
                    // accounts above it are known. After the first period entry account 0 has
                    // taken 4 rows, so with cut 5 and no counterparts the opening line of account
                    // 1 is built at row 5, though in the full list it stands at row 8.
                    if (grouped)
                        EXPECT_EQ(a.righe.size(), inside);
                    else
                        EXPECT_GE(a.righe.size(), inside);
                    // Comparing by index works because once a line of an account is refused, its
                    // later ones are too: what is built has no gaps.
                    for (size_t m = 0; m < a.righe.size(); ++m) {
                        EXPECT_EQ(a.righe[m].tipo, w.righe[m].tipo);
                        EXPECT_EQ(a.righe[m].registrazione, w.righe[m].registrazione);
                        EXPECT_EQ(a.righe[m].descrizione, w.righe[m].descrizione);
                        EXPECT_EQ(a.righe[m].importo, w.righe[m].importo);
                        EXPECT_EQ(a.righe[m].saldo, w.righe[m].saldo);
                    }
                    EXPECT_EQ(a.troncato, a.righe.size() < w.righe.size());
                    EXPECT_EQ(a.totdare, w.totdare);
                    EXPECT_EQ(a.totavere, w.totavere);
                    EXPECT_EQ(a.saldo, w.saldo);
                    // The next account starts from the whole ledger's length, not from the lines
                    // the cut left.
                    first += static_cast<long>(w.righe.size()) + 2;
                }
            }
        }
    }
}

} // namespace
