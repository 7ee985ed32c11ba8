// The year-end routines on one small company: the closing of either class to 31/12/2024, the
// opening from the closing balances, the check of the progressives, each read back from the
// files as an outside reader would.
#include "shell/yearend/year_end.h"

#include "shell/yearend/tests/yearend_fixture.h"

#include "common/printing/settings.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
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
    Analysis close(Mode mode)
    {
        const AccountIndex index(tot, con);
        return analizzachiusura(settings, tot, con, gio, index, mode, "20241231");
    }
    Posting post(Mode mode, const std::string& into)
    {
        const Analysis a = close(mode);
        EXPECT_EQ(a.failure, "");
        return registrachiusura(tot, con, gio, record(into), into, a.lines,
                                {"31/12/2024", "Chiusura contabile", ""});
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

TEST_F(YearEnd, TheAnalysisSkipsAnnulledAndLaterEntriesAndWritesOnlyTheClass)
{
    RecConto income = account("51010001");
    income.saldochiusura = 77; // the other class keeps its balance
    writeRecord("ambrelo.con", record("51010001"), income);
    RecConto stale = account("26030001");
    stale.saldochiusura = 5; // an account of the class without rows goes to 0
    writeRecord("ambrelo.con", record("26030001"), stale);
    const Analysis a = close(Mode::BalanceSheet);
    ASSERT_EQ(a.failure, "");
    ASSERT_EQ(a.lines.size(), 2u);
    EXPECT_EQ(vb::trim(a.lines[0].codice), "02060001");
    EXPECT_EQ(a.lines[0].saldo, 920);
    EXPECT_EQ(a.lines[1].saldo, -220);
    EXPECT_EQ(account("02060001").saldochiusura, 920);
    EXPECT_EQ(account("26030001").saldochiusura, 0);
    EXPECT_EQ(account("51010001").saldochiusura, 77);
    // Only the balance is put: the progressives stay as they were.
    EXPECT_EQ(account("02060001").progdare, 0);
    // The closing balance at offset 50 of record 1.
    double stored = 0;
    std::memcpy(&stored, bytesAt("ambrelo.con", 150, 1, 50, 8).data(), 8);
    EXPECT_EQ(stored, 920);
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
    ASSERT_EQ(close(Mode::BalanceSheet).failure, "");
    // Rounding and the group boundary, on balances put by hand.
    struct Put
    {
        const char* code;
        double saldo;
    };
    for (const Put& x : {Put{"26030001", 0.004}, Put{"50010001", 0.006}, Put{"51010001", 40}}) {
        RecConto a = account(x.code);
        a.saldochiusura = x.saldo;
        writeRecord("ambrelo.con", record(x.code), a);
    }
    RecConto old = account("02060001");
    old.avereprec = 3; // cleared before the opening puts its amount
    writeRecord("ambrelo.con", record("02060001"), old);
    const Analysis a = analizzaapertura(settings, tot, con, nullptr, nullptr);
    ASSERT_EQ(a.failure, "");
    ASSERT_EQ(a.lines.size(), 3u);
    EXPECT_EQ(a.lines[2].saldo, 0.01);
    const Posting p = registraapertura(tot, con, gio, record("99020001"), "99020001", a.lines,
                                       {"01/01/2025", "Apertura contabile", ""});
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
    const Analysis a = analizzaapertura(settings, tot, con, &otherTot, &otherCon);
    ASSERT_EQ(a.failure, "");
    ASSERT_EQ(a.lines.size(), 2u);
    EXPECT_EQ(a.lines[0].account, record("02060001"));
    EXPECT_EQ(a.lines[1].account, record("28030001"));
    EXPECT_EQ(a.lines[1].saldo, -220);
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
