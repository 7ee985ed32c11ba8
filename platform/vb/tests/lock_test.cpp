#include "platform/vb/lock.h"

#include "platform/testing/two_processes.h"
#include "platform/vb/files.h"
#include "platform/vb/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

struct RecCount
{
    int32_t count;
    static constexpr int length = 4;
    static constexpr auto fields = std::tuple{vb::field(&RecCount::count)};
};
static_assert(vb::layoutMatches<RecCount>());

using LockTest = vbtest::TempFolder;

constexpr vb::LockWait noWait{1, 0};

TEST_F(LockTest, SecondDescriptorIsExcludedFromTheLockedRecordOnly)
{
    vb::Err err;
    vb::Archive<RecCount> first(err);
    vb::Archive<RecCount> second(err);
    ASSERT_TRUE(first.open(path("ambrelo.tot")));
    ASSERT_TRUE(second.open(path("ambrelo.tot")));

    vb::FileLock held = vb::lockRecord(first, 5);
    ASSERT_TRUE(held.locked());
    EXPECT_FALSE(err);
    {
        vb::FileLock same = vb::lockRecord(second, 5, noWait);
        EXPECT_FALSE(same.locked());
        EXPECT_EQ(err.code(), vb::ErrorCode::PermissionDenied);
        EXPECT_EQ(err.file(), path("ambrelo.tot"));
        err.clear();
        vb::FileLock whole(second.file(), 0, 0, noWait);
        EXPECT_FALSE(whole.locked());
        err.clear();
        vb::FileLock other = vb::lockRecord(second, 6, noWait);
        EXPECT_TRUE(other.locked());
    }
    held.release();
    vb::FileLock after = vb::lockRecord(second, 5, noWait);
    EXPECT_TRUE(after.locked());
    EXPECT_FALSE(err);
}

TEST_F(LockTest, LockOutlivesTheClosedArchiveAndEndsWithTheGuard)
{
    vb::Err err;
    vb::Archive<RecCount> first(err);
    ASSERT_TRUE(first.open(path("ambrelo.tot")));
    auto held = std::make_unique<vb::FileLock>(vb::lockRecord(first, 1));
    first.close();
    vb::FileLock byPath(err, path("ambrelo.tot"), noWait);
    EXPECT_FALSE(byPath.locked());
    EXPECT_EQ(err.code(), vb::ErrorCode::PermissionDenied);
    err.clear();
    held.reset();
    vb::FileLock again(err, path("ambrelo.tot"), noWait);
    EXPECT_TRUE(again.locked());
}

TEST_F(LockTest, TwoProcessesRaisingOneCounterLoseNoIncrement)
{
    constexpr int perProcess = 300;
    const auto done = ambtest::inTwoProcesses([&](int) {
        vb::Err err;
        vb::Archive<RecCount> tot(err);
        if (!tot.open(path("ambrelo.tot")))
            return false;
        for (int i = 0; i < perProcess; ++i) {
            vb::FileLock lock = vb::lockRecord(tot, 1, vb::LockWait{2000, 1});
            if (!lock.locked())
                return false;
            RecCount slot = tot.get(1);
            ::usleep(20); // widens the window in which an unguarded writer would interleave
            slot.count += 1;
            if (!tot.put(1, slot))
                return false;
        }
        return !err;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);

    vb::Err err;
    vb::Archive<RecCount> tot(err);
    ASSERT_TRUE(tot.open(path("ambrelo.tot")));
    EXPECT_EQ(tot.get(1).count, 2 * perProcess);
}

TEST_F(LockTest, ProcessHoldingTheLockMakesTheOtherFailAfterItsRetries)
{
    int toParent[2], toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        vb::Err err;
        vb::FileLock lock(err, path("ambrelo.tot"));
        const char ready = lock.locked() ? 'y' : 'n';
        (void)!::write(toParent[1], &ready, 1);
        char go;
        (void)!::read(toChild[0], &go, 1);
        ::_exit(0);
    }
    char ready = 0;
    ASSERT_EQ(::read(toParent[0], &ready, 1), 1);
    ASSERT_EQ(ready, 'y');
    vb::Err err;
    vb::Archive<RecCount> tot(err);
    ASSERT_TRUE(tot.open(path("ambrelo.tot")));
    {
        vb::FileLock lock = vb::lockRecord(tot, 3, vb::LockWait{3, 5});
        EXPECT_FALSE(lock.locked());
        EXPECT_EQ(err.code(), vb::ErrorCode::PermissionDenied);
    }
    (void)!::write(toChild[1], "g", 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    err.clear();
    vb::FileLock lock = vb::lockRecord(tot, 3, noWait);
    EXPECT_TRUE(lock.locked());
    EXPECT_FALSE(err);
    for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]})
        ::close(fd);
}

// A program saving in a loop takes the record again the moment it releases it; another
// program waiting for it with the usual wait still gets it, every time.
TEST_F(LockTest, AProgramTakingTheLockAgainAtOnceCannotKeepItFromOneThatWaits)
{
    const std::string hogging = path("hogging");
    const std::string done = path("done");
    const auto result = ambtest::inTwoProcesses([&](int process) {
        vb::Err err;
        vb::Archive<RecCount> tot(err);
        if (!tot.open(path("ambrelo.tot")))
            return false;
        if (process == 2) {
            // Holds the record for 10 ms at a time and asks again at once, until told to stop.
            for (int i = 0; i < 3000 && !vb::fileExists(done); ++i) {
                vb::FileLock lock = vb::lockRecord(tot, 1);
                if (!lock.locked())
                    return false;
                if (i == 0 && !ambtest::markStep(hogging))
                    return false;
                ::usleep(10000);
            }
            return true;
        }
        if (!ambtest::waitForStep(hogging))
            return false;
        // Each time the other program holds the record again when this one asks for it.
        bool all = true;
        for (int i = 0; i < 10 && all; ++i) {
            ::usleep(30000);
            all = vb::lockRecord(tot, 1).locked();
        }
        const bool clean = !err;
        return ambtest::markStep(done) && all && clean;
    });
    EXPECT_TRUE(result.first);
    EXPECT_TRUE(result.second);
}

// A holder of a record asking for it again through the same archive (a nested change) gets it
// at once even while another program waits for it.
TEST_F(LockTest, ASecondLockOfTheHeldRecordThroughTheSameArchiveIsGivenWhileAnotherWaits)
{
    const std::string waiting = path("waiting");
    const std::string released = path("released");
    vb::Err err;
    vb::Archive<RecCount> tot(err);
    ASSERT_TRUE(tot.open(path("ambrelo.tot")));
    vb::FileLock held = vb::lockRecord(tot, 1);
    ASSERT_TRUE(held.locked());
    const auto result = ambtest::inTwoProcesses([&](int process) {
        if (process == 2) {
            vb::Err childErr;
            vb::Archive<RecCount> other(childErr);
            if (!other.open(path("ambrelo.tot")) || !ambtest::markStep(waiting))
                return false;
            // Waits (up to 20 s) for the parent's lock to end, then takes it.
            return vb::lockRecord(other, 1, vb::LockWait{2000, 10}).locked() &&
                   vb::fileExists(released);
        }
        if (!ambtest::waitForStep(waiting))
            return false;
        ::usleep(50000); // the child is now waiting
        bool nested = vb::lockRecord(tot, 1, vb::LockWait{3, 10}).locked();
        held.release();
        return ambtest::markStep(released) && nested;
    });
    EXPECT_TRUE(result.first);
    EXPECT_TRUE(result.second);
    EXPECT_FALSE(err);
}

} // namespace
