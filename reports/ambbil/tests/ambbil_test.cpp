#include "reports/ambbil/tests/ambbil_fixture.h"

#include "common/report/testing/print_expectation.h"
#include "platform/testing/cent_amounts.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/two_processes.h"
#include "reports/testing/printed_rows.h"

#include <fstream>
#include <functional>
#include <map>
#include <regex>

namespace {

TEST(BalanceTitle, TheTitleNamesTheStatementAndTheEndDate)
{
    EXPECT_EQ(ambbil::titolobilancio(0, "20140305"), "Bilancio di verifica al 05/03/2014");
    EXPECT_EQ(ambbil::titolobilancio(3, "20141231"), "Inventario contabile al 31/12/2014");
}

class Recomputation : public BalanceTest
{
protected:
    void SetUp() override
    {
        BalanceTest::SetUp();
        account(1, "01010001", "CASSA", 999, 999); // figures of an earlier run
        account(2, "01010002", "BANCA");
        account(3, "60010001", "ACQUISTI");
        entry("20131231", {{0, "01010001", 50}});                      // the day before
        entry("20140101", {{0, "01010001", 10.494}, {1, "60010001", 10.494}});
        entry("20141231", {{0, "01010001", 10.495}, {0, "01010002", 0.004}});
        entry("20140601", {{1, "01010001", 7}}, 1);                    // a closing entry
        entry("20140602", {{1, "01010001", 5}}, 0, 1);                 // cancelled
        entry("20150101", {{0, "01010001", 50}});                      // the day after
        entry("20140701", {{0, "99990009", 3}, {1, "1010002", 3}});    // no account; 7 digits
    }
};

TEST_F(Recomputation, EachRowIsRoundedAndOnlyThePeriodFieldsOfTheAccountsChange)
{
    const std::string before = readBytes(companyFile("ambrelo.con"));
    for (bool senzaChiusure : {false, true}) {
        SCOPED_TRACE(senzaChiusure);
        if (!program)
            startProgram();
        window().escludi.setValue(senzaChiusure ? 1 : 0);
        window().bottone[4].click();
        EXPECT_DOUBLE_EQ(conto(1).dareperiodo, 10.49 + 10.50);
        EXPECT_DOUBLE_EQ(conto(1).avereperiodo, senzaChiusure ? 0 : 7);
        EXPECT_DOUBLE_EQ(conto(2).dareperiodo, 0);
        EXPECT_DOUBLE_EQ(conto(2).avereperiodo, 3);
        EXPECT_DOUBLE_EQ(conto(3).avereperiodo, 10.49);
        const std::string after = readBytes(companyFile("ambrelo.con"));
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i) {
            const size_t at = i % 150;
            if (at < 90 || at >= 106) {
                ASSERT_EQ(after[i], before[i]) << "byte " << i;
            }
        }
    }
    // The row without an account is told, not dropped in silence.
    bool told = false;
    for (const auto& m : host.messages())
        told = told || m.text.find("assente dal piano dei conti: 1 (99990009)") != std::string::npos;
    EXPECT_TRUE(told);
}

TEST_F(Recomputation, APostingStoredMeanwhileKeepsItsProgressivesAndClicksStartNoSecondRun)
{
    for (int i = 0; i < 600; ++i)
        entry("20140301", {{0, "01010002", 1}});
    startProgram();
    int dentro = 0;
    host.atDoEvents([&] {
        if (dentro++ > 0)
            return;
        // Another program posts to the account while the journal is read.
        auto a = conto(2);
        a.progdare = 4242;
        writeRecord("ambrelo.con", 2, a);
        window().bottone[4].click();
        window().arro.setValue(1);
    });
    window().bottone[4].click();
    EXPECT_EQ(conto(2).progdare, 4242);
    EXPECT_DOUBLE_EQ(conto(2).dareperiodo, 600);
    EXPECT_EQ(window().statoelaborazione, 1);
}

