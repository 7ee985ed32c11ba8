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
                      amb::archives::CountersFile* otherCounters = nullptr)
    {
        return analizzaapertura(settings, tot, con, gio, "20250101", otherCounters, other);
    }
    Posting postOpening(const Analysis& a, const std::string& into = "99020001")
    {
        return registraapertura(tot, con, gio, record(into), into, a.lines,
                                {"01/01/2025", "Apertura contabile", ""});
    }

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

    const char* const refusal =
        "I conti sono già stati aperti nel conto 99.02.0001 il 01/01/2025 (movimento n. 7): "
        "l'apertura non è stata ripetuta. Per rifarla annullare prima le registrazioni di "
        "apertura";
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
        EXPECT_EQ(aperturaregistrata(tot, con, gio, c.date, a.lines).refusal.empty(), !c.refused);
    }
}

// An opening into any account is known by what it writes: on one date of the year, against one
// account, one entry for each balance, of two rows, the balance's account on the side it opens,
// and the entry's amount put as that account's previous-year amount on that side. Such entries
// covering more than half of the balances are an opening made; the same entries covering fewer,
// or without the previous-year amount but of the balance's amount, are look-alikes the person
// is asked about; entries of any other shape are neither.
TEST_F(YearEnd, AnOpeningIsKnownByItsEntriesAndThePreviousYearAmountsItPuts)
{
    checkFirst();
    ASSERT_EQ(post(Mode::BalanceSheet, "99010001").failure, "");
    const Analysis a = openFrom();
    ASSERT_EQ(a.failure, "");
    ASSERT_EQ(a.lines.size(), 2u);
    ASSERT_EQ(counter(Slot::MovimentiContabili).count, 6);
    // The balances: cash 920 in debit, the supplier 220 in credit.
    auto cashOn = [](const std::string& date, double amount = 920,
                     const std::string& against = "50010001") {
        return entry(date, {{0, "02060001", amount}, {1, against, amount}});
    };
    auto supplierOn = [](const std::string& date, double amount = 220,
                         const std::string& against = "50010001") {
        return entry(date, {{0, against, amount}, {1, "28030001", amount}});
    };
    // The previous-year amounts of cash (debit, credit) and of the supplier (debit, credit).
    struct Marks
    {
        double cashDare = 0, cashAvere = 0, supplierDare = 0, supplierAvere = 0;
    };
    const Marks none{};
    const Marks both{920, 0, 0, 220};
    struct Case
    {
        const char* what;
        std::vector<RecMovimento> entries; // from entry 7
        Marks marks;
        const char* into;              // the account named by the refusal; empty: none
        std::vector<long> lookalikes;  // when not refused
        const char* on = "01/01/2025"; // the date the refusal names
    };
    RecMovimento annulled = cashOn("20250101");
    annulled.annullato = 1;
    RecMovimento closingKind = cashOn("20250101");
    closingKind.tipo = 1;
    const Case cases[] = {
        {"an opening made", {cashOn("20250101"), supplierOn("20250101")}, both, "50.01.0001", {}},
        {"an opening made before the supplier's balance was closed again at 220",
         {cashOn("20250101"), supplierOn("20250101", 180)},
         {920, 0, 0, 180},
         "50.01.0001",
         {}},
        {"an opening made before both balances changed",
         {cashOn("20250101", 1000), supplierOn("20250101", 180)},
         {1000, 0, 0, 180},
         "50.01.0001",
         {}},
        {"a code without its leading zero",
         {entry("20250101", {{1, "50010001", 920}, {0, "2060001", 920}}), supplierOn("20250101")},
         both,
         "50.01.0001",
         {}},
        {"an opening made on another date of the year",
         {cashOn("20250315"), supplierOn("20250315")},
         both,
         "50.01.0001",
         {},
         "15/03/2025"},
        {"both balances' amounts against one account without the previous-year amounts",
         {cashOn("20250315"), supplierOn("20250315")},
         none,
         "",
         {7, 8}},
        {"an opening interrupted after its first entry", {cashOn("20250101")}, {920}, "", {7}},
        {"cash alone", {cashOn("20250101")}, none, "", {7}},
        {"cash twice, one of them marked",
         {cashOn("20250101"), cashOn("20250101")},
         both,
         "",
         {7, 8}},
        {"against two accounts",
         {cashOn("20250101"), supplierOn("20250101", 220, "26030001")},
         both,
         "",
         {7, 8}},
        {"on two dates", {cashOn("20250102"), supplierOn("20250101")}, both, "", {7, 8}},
        {"in the next year", {cashOn("20260101"), supplierOn("20260101")}, both, "", {}},
        {"cash on the other side",
         {entry("20250101", {{1, "02060001", 920}, {0, "50010001", 920}}), supplierOn("20250101")},
         both,
         "",
         {8}},
        {"another amount, unmarked",
         {cashOn("20250101", 900), supplierOn("20250101")},
         both,
         "",
         {8}},
        {"a previous-year amount on the other side too",
         {cashOn("20250101"), supplierOn("20250101")},
         {920, 5, 0, 220},
         "",
         {7, 8}},
        {"three rows",
         {entry("20250101", {{0, "02060001", 920}, {1, "50010001", 900}, {1, "52010001", 20}}),
          supplierOn("20250101")},
         both,
         "",
         {8}},
        {"annulled", {annulled, supplierOn("20250101")}, both, "", {8}},
        {"a closing entry", {closingKind, supplierOn("20250101")}, both, "", {8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        long n = 6;
        for (const RecMovimento& m : c.entries)
            writeRecord("ambrelo.gio", ++n, m);
        setCount(Slot::MovimentiContabili, n);
        for (const auto& [code, dare, avere] :
             {std::tuple{"02060001", c.marks.cashDare, c.marks.cashAvere},
              std::tuple{"28030001", c.marks.supplierDare, c.marks.supplierAvere}}) {
            RecConto account = this->account(code);
            account.dareprec = dare;
            account.avereprec = avere;
            writeRecord("ambrelo.con", record(code), account);
        }
        const std::string refusal =
            *c.into == 0
                ? ""
                : std::string("I conti sono già stati aperti nel conto ") + c.into + " il " + c.on +
                      " (movimento n. 7): l'apertura non è stata ripetuta. Per rifarla "
                      "annullare prima le registrazioni di apertura";
        // Whatever the date of the opening in that year.
        for (const char* date : {"20250101", "20251231"}) {
            const OpeningFound found = aperturaregistrata(tot, con, gio, date, a.lines);
            EXPECT_EQ(found.refusal, refusal) << date;
            std::vector<long> entries;
            for (const OpeningLookalike& l : found.lookalikes)
                entries.push_back(l.entry);
            EXPECT_EQ(entries, c.lookalikes) << date;
        }
        const Analysis again = openFrom();
        EXPECT_EQ(again.failure, refusal);
        EXPECT_EQ(again.lookalikes.size(), c.lookalikes.size());
        if (!refusal.empty()) {
            EXPECT_EQ(postOpening(a).failure, refusal);
            EXPECT_EQ(counter(Slot::MovimentiContabili).count, n);
        }
    }
}

// What a look-alike says of itself, and the posting that meets one it was not told of.
TEST_F(YearEnd, ALookalikeIsToldWithItsLineAndAPostingMeetingANewOneWritesNothing)
{
    checkFirst();
    ASSERT_EQ(post(Mode::BalanceSheet, "99010001").failure, "");
    const Analysis before = openFrom();
    ASSERT_EQ(before.failure, "");
    ASSERT_TRUE(before.lookalikes.empty());
    // A supplier's invoice of 220 without VAT, dated in January.
    writeRecord("ambrelo.gio", 7, entry("20250110", {{0, "52010001", 220}, {1, "28030001", 220}}));
    setCount(Slot::MovimentiContabili, 7);
    const Analysis a = openFrom();
    ASSERT_EQ(a.failure, "");
    ASSERT_EQ(a.lookalikes.size(), 1u);
    const OpeningLookalike& l = a.lookalikes[0];
    EXPECT_EQ(l.entry, 7);
    EXPECT_EQ(l.data, "20250110");
    EXPECT_EQ(l.against, "52010001");
    EXPECT_EQ(l.line.codice, a.lines[1].codice);
    EXPECT_EQ(ambtest::inCents(l.importo), 22000);

    const std::string chart = readBytes(companyFile("ambrelo.con"));
    const Posting unseen = postOpening(before);
    EXPECT_TRUE(unseen.changed);
    EXPECT_EQ(unseen.written, 0);
    EXPECT_EQ(unseen.failure, "Dopo l'analisi sono stati registrati movimenti che sembrano "
                              "registrazioni di apertura: l'apertura non è stata registrata");
    ASSERT_EQ(unseen.lookalikes.size(), 1u);
    EXPECT_EQ(unseen.lookalikes[0].entry, 7);
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 7);
    EXPECT_EQ(readBytes(companyFile("ambrelo.con")), chart);

    const Posting told =
        registraapertura(tot, con, gio, record("99020001"), "99020001", a.lines,
                         {"01/01/2025", "Apertura contabile", ""}, {}, a.lookalikes);
    EXPECT_EQ(told.failure, "");
    EXPECT_FALSE(told.changed);
    EXPECT_EQ(told.written, 2);
    EXPECT_EQ(entryText(8), "D 02060001 / A 99020001 920");
    EXPECT_EQ(entryText(9), "D 99020001 / A 28030001 220");
    // Now the opening is made, and another one is refused.
    EXPECT_EQ(openFrom().failure,
              "I conti sono già stati aperti nel conto 99.02.0001 il 01/01/2025 (movimento n. 8): "
              "l'apertura non è stata ripetuta. Per rifarla annullare prima le registrazioni di "
              "apertura");
}

// An opening made is the entries marked for more than half of the balances now proposed: with
// one balance its own entry, with three two of them, with four three.
TEST_F(YearEnd, AnOpeningMadeCoversMoreThanHalfOfTheBalances)
{
    checkFirst();
    const char* const codes[] = {"02060001", "28030001", "26030001", "50010001"};
    std::vector<YearEndLine> lines;
    for (const char* code : codes)
        lines.push_back(
            {record(code), code, "", code[0] == '2' && code[1] == '8' ? -100.0 : 100.0});
    struct Case
    {
        size_t balances;
        size_t opened; // the first `opened` balances opened and marked
        bool refused;
    };
    const Case cases[] = {{1, 1, true}, {2, 1, false}, {2, 2, true}, {3, 1, false},
                          {3, 2, true}, {4, 2, false}, {4, 3, true}, {4, 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.opened) + " of " + std::to_string(c.balances));
        SetUp();
        long n = counter(Slot::MovimentiContabili).count;
        for (size_t k = 0; k < c.opened; ++k) {
            const YearEndLine& line = lines[k];
            const bool debit = line.saldo > 0;
            writeRecord("ambrelo.gio", ++n,
                        entry("20250101", {{debit ? int16_t{0} : int16_t{1}, line.codice, 100},
                                           {debit ? int16_t{1} : int16_t{0}, "99020001", 100}}));
            RecConto account = this->account(line.codice);
            (debit ? account.dareprec : account.avereprec) = 100;
            writeRecord("ambrelo.con", line.account, account);
        }
        setCount(Slot::MovimentiContabili, n);
        const std::vector<YearEndLine> proposed(lines.begin(),
                                                lines.begin() + static_cast<long>(c.balances));
        const OpeningFound found = aperturaregistrata(tot, con, gio, "20250102", proposed);
        EXPECT_EQ(found.refusal.empty(), !c.refused);
        EXPECT_EQ(found.lookalikes.size(), c.refused ? 0 : c.opened);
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
