// Two desks choosing the goods issue or goods receipt at once: desk A chooses one kind, desk B
// the other for its own start before A's program loads; A's program runs as A chose, whatever
// the shared hand-over file of the program folder holds by then.

#include "shell/ambrelo/tests/shell_fixture.h"

#include "platform/testing/two_processes.h"
#include "sales/ambacq/ambacq.h"
#include "sales/ambacq/program.h"
#include "sales/ambbol/ambbol.h"
#include "sales/ambbol/program.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using shelltest::ShellTest;

struct HandoverCase
{
    const char* ours;   // the item desk A chooses
    const char* theirs; // the item desk B chooses meanwhile
    const char* theirLine;
    const char* caption; // the caption of A's program
    bool saleOrPurchase;
};

const HandoverCase handoverCases[] = {
    {"x_ambbol1", "x_ambbol2", "0", "Scarico di magazzino (scarico per vendita)", true},
    {"x_ambbol2", "x_ambbol1", "1", "Scarico di magazzino (scarico diverso dalla vendita)", false},
    {"x_ambacq1", "x_ambacq2", "0", "Carico di magazzino (carico per acquisto)", true},
    {"x_ambacq2", "x_ambacq1", "1", "Carico di magazzino (carico diverso dall'acquisto)", false},
};

class HandoverDesks : public ShellTest
{
protected:
    // The program desk A started, loaded now with the launch line recorded: its caption and
    // whether it runs as a sale or purchase.
    template <class P> std::pair<std::string, bool> load(const std::string& commandLine)
    {
        ambtest::HeadlessHost own;
        own.setAutoAcknowledge(true);
        auto p = std::make_unique<P>(own, install(), commandLine.substr(commandLine.find(' ') + 1));
        p->start();
        if constexpr (std::is_same_v<P, ambbol::Program>)
            return {p->ambbol().caption(), p->vendita()};
        else
            return {p->ambacq().caption(), p->acquisto()};
    }
};

TEST_F(HandoverDesks, TheKindChosenAtOneDeskIsTheKindItsProgramRunsWhateverAnotherDeskStarts)
{
    for (const HandoverCase& c : handoverCases) {
        SCOPED_TRACE(c.ours);
        const std::string chosen = root() + "/" + c.ours + ".chosen";
        const std::string theirs = root() + "/" + c.ours + ".theirs";
        std::string caption;
        bool kind = !c.saleOrPurchase;
        const auto done = ambtest::inTwoProcesses([&](int process) {
            if (process == 2) {
                // Desk B chooses the other kind once A's start is on its way.
                if (!ambtest::waitForStep(chosen))
                    return false;
                startWithoutUsers();
                main().menu(c.theirs).click();
                return started.size() == 1 && ambtest::markStep(theirs);
            }
            startWithoutUsers();
            main().menu(c.ours).click();
            if (started.size() != 1 || !ambtest::markStep(chosen) || !ambtest::waitForStep(theirs))
                return false;
            // The shared file holds B's kind when A's program loads.
            if (readText(programFile("ambrelo.cmd")) != std::vector<std::string>{c.theirLine})
                return false;
            const std::pair<std::string, bool> ran = std::string(c.ours).rfind("x_ambbol", 0) == 0
                                                         ? load<ambbol::Program>(started[0])
                                                         : load<ambacq::Program>(started[0]);
            caption = ran.first;
            kind = ran.second;
            return true;
        });
        EXPECT_TRUE(done.first);
        EXPECT_TRUE(done.second);
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(kind, c.saleOrPurchase);
        program.reset();
        started.clear();
    }
}

} // namespace
