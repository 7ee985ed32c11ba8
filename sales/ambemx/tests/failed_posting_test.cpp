// A definitive run whose journal posting fails, or whose invoice count fails after the entry was
// posted: the invoice is not stored, its DDT stays to be invoiced, and no entry stays in force.

#include "sales/ambemx/tests/ambemx_fixture.h"

#include "common/records/account.h"
#include "common/records/journal.h"
#include "platform/testing/partial_write.h"

#include <optional>

namespace {

class FailedPosting : public EmxProgram
{
public:
    void SetUp() override
    {
        EmxProgram::SetUp();
        installLedger();
        putBillableCustomer(1, "ROSSI SRL");
        const char* codes[] = {"01010001", "30010001", "50010001", "50010002"};
        for (long n = 1; n <= 4; ++n)
            putAccount(n, codes[n - 1]);
        putDdt(1, 12, 1, {row("VITE", "1", "10")});
        startProgram();
        host.setAutoAcknowledge(true);
    }
    double progressives() const
    {
        double all = 0;
        for (long n = 1; n <= 4; ++n) {
            const auto a = readRecord<amb::records::RecConto>("ambrelo.con", n);
            all += a.progdare + a.progavere;
        }
        return all;
    }
};

TEST_F(FailedPosting, AJournalThatCannotBeWrittenStoresNoInvoice)
{
    ambtest::LandsThenFails entry(program->files().gio.file(), 1, 0);
    runDefinitive();
    EXPECT_TRUE(entry.happened());
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 0);
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 0);
    EXPECT_EQ(ddt(1).fatturato, 0);
    EXPECT_DOUBLE_EQ(progressives(), 0);
    EXPECT_GE(messagesHolding(companyFile("ambrelo.gio")), 1);
}

TEST_F(FailedPosting, AnInvoiceCountThatFailsAfterItsEntryAnnulsTheEntry)
{
    ambtest::LandsThenFails count(program->files().tot.file(),
                                  static_cast<long>(Slot::FattureEmesse), 0);
    runDefinitive();
    EXPECT_TRUE(count.happened());
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 0);
    EXPECT_EQ(ddt(1).fatturato, 0);
    // The entry was posted before the count: it is annulled, its progressives taken off.
    const long entries = counter(Slot::MovimentiContabili).count;
    for (long n = 1; n <= entries; ++n)
        EXPECT_EQ(readRecord<amb::records::RecMovimento>("ambrelo.gio", n).annullato, 1) << n;
    EXPECT_DOUBLE_EQ(progressives(), 0);
    EXPECT_GE(messagesHolding(companyFile("ambrelo.tot")), 1);
}

} // namespace
