// The year-end routines on one small company: the closing of either class to 31/12/2024, the
// opening from the closing balances, the check of the progressives, each read back from the
// files as an outside reader would.
#include "shell/yearend/year_end.h"

#include "shell/yearend/tests/yearend_fixture.h"

#include "common/archives/chart.h"
#include "common/payments/cash_book.h"
#include "common/payments/collection.h"
#include "common/printing/settings.h"
#include "platform/testing/cent_amounts.h"
#include "platform/testing/failing_reads.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

using namespace amb::yearend;

namespace {

// The routines on the fixture's company, through archives of their own.
class YearEnd : public YearEndCompany
{
protected:
    void SetUp() override
    {
        settings.config[1] = "1"; // euro
        putCompany();
        open();
    }
    void open()
    {
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
        ASSERT_TRUE(con.open(companyFile("ambrelo.con")));
        ASSERT_TRUE(gio.open(companyFile("ambrelo.gio")));
    }
    // The progressives as the entries of the fixture leave them.
    void checkFirst()
    {
        const AccountIndex index(tot, con);
        ASSERT_EQ(controllocontabile(settings, tot, con, gio, index).failure, "");
    }
    Analysis close(Mode mode, const std::string& into = "99010001")
    {
        const AccountIndex index(tot, con);
        return analizzachiusura(settings, tot, con, gio, index, mode, "20241231", into);
    }
    Posting post(Mode mode, const std::string& into)
    {
        const Analysis a = close(mode, into);
        EXPECT_EQ(a.failure, "");
        return registrachiusura(settings, tot, con, gio, record(into), into, mode,
                                {"31/12/2024", "Chiusura contabile", ""});
    }
    Analysis openFrom(vb::Archive<RecConto>* other = nullptr,
                      amb::archives::CountersFile* otherCounters = nullptr,
                      const std::string& into = "99020001")
    {
        return analizzaapertura(settings, tot, con, gio, openingHeader, into, otherCounters, other);
    }
    // What the journal holds of the opening of `lines` on `date` (yyyymmdd) into `into`.
    OpeningFound openedOn(const std::string& date, const std::vector<YearEndLine>& lines,
                          const std::string& into = "99020001")
    {
        return aperturaregistrata(tot, gio, {vb::shownFromYmd(date), "Apertura contabile", ""},
                                  into, lines);
    }
    // An entry of `rows` as the opening describes its entries.
    static RecMovimento openingEntry(const std::string& date,
                                     const std::vector<RigaMovimento>& rows)
    {
        RecMovimento m = entry(date, rows);
        m.descrizione = "Apertura contabile";
        return m;
    }
    // The codes of `lines`, trimmed.
    static std::vector<std::string> codes(const std::vector<YearEndLine>& lines)
    {
        std::vector<std::string> out;
        for (const YearEndLine& l : lines)
            out.push_back(vb::trim(l.codice));
        return out;
    }
    // The analysis of an opening into 50.01.0001, itself a balance-sheet account with a
    // closing balance of `saldo`, beside cash (920 in debit) and the supplier (220 in credit).
    Analysis openingIntoItsOwnBalance(double saldo)
    {
        checkFirst();
        for (const auto& [code, balance] :
             {std::pair{"02060001", 920.0}, std::pair{"28030001", -220.0},
              std::pair{"50010001", saldo}}) {
            RecConto account = this->account(code);
            account.saldochiusura = balance;
            writeRecord("ambrelo.con", record(code), account);
        }
        const Analysis a = openFrom(nullptr, nullptr, "50010001");
        EXPECT_EQ(a.failure, "");
        return a;
    }
    Posting postOpening(const Analysis& a, const std::string& into = "99020001")
    {
        return registraapertura(tot, con, gio, record(into), into, a.lines, openingHeader);
    }

    const amb::payments::PostingHeader openingHeader{"01/01/2025", "Apertura contabile", ""};
    amb::printing::Settings settings{install(), 0};
    vb::Err err;
    amb::archives::CountersFile tot{err};
    vb::Archive<RecConto> con{err};
    vb::Archive<RecMovimento> gio{err};
};

} // namespace

