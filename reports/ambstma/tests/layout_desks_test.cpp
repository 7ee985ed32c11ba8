// The article list's and the customer list's column layout editors storing their layouts at
// once, each in its own process through its own window: after every store of either, both
// layout files hold one whole layout, and each editor opens on the one its program stored last.

#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/two_processes.h"
#include "reports/ambstcc/ambstcc.h"
#include "reports/ambstcc/program.h"
#include "reports/ambstma/ambstma.h"
#include "reports/ambstma/program.h"
#include "reports/testing/layout_rounds.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int rounds = 60;

class LayoutDesks : public ambtest::ArchivesTest
{
protected:
    // `rounds` changes stored through the editor of program P, opened by `open`; after each,
    // both layout files checked whole. The rounds begin once both programs stored a first
    // layout (`other` names the other program).
    template <class P>
    bool storeLayouts(const char* name, const char* other, const std::function<void(P&)>& open,
                      int entries)
    {
        ambtest::HeadlessHost h;
        std::unique_ptr<P> p;
        ambtest::startModule(p, h, install());
        for (int round = -1; round < rounds; ++round) {
            if (round == 0 && (!ambtest::markStep(root() + "/" + name) ||
                               !ambtest::waitForStep(root() + "/" + other)))
                return false;
            open(*p);
            const int shown = p->zultab().numcolonne();
            std::string fault;
            if (!reportstest::storeChangedLayout(p->zultab(), h, round % 2 != 0,
                                                 1 + (round + 1) % entries, fault)) {
                ADD_FAILURE() << name << " round " << round << ": " << fault;
                return false;
            }
            for (const char* file : {"ambstma.tab", "ambstcc.tab"})
                if (round >= 0)
                    fault += reportstest::wholeLayoutFault(install().programFile(file));
            // The editor opens again on what its own program stored.
            open(*p);
            const int reopened = p->zultab().numcolonne();
            p->zultab().bottone[0].click();
            if (reopened != (shown < 15 ? shown + 1 : shown - 1))
                fault += "opened on " + std::to_string(reopened) + " columns";
            if (!fault.empty()) {
                ADD_FAILURE() << name << " round " << round << ": " << fault;
                return false;
            }
        }
        return true;
    }
};

} // namespace

TEST_F(LayoutDesks, BothLayoutFilesStayWholeWhileTheTwoEditorsStore)
{
    putCustomer(1, "ALFA");
    const auto done = ambtest::inTwoProcesses([&](int process) {
        if (process == 1)
            return storeLayouts<ambstcc::Program>(
                "ambstcc", "ambstma", [](ambstcc::Program& p) { p.ambstcc().colonne_.click(); }, 37);
        return storeLayouts<ambstma::Program>(
            "ambstma", "ambstcc", [](ambstma::Program& p) { p.ambstma().bottone[5].click(); }, 23);
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    for (const char* file : {"ambstma.tab", "ambstcc.tab"})
        EXPECT_EQ(reportstest::wholeLayoutFault(install().programFile(file)), "") << file;
}