TEST_F(Recomputation, OtherDatesAreRecomputedBeforeTheStatementIsBuilt)
{
    startProgram();
    window().bottone[4].click();
    window().text1[0].setText("01/07/2014");
    window().combo3.setValue(1); // an option: a rebuild, for the new dates
    EXPECT_DOUBLE_EQ(conto(1).dareperiodo, 10.50);
    EXPECT_EQ(window().periododal, "20140701");
}

TEST_F(BalanceTest, AnAccountPastTheFirstFourThousandIsFound)
{
    for (long n = 1; n <= 4001; ++n)
        account(n, "01" + vb::right("00" + std::to_string(1 + (n - 1) / 9999), 2) +
                       vb::right("0000" + std::to_string(1 + (n - 1) % 9999), 4),
                "CONTO");
    entry("20140301", {{0, vb::trim(conto(4001).codice), 12}});
    startProgram();
    window().bottone[4].click();
    EXPECT_DOUBLE_EQ(conto(4001).dareperiodo, 12);
}

class Statements : public BalanceTest
{
protected:
    void SetUp() override
    {
        BalanceTest::SetUp();
        name(1, 0, "ATTIVITA");
        name(1, 1, "CASSA E BANCHE");
        name(2, 0, "CREDITI");
        name(2, 2, "CLIENTI");
        name(60, 0, "COSTI");
        name(60, 1, "ACQUISTI");
        account(1, "01010001", "CASSA");
        account(2, "01010002", "BANCA");
        account(3, "02020001", "ROSSI");
        account(4, "60010001", "MERCI");
        // A purchase paid by bank, a sale collected in cash.
        entry("20140110", {{0, "60010001", 100}, {1, "01010002", 100}});
        entry("20140210", {{0, "01010001", 30}, {1, "02020001", 30}});
        entry("20140220", {{0, "02020001", 80}, {1, "01010002", 80}});
    }
    void level(int i) { window().combo2[i].setValue(true); }
};

TEST_F(Statements, TheTrialBalanceByGroupsBalancesWithoutADifference)
{
    startProgram();
    window().bottone[4].click();
    // Balances by groups of a journal that balances: no "Differenza" row.
    const auto r = rows();
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0], "01|ATTIVITA||||150,00");
    EXPECT_EQ(r[1], "02|CREDITI|||50,00|");
    EXPECT_EQ(r[2], "60|COSTI|||100,00|");
    EXPECT_EQ(r[3], "|||||");
    EXPECT_EQ(r[4], "|Totale a pareggio|||150,00|150,00");
}

TEST_F(Statements, OneGroupOfAHundredDebitAndThirtyCreditGivesSeventyToTheTotal)
{
    startProgram();
    window().bottone[4].click();
    level(2);
    const auto r = rows();
    // Ledger 01.01: cash 30 debit, bank 180 credit.
    ASSERT_GE(r.size(), 4u);
    EXPECT_EQ(r[0], "01.01.0001|CASSA|||30,00|");
    EXPECT_EQ(r[1], "01.01.0002|BANCA||||180,00");
    EXPECT_EQ(r[2], "||||---------------------------|---------------------------");
    EXPECT_EQ(r[3], "01.01|Totale CASSA E BANCHE||||150,00");
    EXPECT_EQ(r[4], "||||=============|=============");
    EXPECT_EQ(r[5], "01|Totale ATTIVITA||||150,00");
    EXPECT_EQ(r.back(), "|Totale a pareggio|||150,00|150,00");
}

TEST_F(Statements, TheBalanceSheetCarriesTheResultAsADifferenceAndLeavesTheCustomersOutOnRequest)
{
    startProgram();
    window().bottone[4].click();
    window().Combo1.setListIndex(1);
    auto r = rows();
    EXPECT_EQ(r.back(), "|Differenza|||100,00|");
    EXPECT_EQ(r[r.size() - 2], "|Totale a pareggio|||50,00|150,00");
    level(3);
    r = rows();
    for (const std::string& s : r)
        EXPECT_EQ(s.find("ROSSI"), std::string::npos) << s;
    // The ledger's total is still there, its amounts in the group's.
    EXPECT_NE(std::find(r.begin(), r.end(), "02.02|Totale CLIENTI|||50,00|"), r.end());
}

