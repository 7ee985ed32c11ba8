// One figure for each account of the demo: on a new installation, after the closing of both
// classes and after the opening of the next year, each account's progressives are what the
// accounting check rebuilds from the journal (the cash book's movements on the demo's means
// and counter-parts among its rows), what the trial balance shows for the account and what its
// ledger adds up to; the closing closes the balances the chart shows and the opening opens them.

#include "common/ambstis/ledger_lines.h"
#include "common/archives/counters_file.h"
#include "common/printing/number_format.h"
#include "common/printing/settings.h"
#include "common/records/account.h"
#include "common/records/journal.h"
#include "platform/testing/cent_amounts.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "reports/ambbil/ambbil.h"
#include "reports/ambbil/program.h"
#include "shell/ambdemo/testing/demo_test.h"
#include "shell/yearend/year_end.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using amb::records::RecConto;
using amb::records::RecMovimento;
using amb::yearend::Mode;
using Cents = std::pair<long long, long long>; // debit and credit

class DemoBooks : public ambdemo::testing::DemoTest
{
protected:
    void SetUp() override
    {
        DemoTest::SetUp();
        makeDemo();
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
        ASSERT_TRUE(con.open(companyFile("ambrelo.con")));
        ASSERT_TRUE(gio.open(companyFile("ambrelo.gio")));
        settings.config[1] = "1"; // euro
    }

    long accounts() { return tot.read(amb::records::CounterSlot::Conti).count; }
    long entries() { return tot.read(amb::records::CounterSlot::MovimentiContabili).count; }
    // The progressives of every account of the chart, by record, in cents.
    std::vector<Cents> progressives()
    {
        std::vector<Cents> out(1);
        for (long i = 1; i <= accounts(); ++i) {
            const RecConto a = con.get(i);
            out.emplace_back(ambtest::inCents(a.progdare), ambtest::inCents(a.progavere));
        }
        return out;
    }
    // The first record of each trimmed code: where the check and the closing post its rows.
    std::map<std::string, long> firstRecords()
    {
        std::map<std::string, long> out;
        for (long i = 1; i <= accounts(); ++i)
            out.emplace(vb::trim(con.get(i).codice), i);
        return out;
    }

    // The chart, the check, the ledgers and the trial balance give one figure per account.
    void expectOneFigure(const char* when)
    {
        SCOPED_TRACE(when);
        const std::vector<Cents> chart = progressives();

        // The accounting check rebuilds every progressive from the journal and changes none.
        const amb::yearend::AccountIndex index(tot, con);
        ASSERT_EQ(amb::yearend::controllocontabile(settings, tot, con, gio, index).failure, "");
        EXPECT_EQ(progressives(), chart);

        // Each account's ledger over the whole journal ends at its progressives.
        std::vector<amb::ambstis::AccountLedger> ledgers;
        for (const auto& [code, record] : firstRecords()) {
            amb::ambstis::AccountLedger l;
            l.record = record;
            l.codice = code;
            ledgers.push_back(std::move(l));
        }
        ASSERT_TRUE(amb::ambstis::ledgerLines(gio, entries(), {"19000101", "29991231", "19000101"},
                                              false, {}, ledgers));
        for (const auto& l : ledgers) {
            const Cents ledger(ambtest::inCents(l.totdare), ambtest::inCents(l.totavere));
            EXPECT_EQ(ledger, chart[static_cast<size_t>(l.record)]) << l.codice;
        }

        // The trial balance by accounts with the progressive amounts, over every date.
        ambtest::HeadlessHost host;
        host.setAutoAcknowledge(true);
        ambbil::Program program(host, install, args());
        program.start();
        ambbil::Ambbil& w = program.ambbil();
        const int year = vb::today(install).year();
        w.text1[0].setText("01/01/" + std::to_string(year - 5));
        w.text1[1].setText("31/12/" + std::to_string(year + 5));
        w.combo2[2].setValue(true);
        w.combo4[1].setValue(true);
        w.bottone[4].click();
        std::map<long, Cents> shown;
        for (int r = 1; r < w.righe(); ++r) {
            const long record = static_cast<long>(vb::val(w.elenco.textMatrix(r, 6)));
            if (record > 0)
                shown[record] = {
                    ambtest::inCents(amb::printing::valnum(w.elenco.textMatrix(r, 4))),
                    ambtest::inCents(amb::printing::valnum(w.elenco.textMatrix(r, 5)))};
        }
        for (const auto& [code, record] : firstRecords()) {
            if (vb::val(code.substr(0, 2)) < 1)
                continue; // no group: in no statement
            ASSERT_EQ(shown.count(record), 1u) << code;
            EXPECT_EQ(shown[record], chart[static_cast<size_t>(record)]) << code;
        }
    }
    // Debit less credit of the account with `code`, in cents.
    long long balance(const std::string& code)
    {
        const Cents p = progressives()[static_cast<size_t>(firstRecords().at(code))];
        return p.first - p.second;
    }
    void closeClass(Mode mode, const std::string& into, const std::string& date)
    {
        const amb::yearend::AccountIndex index(tot, con);
        const std::string ymd = vb::Date::parse(date).ymd();
        const amb::yearend::Analysis a =
            amb::yearend::analizzachiusura(settings, tot, con, gio, index, mode, ymd, into);
        ASSERT_EQ(a.failure, "");
        ASSERT_FALSE(a.lines.empty());
        const amb::yearend::Posting p =
            amb::yearend::registrachiusura(settings, tot, con, gio, firstRecords().at(into), into,
                                           mode, {date, "Chiusura contabile", ""});
        ASSERT_EQ(p.failure, "");
    }

