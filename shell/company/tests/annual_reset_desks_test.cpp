// The annual reset beside a writer of another desk, two processes on one company folder, the
// order of their events scripted.
#include "shell/company/tests/reset_fixture.h"

#include "common/payments/entry.h"
#include "common/records/account.h"
#include "common/records/journal.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/lock.h"
#include "platform/vb/strings.h"

namespace amb::company::test {

namespace {

using records::CounterSlot;

const std::string cutoff = "20250101";

records::RecMovimento entry(const std::string& date, double amount)
{
    records::RecMovimento m;
    m.data = date;
    m.descrizione = "Scrittura " + date;
    m.setRiga(1, {0, "01010001", amount});
    m.setRiga(2, {1, "02020002", amount});
    return m;
}

} // namespace

// A journal posting of another desk holds its accounts' records and has not yet taken slot 13
// when the reset starts: the reset waits for the accounts, the posting takes slot 13 and ends,
// and the reset then runs on the journal and the chart as the posting left them. Were the
// reset to hold slot 13 while it waits for the chart, each would wait for the other until both
// gave up.
TEST_F(ResetTest, AResetStartedWhileAJournalPostingHoldsItsAccountsWaitsForItAndRuns)
{
    std::vector<records::RecConto> chart(2);
    chart[0].codice = "01010001";
    chart[1].codice = "02020002";
    writeRecords("ambrelo.con", chart);
    writeRecords("ambrelo.gio",
                 std::vector<records::RecMovimento>{entry("20241231", 100), entry("20250110", 7)});
    setSlot(CounterSlot::Conti, 2);
    setSlot(CounterSlot::MovimentiContabili, 2);
    const std::string held = companyFile("accounts held");

    ResetOutcome done;
    const auto desks = ambtest::inTwoProcesses([&](int process) {
        if (process == 1) {
            // This desk starts the reset of the journal once the other holds the accounts.
            if (!ambtest::waitForStep(held))
                return false;
            done = azzeraarchivi(install(), 0, ticking({14}, cutoff), {});
            return true;
        }
        vb::Err err;
        archives::CountersFile tot(err);
        vb::Archive<records::RecConto> con(err);
        vb::Archive<records::RecMovimento> gio(err);
        vb::RandomFile probe(err, records::RecConto::length);
        if (!tot.open(companyFile("ambrelo.tot")) || !con.open(companyFile("ambrelo.con")) ||
            !gio.open(companyFile("ambrelo.gio")) || !probe.open(companyFile("ambrelo.con")))
            return false;
        // The posting's first lock, its accounts' records, taken through the chart the
        // posting locks them through (so that its own locking of them finds them its own);
        // its second, slot 13, once the reset waits.
        const vb::FileLock first = vb::lockRecord(con, 1);
        const vb::FileLock second = vb::lockRecord(con, 2);
        if (!first.locked() || !second.locked() ||
            !ambtest::letOtherChange(probe, 0, 0, held, companyFile("unused")))
            return false;
        records::RecMovimento working;
        std::array<amb::payments::PostingRow, amb::payments::entryRows> rows{};
        rows[0] = {1, "01010001", 30, 0};
        rows[1] = {2, "02020002", 0, 30};
        const amb::payments::AppendResult r = amb::payments::registramovimento(
            tot, con, gio, working, {"15/03/2025", "Pagamento", ""}, rows);
        return static_cast<bool>(r) && r.numero == 3;
    });
    ASSERT_TRUE(desks.second) << "the posting was not made";
    ASSERT_TRUE(desks.first);
    ASSERT_TRUE(done.done) << done.step << ": " << done.detail;
    // The entry of 2024 is gone; the one of January and the posting stay, and the chart holds
    // their sums.
    EXPECT_EQ(slot(CounterSlot::MovimentiContabili).count, 2);
    EXPECT_EQ(record<records::RecMovimento>("ambrelo.gio", 1).data, "20250110");
    const records::RecMovimento theirs = record<records::RecMovimento>("ambrelo.gio", 2);
    EXPECT_EQ(theirs.data, "20250315");
    EXPECT_EQ(vb::trim(theirs.descrizione), "Pagamento");
    EXPECT_EQ(record<records::RecConto>("ambrelo.con", 1).progdare, 37);
    EXPECT_EQ(record<records::RecConto>("ambrelo.con", 2).progavere, 37);
}

} // namespace amb::company::test
