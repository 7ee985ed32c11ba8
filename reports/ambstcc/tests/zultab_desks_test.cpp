// Two customer lists on one installation, each with its column layout editor storing
// `ambstcc.tab` over and over: every read of the file, between the stores and by each editor
// opening, finds one whole layout.

#include "reports/ambstcc/tests/ambstcc_fixture.h"

#include "platform/testing/two_processes.h"
#include "reports/testing/layout_rounds.h"

namespace {

class ZultabDesks : public CustomerListTest
{
};

} // namespace

// Each editor opens on whatever the other stored last and adds a column of its own fields, one
// at the right of the last, the other at the left of the first, and deletes one once 15 are
// shown: the layout changes with every store of either.
TEST_F(ZultabDesks, EveryReadOfTheLayoutFileFindsOneWholeLayout)
{
    putCustomer(1, "ALFA");
    const std::string file = install().programFile("ambstcc.tab");
    const auto done = ambtest::inTwoProcesses([&](int process) {
        ambtest::HeadlessHost h;
        std::unique_ptr<ambstcc::Program> p;
        ambtest::startModule(p, h, install());
        bool whole = true;
        int stored = 0;
        for (int round = 0; round < 60 && whole; ++round) {
            p->ambstcc().colonne_.click();
            std::string fault;
            if (!reportstest::storeChangedLayout(p->zultab(), h, process == 1,
                                                 process == 1 ? 1 + round % 18 : 19 + round % 18,
                                                 fault)) {
                ADD_FAILURE() << "process " << process << " round " << round << ": " << fault;
                return false;
            }
            ++stored;
            fault = reportstest::wholeLayoutFault(file);
            if (!fault.empty()) {
                ADD_FAILURE() << "process " << process << " round " << round << ": " << fault;
                whole = false;
            }
        }
        return whole && stored == 60;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    EXPECT_EQ(reportstest::wholeLayoutFault(file), "");
}
