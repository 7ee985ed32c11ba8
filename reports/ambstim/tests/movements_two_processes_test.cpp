// The movements list filled again and again while another process appends entries through the
// journal's writer: each fill lists whole entries, the journal's first ones in order, and the
// fill after the last append lists them all.

#include "reports/ambstim/tests/ambstim_fixture.h"

#include "common/archives/counters_file.h"
#include "common/payments/journal.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/files.h"

#include <string>
#include <vector>

namespace {

constexpr long appended = 150;

class MovementsWhileTheJournalGrows : public MovementsListTest
{
protected:
    void SetUp() override
    {
        MovementsListTest::SetUp();
        account(1, "05010001  ", "CLIENTI ROSSI");
        account(2, "40010001  ", "RICAVI");
        entry("20240105", "Vendita 1", {{0, "05010001", 10}, {1, "40010001", 10}});
    }
    // What the journal program does on saving a new entry, `appended` times.
    bool appendEntries()
    {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        vb::Archive<amb::records::RecMovimento> gio(err);
        if (!tot.open(companyFile("ambrelo.tot")) || !gio.open(companyFile("ambrelo.gio")))
            return false;
        for (long n = 1; n <= appended; ++n) {
            amb::records::RecMovimento e;
            e.data = "20240110";
            e.descrizione = "Vendita " + std::to_string(n + 1);
            e.setRiga(1, {0, "05010001", static_cast<double>(n)});
            e.setRiga(2, {1, "40010001", static_cast<double>(n)});
            if (!amb::payments::appendJournalEntry(tot, gio, e))
                return false;
        }
        return true;
    }
    // The entry numbers are 1 .. their count, and each entry's two rows are listed whole.
    bool wholePrefix()
    {
        const std::vector<std::string> numbers = listed();
        for (size_t k = 0; k < numbers.size(); ++k)
            if (numbers[k] != std::to_string(k + 1))
                return false;
        int amounts = 0;
        for (const auto& row : rows())
            if (row[2] != "Totale" && (!row[5].empty() || !row[6].empty()))
                ++amounts;
        return amounts == 2 * static_cast<int>(numbers.size());
    }
};

TEST_F(MovementsWhileTheJournalGrows, EachFillListsWholeEntriesAndTheNextOneCountsTheNew)
{
    const std::string started = root() + "/list_started";
    const std::string written = root() + "/entries_written";
    const auto done = ambtest::inTwoProcesses([&](int process) {
        if (process == 2)
            return ambtest::waitForStep(started) && appendEntries() && ambtest::markStep(written);
        startProgram();
        if (!wholePrefix() || listed().size() != 1 || !ambtest::markStep(started))
            return false;
        // Fill while the other process writes, then once more after its last entry.
        for (int fill = 0; fill < 400 && !vb::fileExists(written); ++fill) {
            window().bottone[4].click();
            if (!wholePrefix())
                return false;
        }
        if (!ambtest::waitForStep(written))
            return false;
        window().bottone[4].click();
        return wholePrefix() && listed().size() == static_cast<size_t>(appended + 1);
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
}

} // namespace
