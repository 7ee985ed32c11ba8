// The year end read back by readers written apart from the suite: after the check each
// account's progressives equal its rows in force, after a balance-sheet closing each such
// account is at 0 to the date, after the opening its previous-year amount equals its closing
// balance; and a closing and an opening run while another process posts 500 collections.

#include "shell/yearend/year_end.h"

#include "shell/yearend/tests/yearend_fixture.h"

#include "common/printing/settings.h"
#include "platform/testing/outside_tools.h"
#include "platform/testing/two_processes.h"

#include <set>

using namespace amb::yearend;

namespace {

class OutsideCheck : public YearEndCompany
{
protected:
    void SetUp() override
    {
        settings.config[1] = "1";
        putCompany();
    }
    // Every line the reader prints for the company.
    std::vector<std::string> read(const std::string& script, const std::string& args = {})
    {
        const ambtest::CommandOutput out = ambtest::runCommand(
            std::string(ambtest::systemPython) + " " + script + " '" + install().companyFolder(0) +
            "'" + (args.empty() ? "" : " " + args));
        EXPECT_EQ(out.status, 0);
        return out.lines;
    }
    void expectEach(const std::vector<std::string>& lines, const std::string& word)
    {
        EXPECT_FALSE(lines.empty());
        for (const std::string& l : lines)
            EXPECT_EQ(l.substr(9, word.size()), word) << l;
    }
    // The company's counters, chart and journal, opened by the process that uses them.
    struct Ledger
    {
        vb::Err err;
        amb::archives::CountersFile tot{err};
        vb::Archive<RecConto> con{err};
        vb::Archive<RecMovimento> gio{err};
        bool open(const OutsideCheck& t)
        {
            return tot.open(t.companyFile("ambrelo.tot")) &&
                   con.open(t.companyFile("ambrelo.con")) && gio.open(t.companyFile("ambrelo.gio"));
        }
    };
    // The progressives as the fixture's entries leave them.
    void checkFirst()
    {
        Ledger l;
        ASSERT_TRUE(l.open(*this));
        ASSERT_EQ(
            controllocontabile(settings, l.tot, l.con, l.gio, AccountIndex(l.tot, l.con)).failure,
            "");
    }
    // The run of the year end on the company's own archives: check, balance-sheet closing into
    // 99.01.0001 to 31/12/2024, opening into 99.02.0001; false when a step failed.
    bool runYearEnd()
    {
        Ledger l;
        if (!l.open(*this))
            return false;
        auto& [err, tot, con, gio] = l;
        const AccountIndex index(tot, con);
        const Analysis closing = analizzachiusura(settings, tot, con, gio, index,
                                                  Mode::BalanceSheet, "20241231", "99010001");
        if (!closing.failure.empty())
            return false;
        if (!registrachiusura(settings, tot, con, gio, record("99010001"), "99010001",
                              Mode::BalanceSheet, {"31/12/2024", "Chiusura contabile", ""})
                 .failure.empty())
            return false;
        const amb::payments::PostingHeader header{"01/01/2025", "Apertura contabile", ""};
        const Analysis opening =
            analizzaapertura(settings, tot, con, gio, header, "99020001", nullptr, nullptr);
        return opening.failure.empty() && registraapertura(tot, con, gio, record("99020001"),
                                                           "99020001", opening.lines, header)
                                              .failure.empty();
    }
    // 500 collection entries, each on the cash and a customer account, numbered in their
    // description.
    bool postCollections()
    {
        Ledger l;
        if (!l.open(*this))
            return false;
        auto& [err, tot, con, gio] = l;
        for (int i = 1; i <= 500; ++i) {
            std::array<amb::payments::PostingRow, amb::payments::entryRows> rows{};
            rows[0] = {record("02060001"), "02060001", 1.5, 0};
            rows[1] = {record("28030001"), "28030001", 0, 1.5};
            RecMovimento working;
            if (!amb::payments::registramovimento(
                    tot, con, gio, working, {"15/12/2024", "INCASSO " + std::to_string(i), ""},
                    rows))
                return false;
        }
        return true;
    }

    amb::printing::Settings settings{install(), 0};
};

} // namespace

TEST_F(OutsideCheck, TheFilesAgreeAfterTheCheckTheClosingAndTheOpening)
{
    checkFirst();
    expectEach(read(PROGRESSIVES_CHECK), "uguali");
    ASSERT_TRUE(runYearEnd());
    expectEach(read(PROGRESSIVES_CHECK), "uguali");
    expectEach(read(YEAREND_TEST_DATA "/year_end_check.py", "chiusura 20241231 99010001"), "zero");
    expectEach(read(YEAREND_TEST_DATA "/year_end_check.py", "apertura"), "uguale");
}

TEST_F(OutsideCheck, AClosingAndAnOpeningBesideAnotherProcessPostingOverwriteNoEntry)
{
    checkFirst();
    const auto done = ambtest::inTwoProcesses(
        [&](int process) { return process == 1 ? postCollections() : runYearEnd(); });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    std::set<std::string> collections;
    int closing = 0, opening = 0;
    const long count = counter(Slot::MovimentiContabili).count;
    for (long n = 5; n <= count; ++n) {
        const RecMovimento m = readRecord<RecMovimento>("ambrelo.gio", n);
        const std::string d = vb::trim(m.descrizione);
        if (d.rfind("INCASSO ", 0) == 0)
            EXPECT_TRUE(collections.insert(d).second) << d;
        else if (d == "Chiusura contabile")
            ++closing;
        else if (d == "Apertura contabile")
            ++opening;
        else
            ADD_FAILURE() << "entry " << n << ": " << d;
    }
    EXPECT_EQ(collections.size(), 500u);
    EXPECT_GE(closing, 2);
    EXPECT_EQ(opening, closing);
    expectEach(read(PROGRESSIVES_CHECK), "uguali");
}
