// Two programs storing received invoices on one company at once, each through its own editor:
// every invoice gets its own record, stamp and rows-file link.

#include "purchases/ambftr/tests/ambftr_fixture.h"

#include "platform/testing/two_processes.h"
#include "platform/vb/working_date.h"

#include <set>
#include <string>

namespace {

// Both processes run the same lambda against the one installation, so the tables, the supplier and
// the working date are written before they start. The records are read back only after both have
// ended.
TEST_F(ReceivedProgram, TwoProgramsStoringAtOnceGiveEachInvoiceItsOwnRecordStampAndLink)
{
    constexpr int perProcess = 500;
    putTables();
    putSupplier(1, "ALFA SRL");
    vb::Err err;
    ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(5, 3, 2024)));
    const auto done = ambtest::inTwoProcesses([&](int process) {
        ambtest::HeadlessHost h;
        std::unique_ptr<ambftr::Program> p;
        ambtest::startModule(p, h, install(), {}, ambtest::Messages::Acknowledged);
        for (int i = 0; i < perProcess; ++i) {
            p->ambftr().bottone[3].click();
            p->ambftem().bottone[1].click();
            ambftr::Ambftea& ed = p->ambftea();
            // The process number before the slash keeps the two series apart: process p types p/0
            // to p/499, so two equal numbers among the stored records mean that one invoice was
            // lost.
            ed.Text2[0].setText(std::to_string(process) + "/" + std::to_string(i));
            ed.impon[0].setText("100");
            ed.bottone[1].click();
            if (ed.visible())
                return false; // the save was refused or failed
        }
        return true;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    // This one is an assertion because the loop below reads records 1 to 1000 and needs them all
    // to be there.
    ASSERT_EQ(counter(Slot::FattureRicevute).count, 2 * perProcess);
    std::set<double> stamps;
    std::set<float> links;
    std::set<std::string> numbers;
    for (long n = 1; n <= 2 * perProcess; ++n) {
        const amb::records::RecFattura r = invoice(n);
        stamps.insert(r.marcatempo);
        links.insert(r.link);
        numbers.insert(r.numero);
    }
    EXPECT_EQ(stamps.size(), 2u * perProcess);
    EXPECT_EQ(links.size(), 2u * perProcess);
    EXPECT_EQ(numbers.size(), 2u * perProcess);
    // 2.0f * 500 is 1000, a whole number a float holds exactly, so comparing for equality is
    // sound.
    EXPECT_EQ(counter(Slot::FattureRicevute).serial, 2.0f * perProcess);
}

} // namespace