// A journal that balances in amounts with cents: 10,10 + 20,20 against 30,30, then a hundred
// random amounts against their total counted in whole cents. As binary numbers the sums of
// the two sides differ.
TEST_F(BalanceTest, BalancedAmountsWithCentsGiveNoDifferenceAtAnyLevel)
{
    name(1, 0, "ATTIVITA");
    name(1, 1, "CASSA");
    name(2, 0, "CREDITI");
    name(2, 1, "CLIENTI");
    name(9, 0, "PASSIVITA");
    name(9, 1, "DEBITI");
    account(1, "01010001", "CASSA");
    account(2, "02010001", "CLIENTE");
    account(3, "09010001", "FORNITORE");
    entry("20140110", {{0, "01010001", 10.10}, {0, "02010001", 20.20}, {1, "09010001", 30.30}});
    const ambtest::CentAmounts hundred = ambtest::randomCentAmounts(100);
    for (size_t i = 0; i < hundred.amounts.size(); ++i)
        entry("20140115", {{0, i % 2 ? "01010001" : "02010001", hundred.amounts[i]}});
    entry("20140120", {{1, "09010001", hundred.total}});
    startProgram();
    window().bottone[4].click();
    for (int mode : {0, 1})
        for (int level : {0, 1, 2}) {
            SCOPED_TRACE("level " + std::to_string(level) + ", mode " + std::to_string(mode));
            window().combo4[mode].setValue(true);
            window().combo2[level].setValue(true);
            const auto r = rows();
            ASSERT_FALSE(r.empty());
            EXPECT_TRUE(r.back().starts_with("|Totale a pareggio|")) << r.back();
            for (const std::string& row : r)
                EXPECT_EQ(row.find("Differenza"), std::string::npos) << row;
        }
}

TEST_F(Statements, RoundingToUnitsTakesEachAmountToTheNearestUnit)
{
    account(5, "60010002", "SERVIZI");
    entry("20140301", {{0, "60010002", 10.5}, {1, "60010002", 0.4}});
    startProgram();
    window().bottone[4].click();
    window().combo2[2].setValue(true);
    window().combo4[1].setValue(true);
    window().arro.setValue(1); // the stored figures, without a recomputation
    auto r = rows();
    EXPECT_NE(std::find(r.begin(), r.end(), "60.01.0002|SERVIZI|||11,00|"), r.end());
    window().combo4[0].setValue(true);
    r = rows();
    EXPECT_NE(std::find(r.begin(), r.end(), "60.01.0002|SERVIZI|||11,00|"), r.end());
}

