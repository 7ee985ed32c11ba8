// The journal book marking the invoice kind of its entries while the journal program changes
// the same entries in another process: both programs' changes stay on every entry.

#include "reports/ambstig/tests/ambstig_fixture.h"

#include "platform/testing/two_processes.h"
#include "platform/vb/record_save.h"
#include "platform/vb/strings.h"

#include <string>

namespace {

using amb::records::RecFattura;
using amb::records::RecMovimento;

class JournalBookAndJournal : public ambtest::JournalBookTest
{
protected:
    static constexpr long entries = 300;
    void SetUp() override
    {
        ambtest::JournalBookTest::SetUp();
        putAccounts({"01010001", "02010001"});
        for (long n = 1; n <= entries; ++n) {
            RecFattura h;
            h.marcatempo = 45000 + static_cast<double>(n);
            h.imponibile[0] = 100;
            h.imposta[0] = 22;
            invoice('e', n, h);
            entry(n, "20240110", "FATTURA " + std::to_string(n),
                  {{0, "01010001", 122}, {1, "02010001", 122}}, h.marcatempo, "0");
        }
    }
    // What the journal program's entry form does on its own handles: each entry's
    // description changed and written back through the same record rule, from the last entry
    // back, so that the two programs cross in the middle of the journal.
    bool changeDescriptions()
    {
        vb::Err err;
        vb::Archive<RecMovimento> gio(err);
        if (!gio.open(companyFile("ambrelo.gio")))
            return false;
        for (long n = entries; n >= 1; --n) {
            RecMovimento loaded;
            if (gio.read(n, loaded) == vb::ReadStatus::Failed)
                return false;
            RecMovimento edited = loaded;
            edited.descrizione = "RETTIFICA " + std::to_string(n);
            if (vb::saveRecord(gio, n, loaded, edited) != vb::SaveStatus::Written)
                return false;
        }
        return true;
    }
};

TEST_F(JournalBookAndJournal, KindsMarkedWhileEntriesAreChangedKeepBothChanges)
{
    const std::string ready = root() + "/book_ready";
    const auto done = ambtest::inTwoProcesses([&](int process) {
        if (process == 2)
            return ambtest::waitForStep(ready) && changeDescriptions();
        startProgram();
        main().visiva.setValue(1);
        if (!ambtest::markStep(ready))
            return false;
        main().bottone[4].click();
        return main().giornale().writeFailure.empty() && main().giornale().readFailure.empty();
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    for (long n = 1; n <= entries; ++n) {
        const RecMovimento e = readRecord<RecMovimento>("ambrelo.gio", n);
        ASSERT_EQ(vb::trim(e.descrizione), "RETTIFICA " + std::to_string(n)) << n;
        ASSERT_EQ(e.tipofattura, "1") << n;
    }
}

} // namespace
