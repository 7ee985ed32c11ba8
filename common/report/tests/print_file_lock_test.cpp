// The installation's print file lock: a second program waits for it and, past its wait, is
// refused with a message; within one program the holds share the one lock, and the last hold
// that ends takes the lock file away.

#include "common/report/print_file_lock.h"

#include "platform/forms/application.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/files.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <unistd.h>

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

// No lock file stays in the installation's root once a program's last hold ends, nor one an
// earlier run left there; while a hold lasts the file is there.
TEST_F(PrintFileLockTest, TheLockFileGoesWithTheProgramsLastHold)
{
    const std::string file = amb::report::printFileLockPath(install());
    {
        std::optional<PrintFileLock> outer(std::in_place, install());
        ASSERT_TRUE(outer->locked());
        EXPECT_TRUE(vb::fileExists(file));
        {
            const PrintFileLock inner(install(), brief);
            ASSERT_TRUE(inner.locked());
        }
        EXPECT_TRUE(vb::fileExists(file));
    }
    EXPECT_FALSE(vb::fileExists(file));

    vb::Err err;
    ASSERT_TRUE(vb::writeFile(err, file, ""));
    {
        const PrintFileLock again(install(), brief);
        ASSERT_TRUE(again.locked());
    }
    EXPECT_FALSE(vb::fileExists(file));
}

// Two programs printing over and over, each removing the lock file as its hold ends while the
// other waits for it: one holds the lock at a time all the same, so no raise of a number kept
// in a file under it is lost, and no lock file is left.
TEST_F(PrintFileLockTest, TwoProgramsTakingTheLockInTurnNeverHoldItTogether)
{
    constexpr int perProcess = 200;
    const std::string counter = step("counter");
    vb::Err made;
    ASSERT_TRUE(vb::writeFile(made, counter, "0"));
    const auto done = ambtest::inTwoProcesses([&](int) {
        for (int i = 0; i < perProcess; ++i) {
            const PrintFileLock lock(install(), vb::LockWait{4000, 1});
            if (!lock.locked())
                return false;
            vb::Err err;
            const int n = std::stoi(vb::readFile(err, counter));
            ::usleep(50); // widens the window in which a second holder would interleave
            if (!vb::writeFile(err, counter, std::to_string(n + 1)))
                return false;
        }
        return true;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    vb::Err err;
    EXPECT_EQ(vb::readFile(err, counter), std::to_string(2 * perProcess));
    EXPECT_FALSE(vb::fileExists(amb::report::printFileLockPath(install())));
}