// The journal's own bytes summed outside the suite give each account's period figures; a
// balanced journal balances, and the result is the balance sheet's difference and the income
// statement's on the other side.
TEST_F(Statements, ThePeriodFiguresAreTheJournalsSumsAndTheTwoStatementsShareTheResult)
{
    AMB_NEED_TOOLS("python3");
    account(5, "60010002", "SERVIZI");
    account(6, "70010001", "VENDITE");
    static const char* const codes[] = {"01010001", "01010002", "02020001", "60010001",
                                        "60010002", "70010001"};
    for (int n = 0; n < 60; ++n) {
        const std::string day = "2014" + vb::right("0" + std::to_string(1 + n % 12), 2) +
                                vb::right("0" + std::to_string(1 + n % 28), 2);
        const double v = 0.37 * (n + 1) + 0.005 * (n % 3);
        entry(day, {{0, codes[n % 6], v}, {1, codes[(n * 5 + 1) % 6], v}}, n % 11 == 0 ? 1 : 0,
              n % 9 == 0 ? 1 : 0);
    }
    startProgram();
    window().text1[0].setText("01/04/2014");
    window().text1[1].setText("30/06/2014");
    window().escludi.setValue(1);
    window().combo2[2].setValue(true);
    window().combo4[1].setValue(true);
    window().bottone[4].click();
    std::map<std::string, std::string> shown;
    for (int r = 1; r < window().righe(); ++r) {
        const std::string c = cell(r, 0);
        if (c.size() == 10 && !(cell(r, 4).empty() && cell(r, 5).empty()))
            shown[c.substr(0, 2) + c.substr(3, 2) + c.substr(6, 4)] = cell(r, 4) + "|" + cell(r, 5);
    }
    const ambtest::CommandOutput sums =
        ambtest::runCommand("python3 '" AMB_JOURNAL_SUMS "' '" + companyFile("ambrelo.gio") +
                            "' 20140401 20140401 20140630 closing");
    ASSERT_EQ(sums.status, 0);
    std::map<std::string, std::string> expected;
    for (const std::string& l : sums.lines)
        if (l != vb::left(l, 8) + "||")
            expected[vb::left(l, 8)] = l.substr(9);
    EXPECT_EQ(shown, expected);
    ASSERT_GE(shown.size(), 4u);

    window().combo4[0].setValue(true);
    const auto r = rows();
    ASSERT_FALSE(r.empty());
    const std::string totale = r.back();
    EXPECT_EQ(totale.find("|Totale a pareggio|||"), 0u) << totale;
    const std::string amounts = totale.substr(std::string("|Totale a pareggio|||").size());
    EXPECT_EQ(amounts.substr(0, amounts.find('|')), amounts.substr(amounts.find('|') + 1));
    auto difference = [&](int statement) {
        window().Combo1.setListIndex(statement);
        const auto s = rows();
        return s.empty() ? std::string() : s.back();
    };
    const std::string patrimoniale = difference(1), economico = difference(2);
    ASSERT_EQ(patrimoniale.find("|Differenza|||"), 0u) << patrimoniale;
    ASSERT_EQ(economico.find("|Differenza|||"), 0u) << economico;
    // "d|" against "|d": the same amount on the other side.
    const std::string p = patrimoniale.substr(14), e = economico.substr(14);
    EXPECT_EQ(p.substr(0, p.find('|')) + p.substr(p.find('|') + 1),
              e.substr(0, e.find('|')) + e.substr(e.find('|') + 1));
    EXPECT_EQ(p.find('|') == 0, e.find('|') != 0) << p << " " << e;
}

// The figures of a recomputation follow their codes when the chart moves before the statement
// is built again from them: reordered, each account keeps its own; with an account inserted,
// the new one has none and the one it pushed down is found again by its code.
TEST_F(Statements, TheFiguresFollowTheirAccountsWhenTheChartIsReorderedOrAnAccountInserted)
{
    startProgram();
    window().bottone[4].click();
    level(2);
    struct Step
    {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> accountRows;
    };
    const Step steps[] = {
        {"as computed",
         [] {},
         {"01.01.0001|CASSA|||30,00|", "01.01.0002|BANCA||||180,00", "02.02.0001|ROSSI|||50,00|",
          "60.01.0001|MERCI|||100,00|"}},
        {"bank and cash swapped",
         [&] {
             account(1, "01010002", "BANCA");
             account(2, "01010001", "CASSA");
         },
         {"01.01.0002|BANCA||||180,00", "01.01.0001|CASSA|||30,00|", "02.02.0001|ROSSI|||50,00|",
          "60.01.0001|MERCI|||100,00|"}},
        // The window still counts four accounts: the last one is out of its view.
        {"an account inserted before the customer",
         [&] {
             account(5, "60010001", "MERCI");
             account(4, "02020001", "ROSSI");
             account(3, "01010003", "POSTA");
         },
         {"01.01.0002|BANCA||||180,00", "01.01.0001|CASSA|||30,00|", "01.01.0003|POSTA||||",
          "02.02.0001|ROSSI|||50,00|"}},
    };
    for (const Step& step : steps) {
        step.change();
        window().elaborabilancio();
        EXPECT_EQ(window().statoelaborazione, 1) << step.what;
        std::vector<std::string> accountRows;
        for (const std::string& r : rows())
            if (r.find('|') == 10)
                accountRows.push_back(r);
        EXPECT_EQ(accountRows, step.accountRows) << step.what;
    }
}