    amb::printing::Settings settings{install, 0};
    vb::Err err;
    amb::archives::CountersFile tot{err};
    vb::Archive<RecConto> con{err};
    vb::Archive<RecMovimento> gio{err};
};

TEST_F(DemoBooks, TheChartTheCheckTheLedgersTheBalanceAndTheYearEndGiveOneFigurePerAccount)
{
    // The cash book's movements: 150 into the first bank, 40 from the cash, 60 from the second
    // bank, all to the generic counter-parts, which the demo's chart holds.
    EXPECT_EQ(balance("25010001"), 15000);
    EXPECT_EQ(balance("25019999"), -4000);
    EXPECT_EQ(balance("25010002"), -6000);
    EXPECT_EQ(balance("51019999"), -15000);
    EXPECT_EQ(balance("52019999"), 10000);
    expectOneFigure("on the demo as made");

    const vb::Date today = vb::today(install);
    const std::string closingDate = today.format();
    closeClass(Mode::IncomeStatement, "26030001", closingDate);
    // What the balance-sheet closing closes is what the chart shows, into the closing account.
    std::map<std::string, long long> shownBefore;
    long long closedTotal = 0;
    for (const auto& [code, record] : firstRecords()) {
        shownBefore[code] = balance(code);
        if (amb::yearend::patrimoniale(code) && code != "99010001")
            closedTotal += shownBefore[code];
    }
    closeClass(Mode::BalanceSheet, "99010001", closingDate);
    for (const auto& [code, record] : firstRecords()) {
        if (code == "99010001" || code == "26030001" || vb::val(code.substr(0, 2)) < 1)
            continue;
        EXPECT_EQ(balance(code), 0) << code << " is closed";
        if (amb::yearend::patrimoniale(code)) {
            EXPECT_EQ(ambtest::inCents(con.get(record).saldochiusura), shownBefore[code]) << code;
        }
    }
    EXPECT_EQ(balance("99010001"), shownBefore["99010001"] + closedTotal);
    EXPECT_EQ(balance("26030001"), 0);
    expectOneFigure("after the closing");

    const std::string openingDate = "01/01/" + std::to_string(today.year() + 1);
    const amb::yearend::Analysis opening = amb::yearend::analizzaapertura(
        settings, tot, con, gio, {openingDate, "Apertura contabile", ""}, "99020001", nullptr,
        nullptr);
    ASSERT_EQ(opening.failure, "");
    ASSERT_FALSE(opening.lines.empty());
    ASSERT_EQ(amb::yearend::registraapertura(tot, con, gio, firstRecords().at("99020001"),
                                             "99020001", opening.lines,
                                             {openingDate, "Apertura contabile", ""})
                  .failure,
              "");
    // Every balance-sheet account opens with the balance it was closed at.
    for (const auto& [code, record] : firstRecords()) {
        if (!amb::yearend::patrimoniale(code) || vb::val(code.substr(0, 2)) < 1 ||
            code == "99010001" || code == "99020001")
            continue;
        EXPECT_EQ(balance(code), shownBefore[code]) << code << " is opened";
        const RecConto a = con.get(record);
        EXPECT_EQ(ambtest::inCents(a.dareprec - a.avereprec), shownBefore[code]) << code;
    }
    expectOneFigure("after the opening");
}

} // namespace