TEST_F(YearEnd, ClosingPostsEachBalanceAgainstTheClosingAccountToTheDate)
{
    struct Case
    {
        Mode mode;
        const char* into;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {Mode::BalanceSheet,
         "99010001",
         {"D 99010001 / A 02060001 920", "D 28030001 / A 99010001 220"}},
        {Mode::IncomeStatement,
         "26030001",
         {"D 51010001 / A 26030001 1000", "D 26030001 / A 52010001 300"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.into);
        SetUp(); // each case on the fixture's company as it was
        checkFirst();
        const Posting p = post(c.mode, c.into);
        ASSERT_EQ(p.failure, "");
        EXPECT_EQ(p.written, static_cast<long>(c.entries.size()));
        ASSERT_EQ(counter(Slot::MovimentiContabili).count, 4 + p.written);
        EXPECT_EQ(counter(Slot::MovimentiContabili).changed, 1);
        for (size_t k = 0; k < c.entries.size(); ++k)
            EXPECT_EQ(entryText(5 + static_cast<long>(k)), c.entries[k]);
        EXPECT_EQ(readRecord<RecMovimento>("ambrelo.gio", 5).tipo, 1);
        expectProgressivesFollowTheRows();
        // Every account of the class is at 0 to the date once its closing entry is in.
        for (const auto& [code, sides] : rowsInForce("20241231")) {
            if (inClass(c.mode, code) && code != c.into) {
                EXPECT_NEAR(sides.first - sides.second, 0, 1e-9) << code;
            }
        }
    }
}

TEST_F(YearEnd, TheAnalysisSkipsAnnulledAndLaterEntriesAndThePostingWritesOnlyTheClass)
{
    RecConto income = account("51010001");
    income.saldochiusura = 77; // the other class keeps its balance
    writeRecord("ambrelo.con", record("51010001"), income);
    RecConto stale = account("26030001");
    stale.saldochiusura = 5; // an account of the class without rows goes to 0
    writeRecord("ambrelo.con", record("26030001"), stale);
    const std::string chart = readBytes(companyFile("ambrelo.con"));
    const Analysis a = close(Mode::BalanceSheet);
    ASSERT_EQ(a.failure, "");
    ASSERT_EQ(a.lines.size(), 2u);
    EXPECT_EQ(vb::trim(a.lines[0].codice), "02060001");
    EXPECT_EQ(a.lines[0].saldo, 920);
    EXPECT_EQ(a.lines[1].saldo, -220);
    // The analysis only computes: the chart is as it was until the posting.
    EXPECT_EQ(readBytes(companyFile("ambrelo.con")), chart);
    ASSERT_EQ(registrachiusura(settings, tot, con, gio, record("99010001"), "99010001",
                               Mode::BalanceSheet, {"31/12/2024", "Chiusura contabile", ""})
                  .failure,
              "");
    EXPECT_EQ(account("02060001").saldochiusura, 920);
    EXPECT_EQ(account("26030001").saldochiusura, 0);
    EXPECT_EQ(account("51010001").saldochiusura, 77);
    // The balance and the closing entry's credit are put: the debit stays as it was.
    EXPECT_EQ(account("02060001").progdare, 0);
    // The closing balance at offset 50 of record 1.
    double stored = 0;
    std::memcpy(&stored, bytesAt("ambrelo.con", 150, 1, 50, 8).data(), 8);
    EXPECT_EQ(stored, 920);
}

TEST_F(YearEnd, AnAnalysisOnTheMemoryOfTheLastGivesWhatAFreshOneGives)
{
    // The window's memory goes from one analysis to the next while the files change between
    // them: the other class, a longer journal, a shorter journal, a shorter chart.
    AnalysisRuns runs;
    auto expectFresh = [&](Mode mode, const std::string& into) -> Analysis {
        const AccountIndex index(tot, con, runs.conti);
        const Analysis kept =
            analizzachiusura(settings, tot, con, gio, index, mode, "20241231", into, runs);
        const Analysis fresh = close(mode, into);
        EXPECT_EQ(kept.failure, fresh.failure);
        EXPECT_EQ(kept.lines.size(), fresh.lines.size());
        for (size_t k = 0; k < std::min(kept.lines.size(), fresh.lines.size()); ++k) {
            EXPECT_EQ(kept.lines[k].account, fresh.lines[k].account) << k;
            EXPECT_EQ(kept.lines[k].codice, fresh.lines[k].codice) << k;
            EXPECT_EQ(kept.lines[k].descrizione, fresh.lines[k].descrizione) << k;
            EXPECT_EQ(kept.lines[k].saldo, fresh.lines[k].saldo) << k;
        }
        EXPECT_EQ(kept.balances.size(), fresh.balances.size());
        for (size_t k = 0; k < std::min(kept.balances.size(), fresh.balances.size()); ++k) {
            EXPECT_EQ(kept.balances[k].account, fresh.balances[k].account) << k;
            EXPECT_EQ(kept.balances[k].saldo, fresh.balances[k].saldo) << k;
        }
        return kept;
    };
    const size_t before = expectFresh(Mode::BalanceSheet, "99010001").lines.size();
    EXPECT_GT(before, 0u);
    expectFresh(Mode::IncomeStatement, "26030001");
    putEntries(
        {entry("20240105", {{0, "02060001", 1220}, {1, "51010001", 1000}, {1, "28030001", 220}}),
         entry("20240301", {{0, "26030001", 40}, {1, "02060001", 40}}),
         entry("20240302", {{0, "50010001", 15}, {1, "28030001", 15}}),
         entry("20241231", {{0, "52010001", 300}, {1, "02060001", 300}}),
         entry("20241231", {{0, "02060001", 8}, {1, "51010001", 8}})});
    const Analysis longer = expectFresh(Mode::BalanceSheet, "99010001");
    EXPECT_GT(longer.lines.size(), before);
    putEntries({entry("20240105", {{0, "02060001", 70}, {1, "28030001", 70}})});
    expectFresh(Mode::BalanceSheet, "99010001");
    putChart({"02060001", "28030001", "99010001"});
    expectFresh(Mode::BalanceSheet, "99010001");
}

TEST_F(YearEnd, AClosingAccountInsideTheClosedClassShowsItsOwnEntryAndEveryCounterEntry)
{
    putEntries({entry("20240105", {{0, "02060001", 1220}, {1, "28030001", 1220}}),
                entry("20240106", {{0, "26030001", 50}, {1, "02060001", 50}})});
    checkFirst();
    const Posting p = post(Mode::BalanceSheet, "26030001");
    ASSERT_EQ(p.failure, "");
    EXPECT_EQ(p.written, 3);
    expectProgressivesFollowTheRows();
    const RecConto closing = account("26030001");
    EXPECT_EQ(closing.progdare, 50 + 1170 + 50);
    EXPECT_EQ(closing.progavere, 1220 + 50);
}

TEST_F(YearEnd, AJournalThatCannotTakeEveryEntryRefusesBeforeTheFirst)
{
    // 32,766 entries: room for one, two to close.
    const RecMovimento filler = entry("20240105", {});
    writeRecord("ambrelo.gio", 5, filler);
    const std::string one = bytesAt("ambrelo.gio", 296, 5, 0, 296);
    std::string all = readBytes(companyFile("ambrelo.gio")).substr(0, 4 * 296);
    for (long n = 5; n <= 32766; ++n)
        all += one;
    writeBytes(companyFile("ambrelo.gio"), all);
    setCount(Slot::MovimentiContabili, 32766);
    open();
    const Posting p = post(Mode::BalanceSheet, "99010001");
    EXPECT_EQ(p.written, 0);
    EXPECT_EQ(p.failure, journalTooSmall(2, 1));
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 32766);
    EXPECT_EQ(readBytes(companyFile("ambrelo.gio")).size(), 32766u * 296);
}