// The previous year's "Differenza" is compared at the cent like the period's: debits and
// credits of cents that balance leave its columns empty, however their binary sums differ.
TEST_F(BalanceTest, APreviousYearThatBalancesAtTheCentShowsNoDifference)
{
    name(1, 0, "ATTIVITA");
    name(1, 1, "CASSA");
    name(2, 0, "PASSIVITA");
    name(2, 1, "DEBITI");
    // 0,10 + 0,20 against 0,30 in the previous year; this year's debit alone, so that the
    // statement has a "Differenza" row.
    auto previous = [&](long n, const char* code, const char* nome, double dare, double avere) {
        account(n, code, nome);
        amb::records::RecConto a = conto(n);
        a.dareprec = dare;
        a.avereprec = avere;
        writeRecord("ambrelo.con", n, a);
    };
    previous(1, "01010001", "CASSA", 0.10, 0);
    previous(2, "01010002", "BANCA", 0.20, 0);
    previous(3, "02010001", "FORNITORE", 0, 0.30);
    ASSERT_NE(0.10 + 0.20, 0.30);
    entry("20140110", {{0, "01010001", 12}});
    startProgram();
    window().combo5.setValue(1);
    window().combo4[1].setValue(true); // the progressive amounts: the sums as they are
    window().bottone[4].click();
    const auto r = rows();
    ASSERT_GE(r.size(), 2u);
    EXPECT_EQ(r[r.size() - 2], "|Totale a pareggio|0,30|0,30|12,00|");
    EXPECT_EQ(r.back(), "|Differenza||||12,00");
}

TEST_F(Statements, ThePdfIsTitledWithTheStatementAndItsEndDate)
{
    startProgram();
    window().bottone[4].click();
    std::vector<std::string> started;
    program->runProgram = [&](const std::string& line) {
        started.push_back(line);
        writeText(install().resolve("C:\\bilancio.pdf"), {"%PDF-1.4"});
        return vb::ProcessStatus{};
    };
    window().bottone[1].click();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("bilancio.pdf"), std::string::npos);
    const auto lines = installation().readText(amb::report::printFilePath(install()));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Bilancio di verifica al 31/12/2014"),
              lines.end());
}

