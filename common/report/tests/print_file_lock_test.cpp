// The installation's print file lock: a second program waits for it and, past its wait, is
// refused with a message; within one program the holds share the one lock.

#include "common/report/print_file_lock.h"

#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/two_processes.h"
#include "platform/forms/application.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using amb::report::PrintFileLock;

class PrintFileLockTest : public ambtest::InstallationTest
{
protected:
    std::string step(const char* name) { return installation().root() + "/" + name; }
};

constexpr vb::LockWait brief{5, 10};

} // namespace

TEST_F(PrintFileLockTest, AnotherProgramIsRefusedWhileTheLockIsHeldAndTakesItOnceEnded)
{
    const auto done = ambtest::inTwoProcesses([&](int process) {
        if (process == 2) {
            // Two holds in one program: the lock lasts until the second ends.
            std::optional<PrintFileLock> outer(std::in_place, install());
            std::optional<PrintFileLock> inner(std::in_place, install(), brief);
            bool ok = outer->locked() && inner->locked();
            outer.reset();
            ok = ok && ambtest::markStep(step("held")) && ambtest::waitForStep(step("refused"));
            inner.reset();
            return ok && ambtest::markStep(step("ended"));
        }
        if (!ambtest::waitForStep(step("held")))
            return false;
        ambtest::HeadlessHost host;
        host.setAutoAcknowledge(true);
        forms::Application app{host};
        bool ok = true;
        {
            const PrintFileLock refused(install(), brief);
            ok = !refused.locked() &&
                 amb::report::fileStampaOccupato(refused) ==
                     "Un altro programma sta stampando sul file di stampa: riprovare tra "
                     "qualche istante. La stampa non è stata eseguita.";
            ok = ok && !amb::report::prendiFileStampa(app, refused) &&
                 host.messages().size() == 1 &&
                 host.messages()[0].text == amb::report::fileStampaOccupato(refused);
        }
        ok = ok && ambtest::markStep(step("refused")) && ambtest::waitForStep(step("ended"));
        const PrintFileLock taken(install(), brief);
        return ok && taken.locked();
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
}