TEST_F(YearEnd, TheClosingEntryIsStoredByteForByte)
{
    ASSERT_EQ(post(Mode::BalanceSheet, "99010001").failure, "");
    auto text = [](const std::string& s, size_t width) {
        return s + std::string(width - s.size(), ' ');
    };
    auto i16 = [](int16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    auto dbl = [](double v) { return std::string(reinterpret_cast<const char*>(&v), 8); };
    std::string expected = "20241231" + text("Chiusura contabile", 40) + i16(1) + text("", 20) +
                           i16(0) + "99010001" + dbl(920) + i16(1) + "02060001" + dbl(920);
    for (int k = 3; k <= 10; ++k)
        expected += i16(0) + text("", 8) + dbl(0);
    expected += std::string(4, '\0') + dbl(0) + "0" + std::string(31, '\0') + i16(0);
    ASSERT_EQ(expected.size(), 296u);
    EXPECT_EQ(bytesAt("ambrelo.gio", 296, 5, 0, 296), expected);
}

TEST_F(YearEnd, TheOpeningPostsTheClosingBalancesAndRecordsThePreviousYear)
{
    checkFirst();
    // The closing balances as the closing leaves them; rounding and the group boundary.
    struct Put
    {
        const char* code;
        double saldo;
    };
    for (const Put& x : {Put{"02060001", 920}, Put{"28030001", -220}, Put{"26030001", 0.004},
                         Put{"50010001", 0.006}, Put{"51010001", 40}}) {
        RecConto a = account(x.code);
        a.saldochiusura = x.saldo;
        writeRecord("ambrelo.con", record(x.code), a);
    }
    RecConto old = account("02060001");
    old.avereprec = 3; // cleared before the opening puts its amount
    writeRecord("ambrelo.con", record("02060001"), old);
    const Analysis a = openFrom();
    ASSERT_EQ(a.failure, "");
    ASSERT_EQ(a.lines.size(), 3u);
    EXPECT_EQ(a.lines[2].saldo, 0.01);
    const Posting p = postOpening(a);
    ASSERT_EQ(p.failure, "");
    EXPECT_EQ(entryText(5), "D 02060001 / A 99020001 920");
    EXPECT_EQ(entryText(6), "D 99020001 / A 28030001 220");
    EXPECT_EQ(entryText(7), "D 50010001 / A 99020001 0.01");
    EXPECT_EQ(readRecord<RecMovimento>("ambrelo.gio", 5).tipo, 0);
    EXPECT_EQ(account("02060001").dareprec, 920);
    EXPECT_EQ(account("02060001").avereprec, 0);
    EXPECT_EQ(account("28030001").avereprec, 220);
    double stored = 0;
    std::memcpy(&stored, bytesAt("ambrelo.con", 150, record("28030001"), 82, 8).data(), 8);
    EXPECT_EQ(stored, 220);
    expectProgressivesFollowTheRows();
}

TEST_F(YearEnd, TheOpeningFromAnotherCompanyMatchesItsAccountsByExactCode)
{
    installation().addCompany(1, "AZIENDA 2024", 2024);
    vb::Err otherErr;
    amb::archives::CountersFile otherTot(otherErr);
    vb::Archive<RecConto> otherCon(otherErr);
    ASSERT_TRUE(otherTot.open(companyFile("ambrelo.tot", 1)));
    ASSERT_TRUE(otherCon.open(companyFile("ambrelo.con", 1)));
    const std::pair<const char*, double> previous[] = {
        {"02060001  ", 920}, {"02990001  ", 5}, {"2803001   ", -1}, {"28030001  ", -220}};
    long n = 0;
    for (const auto& [code, saldo] : previous) {
        RecConto a;
        a.codice = code;
        a.saldochiusura = saldo;
        ASSERT_TRUE(otherCon.put(++n, a));
    }
    amb::records::RecContatore c;
    c.count = static_cast<int16_t>(n);
    ASSERT_TRUE(otherTot.write(Slot::Conti, c));
    const Analysis a = openFrom(&otherCon, &otherTot);
    ASSERT_EQ(a.failure, "");
    ASSERT_EQ(a.lines.size(), 2u);
    EXPECT_EQ(a.lines[0].account, record("02060001"));
    EXPECT_EQ(a.lines[1].account, record("28030001"));
    EXPECT_EQ(a.lines[1].saldo, -220);
    // The accounts this chart lacks are told, with the other company's amounts.
    ASSERT_EQ(a.missing.size(), 2u);
    EXPECT_EQ(a.missing[0].codice, "02990001  ");
    EXPECT_EQ(a.missing[0].saldo, 5);
    EXPECT_EQ(a.missing[0].account, 0);
    EXPECT_EQ(a.missing[1].codice, "2803001   ");
}

TEST_F(YearEnd, TheCheckRebuildsTheProgressivesFromTheRowsInForce)
{
    putChart({"02060001", "28030001", "02060001"});
    putEntries({entry("20240105", {{0, "02060001", 0.10}, {2, "28030001", 0.30}}),
                entry("20240106", {{0, "2060001", 0.20}}), // seven digits: the same account
                entry("20240107", {{0, "99990001", 7}})}); // no such account
    RecMovimento cancelled = entry("20240108", {{0, "02060001", 50}});
    cancelled.annullato = 1;
    writeRecord("ambrelo.gio", 4, cancelled);
    setCount(Slot::MovimentiContabili, 4);
    RecConto stale = readRecord<RecConto>("ambrelo.con", 3);
    stale.progdare = 9;
    writeRecord("ambrelo.con", 3, stale);
    const AccountIndex index(tot, con);
    const Check c = controllocontabile(settings, tot, con, gio, index);
    ASSERT_EQ(c.failure, "");
    ASSERT_EQ(c.rows.size(), 3u);
    EXPECT_EQ(readRecord<RecConto>("ambrelo.con", 1).progdare, 0.30);  // exactly, rounded
    EXPECT_EQ(readRecord<RecConto>("ambrelo.con", 2).progavere, 0.30); // side 2 is credit
    EXPECT_EQ(readRecord<RecConto>("ambrelo.con", 2).progdare, 0);
    EXPECT_EQ(readRecord<RecConto>("ambrelo.con", 3).progdare, 0); // the duplicate: lower wins
}

// A chart whose accounts cannot be read gives no index to rely on: the check and the closing
// analysis say the chart could not be read and write nothing, instead of rebuilding the
// progressives without the accounts they missed.
TEST_F(YearEnd, AChartThatCannotBeReadStopsTheCheckAndTheClosingNamingIt)
{
    putChart({"02060001", "28030001"});
    putEntries({entry("20240105", {{0, "02060001", 10}, {1, "28030001", 10}})});
    const std::string chart = readBytes(companyFile("ambrelo.con"));
    const std::string wanted =
        "Non è stato possibile leggere il file " + companyFile("ambrelo.con");
    for (const bool check : {true, false}) {
        SCOPED_TRACE(check ? "check" : "closing");
        con.close();
        ASSERT_TRUE(con.open(companyFile("ambrelo.con")));
        ambtest::failReads(con.file());
        const AccountIndex index(tot, con);
        EXPECT_EQ(index.failure(), wanted);
        const std::string failure =
            check ? controllocontabile(settings, tot, con, gio, index).failure
                  : analizzachiusura(settings, tot, con, gio, index, Mode::IncomeStatement,
                                     "20241231", "99010001")
                        .failure;
        EXPECT_EQ(failure, wanted);
        EXPECT_EQ(readBytes(companyFile("ambrelo.con")), chart);
        err.dismiss("the failure is the message looked at above");
    }
}

// Counts that cannot be read are no empty chart or journal: the closing analysis says the
// counters file could not be read, rather than finding no balance to close.
TEST_F(YearEnd, ACountThatCannotBeReadStopsTheClosingNamingTheCountersFile)
{
    putChart({"02060001", "28030001"});
    putEntries({entry("20240105", {{0, "02060001", 10}, {1, "28030001", 10}})});
    const AccountIndex index(tot, con);
    ASSERT_EQ(index.failure(), "");
    ambtest::failReads(tot.file());
    EXPECT_EQ(analizzachiusura(settings, tot, con, gio, index, Mode::IncomeStatement, "20241231",
                               "99010001")
                  .failure,
              "Non è stato possibile leggere il file " + companyFile("ambrelo.tot"));
    err.dismiss("the failure is the message looked at above");
}

TEST_F(YearEnd, AClassClosedInTheYearIsRefusedAndTheOtherClassStillCounts)
{
    struct Closed
    {
        Mode mode;
        const char* into;
        const char* date;
    };
    struct Case
    {
        const char* what;
        std::vector<Closed> before;
        bool annulled; // the earlier closings' entries annulled
        Closed again;
        const char* refusal; // empty: the analysis runs
        // Refused by the account it names, which the posting checks again too; else by the
        // class having nothing left to close after a closing of the year.
        bool byAccount = true;
    };
    const char* const balanceSheetClosed =
        "I conti patrimoniali sono già stati chiusi nel conto 99.01.0001 il 31/12/2024 "
        "(movimento n. 5): la chiusura non è stata ripetuta. Per rifarla annullare prima le "
        "registrazioni di chiusura";
    const Closed balanceSheet{Mode::BalanceSheet, "99010001", "20241231"};
    const Closed income{Mode::IncomeStatement, "26030001", "20241231"};
    const Case cases[] = {
        {"balance sheet again", {balanceSheet}, false, balanceSheet, balanceSheetClosed},
        {"balance sheet at another date of the year",
         {balanceSheet},
         false,
         {Mode::BalanceSheet, "99010001", "20241230"},
         balanceSheetClosed},
        {"income statement again",
         {income},
         false,
         income,
         "I conti economici sono già stati chiusi nel conto 26.03.0001 il 31/12/2024 "
         "(movimento n. 5): la chiusura non è stata ripetuta. Per rifarla annullare prima le "
         "registrazioni di chiusura"},
        {"balance sheet after the income statement", {income}, false, balanceSheet, ""},
        {"balance sheet again into another account",
         {balanceSheet},
         false,
         {Mode::BalanceSheet, "99020001", "20241231"},
         "I conti patrimoniali sono già stati chiusi il 31/12/2024 (movimento n. 5): la "
         "chiusura non è stata ripetuta. Per rifarla annullare prima le registrazioni di "
         "chiusura",
         false},
        {"balance sheet after an annulled closing", {balanceSheet}, true, balanceSheet, ""},
        {"balance sheet of the next year",
         {balanceSheet},
         false,
         {Mode::BalanceSheet, "99010001", "20251231"},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        checkFirst();
        for (const Closed& b : c.before) {
            const AccountIndex index(tot, con);
            const Analysis a =
                analizzachiusura(settings, tot, con, gio, index, b.mode, b.date, b.into);
            ASSERT_EQ(a.failure, "");
            ASSERT_EQ(registrachiusura(settings, tot, con, gio, record(b.into), b.into, b.mode,
                                       {vb::mid(b.date, 7, 2) + "/" + vb::mid(b.date, 5, 2) + "/" +
                                            vb::left(b.date, 4),
                                        "Chiusura contabile", ""})
                          .failure,
                      "");
        }
        if (c.annulled)
            for (long n = 5; n <= counter(Slot::MovimentiContabili).count; ++n) {
                RecMovimento m = readRecord<RecMovimento>("ambrelo.gio", n);
                m.annullato = 1;
                writeRecord("ambrelo.gio", n, m);
            }
        const std::string chart = readBytes(companyFile("ambrelo.con"));
        const long entries = counter(Slot::MovimentiContabili).count;
        const AccountIndex index(tot, con);
        const Analysis a = analizzachiusura(settings, tot, con, gio, index, c.again.mode,
                                            c.again.date, c.again.into);
        EXPECT_EQ(a.failure, c.refusal);
        EXPECT_EQ(chiusuraregistrata(tot, gio, c.again.mode, c.again.into, c.again.date),
                  c.byAccount ? c.refusal : "");
        EXPECT_EQ(readBytes(companyFile("ambrelo.con")), chart);
        if (*c.refusal != 0) {
            // A posting confirmed after the other closing refuses too, also when that closing
            // went into another account.
            EXPECT_EQ(registrachiusura(settings, tot, con, gio, record(c.again.into), c.again.into,
                                       c.again.mode, {"31/12/2024", "Chiusura", ""})
                          .failure,
                      c.refusal);
            EXPECT_EQ(counter(Slot::MovimentiContabili).count, entries);
            EXPECT_EQ(readBytes(companyFile("ambrelo.con")), chart);
        }
        if (c.before.size() == 1 && c.before[0].mode == Mode::IncomeStatement && *c.refusal == 0) {
            // The income-statement closing's entries count: the profit and loss account
            // holds the year's result (1000 of revenue less 300 of costs) and is closed.
            bool closesResult = false;
            for (const YearEndLine& line : a.lines)
                closesResult =
                    closesResult || (vb::trim(line.codice) == "26030001" && line.saldo == -700);
            EXPECT_TRUE(closesResult);
        }
    }
}

TEST_F(YearEnd, ASecondOpeningOfTheYearPostsNothingAndSaysSo)
{
    checkFirst();
    ASSERT_EQ(post(Mode::BalanceSheet, "99010001").failure, "");
    const Analysis a = openFrom();
    ASSERT_EQ(a.failure, "");
    ASSERT_EQ(postOpening(a).failure, "");
    ASSERT_EQ(counter(Slot::MovimentiContabili).count, 8);
    ASSERT_EQ(account("02060001").progdare, 2640);

    const char* const refusal = openedBefore;
    const std::string chart = readBytes(companyFile("ambrelo.con"));
    EXPECT_EQ(openFrom().failure, refusal);
    // A posting of an analysis made before the first opening went in refuses as well, and so
    // does one into another account: the balances were opened.
    EXPECT_EQ(postOpening(a).failure, refusal);
    EXPECT_EQ(postOpening(a, "99010001").failure, refusal);
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 8);
    EXPECT_EQ(account("02060001").progdare, 2640);
    EXPECT_EQ(readBytes(companyFile("ambrelo.con")), chart);

    // Another date of the same year is the same opening; the next year, or an opening
    // annulled, is not.
    struct Case
    {
        const char* date;
        bool annulled;
        bool refused;
    };
    for (const Case& c : {Case{"20250315", false, true}, Case{"20260101", false, false},
                          Case{"20250101", true, false}}) {
        SCOPED_TRACE(c.date);
        if (c.annulled)
            for (long n : {7L, 8L}) {
                RecMovimento m = readRecord<RecMovimento>("ambrelo.gio", n);
                m.annullato = 1;
                writeRecord("ambrelo.gio", n, m);
            }
        EXPECT_EQ(openedOn(c.date, a.lines).refusal.empty(), !c.refused);
    }
}

// An opening entry is known by what the opening writes into it: in force, ordinary, of no
// invoice, two rows of one amount on the two sides, with the opening's description or a row on
// the opening account. One opens
// the account on its row other than the opening account (both when neither is), against any
// account on any day of the year; balances all opened are refused, those opened at another
// amount are named with it. The previous-year amounts in the chart count for nothing: they are
// set throughout as an opening made would set them.
TEST_F(YearEnd, AnOpeningEntryIsKnownByWhatTheOpeningWritesIntoIt)
{
    checkFirst();
    ASSERT_EQ(post(Mode::BalanceSheet, "99010001").failure, "");
    const Analysis a = openFrom();
    ASSERT_EQ(a.failure, "");
    ASSERT_EQ(codes(a.lines), (std::vector<std::string>{"02060001", "28030001"}));
    ASSERT_EQ(counter(Slot::MovimentiContabili).count, 6);
    for (const auto& [code, dare, avere] :
         {std::tuple{"02060001", 920.0, 0.0}, std::tuple{"28030001", 0.0, 220.0}}) {
        RecConto account = this->account(code);
        account.dareprec = dare;
        account.avereprec = avere;
        writeRecord("ambrelo.con", record(code), account);
    }
    // The balances: cash 920 in debit, the supplier 220 in credit.
    auto cashOn = [](const std::string& date, double amount = 920,
                     const std::string& against = "99020001") {
        return openingEntry(date, {{0, "02060001", amount}, {1, against, amount}});
    };
    auto supplierOn = [](const std::string& date, double amount = 220,
                         const std::string& against = "99020001") {
        return openingEntry(date, {{0, against, amount}, {1, "28030001", amount}});
    };
    auto changed = [](RecMovimento m, const std::function<void(RecMovimento&)>& change) {
        change(m);
        return m;
    };
    struct Opened
    {
        const char* code;
        long long aperto; // cents, debit minus credit
        std::vector<long> entries;
    };
    struct Case
    {
        const char* what;
        std::vector<RecMovimento> entries; // from entry 7
        std::vector<Opened> opened;
        const char* refusedInto = ""; // the account the refusal names; empty: not refused
        const char* on = "01/01/2025";
    };
    const Opened cash{"02060001", 92000, {7}}, supplier{"28030001", -22000, {8}};
    const Case cases[] = {
        {"an opening made",
         {cashOn("20250101"), supplierOn("20250101")},
         {cash, supplier},
         "99.02.0001"},
        {"another day of the year, into another account",
         {cashOn("20250315", 920, "50010001"), supplierOn("20250315", 220, "50010001")},
         {cash, supplier},
         "50.01.0001",
         "15/03/2025"},
        {"the description in other case and blanks",
         {changed(cashOn("20250101"),
                  [](RecMovimento& m) { m.descrizione = "  APERTURA contabile"; }),
          supplierOn("20250101")},
         {cash, supplier},
         "99.02.0001"},
        {"a code without its leading zero, its rows the other way round",
         {openingEntry("20250101", {{1, "99020001", 920}, {0, "2060001", 920}}),
          supplierOn("20250101")},
         {cash, supplier},
         "99.02.0001"},
        {"both balances opened at other amounts",
         {cashOn("20250101", 1000), supplierOn("20250101", 180)},
         {{"02060001", 100000, {7}}, {"28030001", -18000, {8}}},
         "99.02.0001"},
        {"cash opened twice",
         {cashOn("20250101"), cashOn("20250102")},
         {{"02060001", 184000, {7, 8}}}},
        {"cash on the credit side",
         {changed(cashOn("20250101"),
                  [](RecMovimento& m) {
                      m.segno1 = 1;
                      m.segno2 = 0;
                  })},
         {{"02060001", -92000, {7}}}},
        {"an opening interrupted after its first entry", {cashOn("20250101")}, {cash}},
        {"cash against the supplier, neither the opening account",
         {openingEntry("20250101", {{0, "02060001", 920}, {1, "28030001", 920}})},
         {cash, {"28030001", -92000, {7}}},
         "28.03.0001"},
        {"the row on the opening account opens nothing",
         {openingEntry("20250101", {{0, "28030001", 220}, {1, "99020001", 220}})},
         {{"28030001", 22000, {7}}}},
        {"the balances' amounts described otherwise off the opening account, the chart's marks "
         "theirs",
         {changed(cashOn("20250101", 920, "50010001"),
                  [](RecMovimento& m) { m.descrizione = "MOVIMENTO"; }),
          changed(supplierOn("20250101", 220, "50010001"),
                  [](RecMovimento& m) { m.descrizione = "Canone"; })},
         {}},
        {"an opening made under another description, on the opening account",
         {changed(cashOn("20250101"), [](RecMovimento& m) { m.descrizione = "Apertura 2025"; }),
          changed(supplierOn("20250101"),
                  [](RecMovimento& m) { m.descrizione = "Apertura 2025"; })},
         {cash, supplier},
         "99.02.0001"},
        {"annulled",
         {changed(cashOn("20250101"), [](RecMovimento& m) { m.annullato = 1; }),
          supplierOn("20250101")},
         {{"28030001", -22000, {8}}}},
        {"a closing entry", {changed(cashOn("20250101"), [](RecMovimento& m) { m.tipo = 1; })}, {}},
        {"an invoice's entry",
         {changed(cashOn("20250101"),
                  [](RecMovimento& m) {
                      m.tipofattura = "1";
                      m.collegamento = 41;
                  }),
          changed(cashOn("20250101"), [](RecMovimento& m) { m.tipofattura = "2"; })},
         {}},
        {"two rows of two amounts",
         {openingEntry("20250101", {{0, "02060001", 920}, {1, "99020001", 900}})},
         {}},
        {"two rows on one side",
         {openingEntry("20250101", {{0, "02060001", 920}, {0, "99020001", 920}})},
         {}},
        {"three rows",
         {openingEntry("20250101",
                       {{0, "02060001", 920}, {1, "99020001", 900}, {1, "52010001", 20}})},
         {}},
        {"in the next year", {cashOn("20260101"), supplierOn("20260101")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        long n = 6;
        for (const RecMovimento& m : c.entries)
            writeRecord("ambrelo.gio", ++n, m);
        setCount(Slot::MovimentiContabili, n);
        const std::string refusal =
            *c.refusedInto == 0
                ? ""
                : std::string("I conti sono già stati aperti nel conto ") + c.refusedInto + " il " +
                      c.on +
                      " (movimento n. 7): l'apertura non è stata ripetuta. Per rifarla "
                      "annullare prima le registrazioni di apertura";
        std::vector<std::string> toOpen;
        for (const char* code : {"02060001", "28030001"})
            if (std::none_of(c.opened.begin(), c.opened.end(),
                             [code](const Opened& o) { return std::string(o.code) == code; }))
                toOpen.push_back(code);
        // Whatever the date of the opening in that year.
        for (const char* date : {"20250101", "20251231"}) {
            SCOPED_TRACE(date);
            const OpeningFound found = openedOn(date, a.lines);
            EXPECT_EQ(found.refusal, refusal);
            EXPECT_EQ(codes(found.toOpen), toOpen);
            ASSERT_EQ(found.opened.size(), c.opened.size());
            for (size_t k = 0; k < c.opened.size(); ++k) {
                const OpenedBalance& o = found.opened[k];
                EXPECT_EQ(vb::trim(o.line.codice), c.opened[k].code);
                EXPECT_EQ(ambtest::inCents(o.aperto), c.opened[k].aperto);
                std::vector<long> entries;
                for (const OpenedBalance::Entry& e : o.entries)
                    entries.push_back(e.entry);
                EXPECT_EQ(entries, c.opened[k].entries);
            }
        }
        const Analysis again = openFrom();
        EXPECT_EQ(again.failure, refusal);
        EXPECT_EQ(codes(again.lines), refusal.empty() ? toOpen : std::vector<std::string>{});
        EXPECT_EQ(again.opened.size(), c.opened.size());
        if (!refusal.empty()) {
            EXPECT_EQ(postOpening(a).failure, refusal);
            EXPECT_EQ(counter(Slot::MovimentiContabili).count, n);
        }
    }
}

// The opening account is opened by its own entry (both rows on it), never by the entries that
// open the other balances against it: a balance-sheet opening account with a balance of its
// own is still to open after an opening interrupted before it, and is opened once.
TEST_F(YearEnd, TheOpeningAccountIsOpenedByItsOwnEntryOnly)
{
    const Analysis a = openingIntoItsOwnBalance(-100);
    ASSERT_EQ(codes(a.lines), (std::vector<std::string>{"02060001", "28030001", "50010001"}));
    // Interrupted after its first entry: cash is opened, the supplier and the account are not.
    writeRecord("ambrelo.gio", 5,
                openingEntry("20250101", {{0, "02060001", 920}, {1, "50010001", 920}}));
    setCount(Slot::MovimentiContabili, 5);
    const OpeningFound interrupted = openedOn("20250101", a.lines, "50010001");
    EXPECT_EQ(interrupted.refusal, "");
    EXPECT_EQ(codes(interrupted.toOpen), (std::vector<std::string>{"28030001", "50010001"}));
    ASSERT_EQ(interrupted.opened.size(), 1u);
    EXPECT_EQ(vb::trim(interrupted.opened[0].line.codice), "02060001");

    // Completed: the supplier and the account's own entry; then nothing is left to open.
    const Posting completed =
        registraapertura(tot, con, gio, record("50010001"), "50010001", a.lines, openingHeader);
    EXPECT_EQ(completed.failure, "");
    EXPECT_EQ(completed.written, 2);
    EXPECT_EQ(entryText(6), "D 50010001 / A 28030001 220");
    EXPECT_EQ(entryText(7), "D 50010001 / A 50010001 100");
    EXPECT_EQ(account("50010001").avereprec, 100);
    EXPECT_EQ(account("02060001").dareprec, 920);
    const OpeningFound made = openedOn("20250101", a.lines, "50010001");
    EXPECT_EQ(made.refusal, "I conti sono già stati aperti nel conto 50.01.0001 il 01/01/2025 "
                            "(movimento n. 5): l'apertura non è stata ripetuta. Per rifarla "
                            "annullare prima le registrazioni di apertura");
    ASSERT_EQ(made.opened.size(), 3u);
    EXPECT_EQ(ambtest::inCents(made.opened[2].aperto), -10000);
}

// The opening account's own entry (both rows on it) made by an earlier opening sets its
// previous-year amount on the side of its balance when the opening is made again for the
// balances still to open: debit for a debit balance, credit for a credit one.
TEST_F(YearEnd, AnOpeningAccountOpenedEarlierByItsOwnEntryKeepsTheSideOfItsBalance)
{
    struct Case
    {
        const char* what;
        double saldo; // the opening account's closing balance
        double dareprec;
        double avereprec;
    };
    const Case cases[] = {
        {"in debit", 100, 100, 0},
        {"in credit", -100, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const Analysis a = openingIntoItsOwnBalance(c.saldo);
        ASSERT_EQ(codes(a.lines), (std::vector<std::string>{"02060001", "28030001", "50010001"}));
        // An earlier opening stopped after the account's own entry.
        writeRecord("ambrelo.gio", 5,
                    openingEntry("20250101", {{0, "50010001", 100}, {1, "50010001", 100}}));
        setCount(Slot::MovimentiContabili, 5);
        const Posting p =
            registraapertura(tot, con, gio, record("50010001"), "50010001", a.lines, openingHeader);
        EXPECT_EQ(p.failure, "");
        EXPECT_EQ(p.written, 2);
        EXPECT_EQ(account("50010001").dareprec, c.dareprec);
        EXPECT_EQ(account("50010001").avereprec, c.avereprec);
        EXPECT_EQ(account("02060001").dareprec, 920);
        EXPECT_EQ(account("28030001").avereprec, 220);
    }
}

// The posting judges the balances again under its lock: one that an opening entry opened since
// the analysis (another desk's, by hand) is left out and named, the rest opened; an ordinary
// entry of a balance's amount posted meanwhile changes nothing.
TEST_F(YearEnd, APostingLeavesOutABalanceOpenedSinceTheAnalysisAndNamesIt)
{
    struct Case
    {
        const char* what;
        RecMovimento meanwhile; // entry 7
        std::vector<std::string> opened;
        std::vector<std::string> posted; // from entry 8
    };
    const RecMovimento cashByHand =
        openingEntry("20250102", {{0, "02060001", 920}, {1, "50010001", 920}});
    RecMovimento ordinary = cashByHand;
    ordinary.descrizione = "Versamento";
    const Case cases[] = {
        {"cash opened by hand", cashByHand, {"02060001"}, {"D 99020001 / A 28030001 220"}},
        {"an ordinary entry of cash's amount",
         ordinary,
         {},
         {"D 02060001 / A 99020001 920", "D 99020001 / A 28030001 220"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        checkFirst();
        ASSERT_EQ(post(Mode::BalanceSheet, "99010001").failure, "");
        const Analysis before = openFrom();
        ASSERT_EQ(before.failure, "");
        ASSERT_EQ(before.lines.size(), 2u);
        writeRecord("ambrelo.gio", 7, c.meanwhile);
        setCount(Slot::MovimentiContabili, 7);
        const Posting p = postOpening(before);
        EXPECT_EQ(p.failure, "");
        std::vector<std::string> opened;
        for (const OpenedBalance& o : p.opened)
            opened.push_back(vb::trim(o.line.codice));
        EXPECT_EQ(opened, c.opened);
        ASSERT_EQ(p.written, static_cast<long>(c.posted.size()));
        for (size_t k = 0; k < c.posted.size(); ++k)
            EXPECT_EQ(entryText(8 + static_cast<long>(k)), c.posted[k]);
        // Cash's previous-year debit is what opened it, whichever entry did.
        EXPECT_EQ(account("02060001").dareprec, 920);
        EXPECT_EQ(account("28030001").avereprec, 220);
    }
}

// An opening made again after one that opened only some of the balances opens the others and
// no balance twice; with every balance opened it is refused and writes nothing.
TEST_F(YearEnd, AnOpeningMadeAgainOpensOnlyTheBalancesNoOpeningEntryOpened)
{
    const char* const codes[] = {"02060001", "28030001", "26030001", "50010001"};
    struct Case
    {
        size_t balances;
        size_t opened; // the first `opened` balances opened already
    };
    const Case cases[] = {{1, 0}, {1, 1}, {2, 1}, {3, 1}, {3, 2}, {4, 3}, {4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.opened) + " of " + std::to_string(c.balances));
        SetUp();
        checkFirst();
        std::vector<YearEndLine> lines;
        for (size_t k = 0; k < c.balances; ++k) {
            const bool credit = codes[k][0] == '2' && codes[k][1] == '8';
            lines.push_back({record(codes[k]), codes[k], "", credit ? -100.0 : 100.0});
        }
        long n = counter(Slot::MovimentiContabili).count;
        const long before = n;
        for (size_t k = 0; k < c.opened; ++k) {
            const bool debit = lines[k].saldo > 0;
            writeRecord(
                "ambrelo.gio", ++n,
                openingEntry("20250101", {{debit ? int16_t{0} : int16_t{1}, codes[k], 100},
                                          {debit ? int16_t{1} : int16_t{0}, "99020001", 100}}));
        }
        setCount(Slot::MovimentiContabili, n);
        const Posting p = registraapertura(tot, con, gio, record("99020001"), "99020001", lines,
                                           {"02/01/2025", "Apertura contabile", ""});
        EXPECT_EQ(p.failure.empty(), c.opened < c.balances) << p.failure;
        EXPECT_EQ(p.written, static_cast<long>(c.balances - c.opened));
        EXPECT_EQ(p.opened.size(), c.opened);
        // Every balance is opened once in 2025.
        EXPECT_EQ(counter(Slot::MovimentiContabili).count, before + static_cast<long>(c.balances));
        for (const YearEndLine& line : lines) {
            long long rows = 0;
            for (long e = before + 1; e <= counter(Slot::MovimentiContabili).count; ++e) {
                const RecMovimento m = readRecord<RecMovimento>("ambrelo.gio", e);
                for (int k = 1; k <= 2; ++k)
                    if (m.riga(k).conto == line.codice)
                        rows += ambtest::inCents(m.riga(k).importo);
            }
            EXPECT_EQ(rows, 10000) << line.codice;
        }
    }
}

TEST_F(YearEnd, TheBalancesAndPreviousYearAmountsFollowTheirCodesWhenTheChartMoves)
{
    checkFirst();
    const Analysis closing = close(Mode::BalanceSheet);
    ASSERT_EQ(closing.failure, "");
    // Another program adds an account in front of all of them meanwhile: every record moves
    // up one.
    auto insertInFront = [&](const char* code) {
        RecConto a;
        a.codice = code;
        a.descrizione = std::string("CONTO NUOVO ") + code;
        return amb::archives::insertAccount(tot, con, a).status;
    };
    ASSERT_EQ(insertInFront("01010001"), amb::archives::AccountInsert::Created);
    ASSERT_EQ(registrachiusura(settings, tot, con, gio, 3, "99010001", Mode::BalanceSheet,
                               {"31/12/2024", "Chiusura contabile", ""})
                  .failure,
              "");
    EXPECT_EQ(account("02060001").saldochiusura, 920);
    EXPECT_EQ(account("28030001").saldochiusura, -220);
    EXPECT_EQ(account("01010001").saldochiusura, 0);

    const Analysis opening = openFrom();
    ASSERT_EQ(opening.failure, "");
    ASSERT_EQ(insertInFront("01010002"), amb::archives::AccountInsert::Created);
    ASSERT_EQ(postOpening(opening).failure, "");
    EXPECT_EQ(account("02060001").dareprec, 920);
    EXPECT_EQ(account("28030001").avereprec, 220);
    for (const char* untouched : {"01010001", "01010002"}) {
        EXPECT_EQ(account(untouched).dareprec, 0) << untouched;
        EXPECT_EQ(account(untouched).avereprec, 0) << untouched;
    }
    expectProgressivesFollowTheRows();
}

// A company that keeps its cash with the cash book alone: the chart holds none of the cash
// book's positions (the 2501 means, the 5101 and 5201 counter-parts). Its movements, stored,
// changed and annulled, and a collection's cash movement, move no account; so the accounting
// check finds each account's progressives as the postings left them, and the closing and the
// opening close and open only the chart's own accounts.
TEST_F(YearEnd, TheCashBookAloneOnPositionsTheChartLacksMovesNothingAndTheYearEndAgrees)
{
    checkFirst();
    using namespace amb::payments;
    auto movement = [](const char* data, bool entrata, int contropartita, int mezzo,
                       double importo) {
        MovimentoCassa m;
        m.data = data;
        m.descrizione = entrata ? "Incasso al banco" : "Cancelleria";
        m.entrata = entrata;
        m.uscita = !entrata;
        m.contropartita = contropartita;
        m.mezzo = mezzo;
        m.importo = importo;
        return m;
    };
    MovimentoCassa receipt = movement("20240310", true, 3, 1, 150);
    const MovimentoCassa payment = movement("20240311", false, 0, 0, 40);
    for (const MovimentoCassa& m : {receipt, payment, payment}) {
        const AppendResult r = registraMovimentoCassa(tot, con, gio, m);
        ASSERT_TRUE(r) << r.message();
    }
    RecMovimento loaded = gio.get(5);
    receipt.importo = 160.10;
    ASSERT_TRUE(modificaMovimentoCassa(tot, con, gio, 5, loaded, receipt));
    loaded = gio.get(7);
    ASSERT_TRUE(eliminaMovimentoCassa(tot, con, gio, 7, loaded));
    amb::records::RecFattura invoice;
    invoice.numero = "12";
    invoice.voce = 2;
    ASSERT_TRUE(postEntry(
        tot, con, gio,
        cashBookEntry(variant(Side::Collections), invoice, "02060001", 0, 61, "20240312")));
    ASSERT_EQ(counter(Slot::MovimentiContabili).count, 8);

    // Per account, the progressives in cents, then the same after the check rebuilt them.
    auto progressives = [&] {
        std::vector<std::pair<long long, long long>> out;
        for (long i = 1; i <= counter(Slot::Conti).count; ++i) {
            const RecConto a = readRecord<RecConto>("ambrelo.con", i);
            out.emplace_back(ambtest::inCents(a.progdare), ambtest::inCents(a.progavere));
        }
        return out;
    };
    auto expectTheCheckAgrees = [&](const char* when) {
        SCOPED_TRACE(when);
        const auto before = progressives();
        checkFirst();
        EXPECT_EQ(progressives(), before);
        expectProgressivesFollowTheRows();
    };
    expectTheCheckAgrees("after the cash movements");
    EXPECT_EQ(ambtest::inCents(account("02060001").progdare), 172000); // as the entries left it

    for (const auto& [mode, into] : {std::pair{Mode::IncomeStatement, "26030001"},
                                     std::pair{Mode::BalanceSheet, "99010001"}}) {
        const Analysis a = close(mode, into);
        ASSERT_EQ(a.failure, "");
        for (const YearEndLine& l : a.lines)
            EXPECT_NE(record(vb::left(l.codice, 8)), 0) << l.codice;
        ASSERT_EQ(post(mode, into).failure, "");
        // Every account of the class is at 0 to the date, the closing account apart; what
        // stays is the entry of 2025.
        for (long i = 1; i <= counter(Slot::Conti).count; ++i) {
            const RecConto c = readRecord<RecConto>("ambrelo.con", i);
            if (inClass(mode, c.codice) && vb::left(c.codice, 8) != into) {
                const std::string code = vb::left(c.codice, 8);
                EXPECT_EQ(ambtest::inCents(c.progdare - c.progavere), code == "02060001"   ? 50000
                                                                      : code == "51010001" ? -50000
                                                                                           : 0)
                    << c.codice;
            }
        }
    }
    expectTheCheckAgrees("after the closing");
    const Analysis opening = openFrom();
    ASSERT_EQ(opening.failure, "");
    ASSERT_EQ(postOpening(opening).failure, "");
    expectTheCheckAgrees("after the opening");
}