// Two desks over different periods: desk A computes January, desk B the whole year, then A
// changes the level and prints, then B prints. Each shows and prints the figures it computed:
// B's recomputation stored the year in the accounts, and A never reads it.
TEST_F(Statements, TwoDesksOverDifferentPeriodsEachShowAndPrintTheirOwnFigures)
{
    const std::string aComputed = companyFile("a.step"), bComputed = companyFile("b.step"),
                      aPrinted = companyFile("a.printed");
    // One desk's window on `from` to `to`, elaborated.
    struct Desk
    {
        ambtest::HeadlessHost host;
        std::unique_ptr<ambbil::Program> program;
        Desk(vb::Installation& install, const std::string& from, const std::string& to)
        {
            host.setAutoAcknowledge(true);
            ambtest::startModule(program, host, install, {}, ambtest::Messages::Acknowledged);
            program->ambbil().text1[0].setText(from);
            program->ambbil().text1[1].setText(to);
            program->ambbil().bottone[4].click();
        }
        std::vector<std::string> rows()
        {
            std::vector<std::string> out;
            ambbil::Ambbil& w = program->ambbil();
            for (int r = 1; r < w.righe(); ++r) {
                std::string s;
                for (int c = 0; c < 6; ++c)
                    s += (c ? "|" : "") + vb::trim(w.elenco.textMatrix(r, c));
                out.push_back(s);
            }
            return out;
        }
        bool shows(const std::string& row)
        {
            const auto r = rows();
            return std::find(r.begin(), r.end(), row) != r.end();
        }
        // The PDF route's print file, as its rows.
        std::string printed(vb::Installation& install)
        {
            program->runProgram = [&](const std::string&) {
                std::ofstream(install.resolve("C:\\bilancio.pdf")) << "%PDF-1.4";
                return vb::ProcessStatus{};
            };
            program->ambbil().bottone[1].click();
            return reportstest::printedRows(amb::report::printFilePath(install), "Conto");
        }
    };
    const auto both = ambtest::inTwoProcesses([&](int process) {
        if (process == 2) {
            if (!ambtest::waitForStep(aComputed))
                return false;
            Desk b(install(), "01/01/2014", "31/12/2014");
            if (!ambtest::markStep(bComputed) || !ambtest::waitForStep(aPrinted))
                return false;
            b.program->ambbil().combo2[2].setValue(true);
            const std::string print = b.printed(install());
            const auto lines = installation().readText(amb::report::printFilePath(install()));
            return b.shows("01.01.0001|CASSA|||30,00|") &&
                   b.shows("|Totale a pareggio|||150,00|150,00") &&
                   print.find("Totale a pareggio | 150,00 | 150,00") != std::string::npos &&
                   std::find(lines.begin(), lines.end(), "Bilancio di verifica al 31/12/2014") !=
                       lines.end();
        }
        Desk a(install(), "01/01/2014", "31/01/2014");
        EXPECT_TRUE(a.shows("|Totale a pareggio|||100,00|100,00"));
        if (!ambtest::markStep(aComputed) || !ambtest::waitForStep(bComputed))
            return false;
        // The accounts now hold the year, as desk B stored it.
        EXPECT_DOUBLE_EQ(conto(1).dareperiodo, 30);
        a.program->ambbil().combo2[2].setValue(true);
        EXPECT_TRUE(a.shows("01.01.0001|CASSA||||"));
        EXPECT_TRUE(a.shows("01.01.0002|BANCA||||100,00"));
        EXPECT_TRUE(a.shows("|Totale a pareggio|||100,00|100,00"));
        const std::string print = a.printed(install());
        EXPECT_NE(print.find("Totale a pareggio | 100,00 | 100,00"), std::string::npos) << print;
        EXPECT_EQ(print.find("30,00"), std::string::npos) << print;
        const auto lines = installation().readText(amb::report::printFilePath(install()));
        EXPECT_NE(std::find(lines.begin(), lines.end(), "Bilancio di verifica al 31/01/2014"),
                  lines.end());
        return ambtest::markStep(aPrinted) && a.shows("|Totale a pareggio|||100,00|100,00");
    });
    EXPECT_TRUE(both.first);
    EXPECT_TRUE(both.second);
}

// A separator as a run of its character: the print cuts it to the width of its column, which
// the font's metrics give.
std::string separatori(std::string text)
{
    static const std::regex run("(-|=){3,}");
    return std::regex_replace(text, run, "$1$1$1");
}

// The trial balance by accounts as printed, line by line and as the whole print file, against
// what is written by hand: each ledger closed by its total under a dashed line, each group by
// its total under a double one, the grand total last.
TEST_F(Statements, TheTrialBalanceByAccountsPrintsItsLinesAsWrittenByHand)
{
    startProgram();
    window().bottone[4].click();
    level(2);
    program->runProgram = [&](const std::string&) {
        writeText(install().resolve("C:\\bilancio.pdf"), {"%PDF-1.4"});
        return vb::ProcessStatus{};
    };
    host.setAutoAcknowledge(true);
    window().bottone[1].click();
    std::ifstream in(std::string(AMBBIL_TEST_DATA) + "/trial_balance_accounts.txt");
    ASSERT_TRUE(in);
    const std::string expected{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
    EXPECT_EQ(separatori(reportstest::printedRows(amb::report::printFilePath(install()), "Conto")),
              separatori(expected));
    // The whole print file, byte for byte, against the records written by hand: cells at their
    // columns' whole-millimetre places, the dashed separators cut to their columns, and the
    // page's frame, titles and footer.
    EXPECT_EQ(readBytes(amb::report::printFilePath(install())),
              ambtest::expectedFile(AMBBIL_TEST_DATA, "trial_balance_accounts_print.txt"));
}

} // namespace
