#include "platform/vb/lock.h"

#include "platform/testing/two_processes.h"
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

} // namespace
