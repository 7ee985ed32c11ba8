#include "platform/vb/lock.h"

#include "platform/testing/open_descriptor.h"
#include "platform/testing/read_only_user.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/files.h"
#include "platform/vb/save_gate.h"
#include "platform/vb/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>

#include <grp.h>
#include <sys/stat.h>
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

// Shared locks of one range stand side by side and keep an exclusive one out, which keeps
// them out in turn; a lock of a file that is not there makes no file.
TEST_F(LockTest, SharedLocksStandTogetherAndApartFromAnExclusiveOne)
{
    const std::string file = path("ambrelo.tot");
    putBytes("ambrelo.tot", std::string(12, '\0'));
    auto take = [&](vb::LockMode mode) {
        vb::Err err;
        vb::FileLock lock(err, file, 1000, 1, mode, noWait);
        EXPECT_EQ(lock.locked(), !err);
        if (!lock.locked()) {
            EXPECT_TRUE(err.pendingIs(vb::ErrorCode::PermissionDenied)) << err.description();
        }
        err.dismiss("looked at above");
        return lock;
    };
    {
        const vb::FileLock first = take(vb::LockMode::Shared);
        const vb::FileLock second = take(vb::LockMode::Shared);
        ASSERT_TRUE(first.locked());
        EXPECT_TRUE(second.locked());
        EXPECT_FALSE(take(vb::LockMode::Exclusive).locked());
        // Another range of the file is free.
        vb::Err err;
        EXPECT_TRUE(vb::FileLock(err, file, 2000, 1, vb::LockMode::Exclusive, noWait).locked());
    }
    {
        const vb::FileLock alone = take(vb::LockMode::Exclusive);
        ASSERT_TRUE(alone.locked());
        EXPECT_FALSE(take(vb::LockMode::Shared).locked());
    }
    EXPECT_TRUE(take(vb::LockMode::Shared).locked());

    vb::Err err;
    const vb::FileLock none(err, path("assente"), 0, 1, vb::LockMode::Shared, noWait);
    EXPECT_FALSE(none.locked());
    EXPECT_EQ(err.code(), vb::ErrorCode::FileNotFound);
    EXPECT_FALSE(vb::fileExists(path("assente")));
}

// A lock file is made when missing and never taken through a link or as anything but an
// ordinary file; its lock changes mode on the open file it holds, so that it is never let go:
// a shared lock becomes exclusive only while no other holder has it, and stays shared when it
// cannot.
TEST_F(LockTest, ALockFileIsMadeNeverFollowedAndItsLockChangesModeInPlace)
{
    const std::string file = path("ambaz0.000.lck");
    auto take = [&](vb::LockMode mode) {
        vb::Err err;
        vb::FileLock lock = vb::FileLock::onLockFile(err, file, mode, noWait);
        if (!lock.locked()) {
            EXPECT_TRUE(lock.heldByAnother());
            EXPECT_TRUE(err.pendingIs(vb::ErrorCode::PermissionDenied)) << err.description();
        }
        err.dismiss("looked at above");
        return lock;
    };
    vb::FileLock mine = take(vb::LockMode::Shared);
    ASSERT_TRUE(mine.locked());
    EXPECT_TRUE(vb::fileExists(file));
    {
        const vb::FileLock other = take(vb::LockMode::Shared);
        ASSERT_TRUE(other.locked());
        vb::Err err;
        EXPECT_FALSE(mine.changeMode(err, file, vb::LockMode::Exclusive));
        EXPECT_TRUE(err.pendingIs(vb::ErrorCode::PermissionDenied));
        EXPECT_EQ(err.file(), file);
        // Still shared: no exclusive lock can be had, a shared one can.
        EXPECT_TRUE(mine.locked());
        EXPECT_FALSE(take(vb::LockMode::Exclusive).locked());
        EXPECT_TRUE(take(vb::LockMode::Shared).locked());
    }
    vb::Err err;
    ASSERT_TRUE(mine.changeMode(err, file, vb::LockMode::Exclusive));
    EXPECT_FALSE(take(vb::LockMode::Shared).locked());
    ASSERT_TRUE(mine.changeMode(err, file, vb::LockMode::Shared));
    EXPECT_TRUE(take(vb::LockMode::Shared).locked());
    EXPECT_FALSE(take(vb::LockMode::Exclusive).locked());
    mine.release();
    EXPECT_FALSE(mine.changeMode(err, file, vb::LockMode::Exclusive));
    err.dismiss("a lock let go has no mode to change");
    EXPECT_TRUE(take(vb::LockMode::Exclusive).locked());

    // A link in its place, to a file or to nothing, and a folder: refused, nothing made.
    const std::string target = path("target");
    putBytes("target", "bytes");
    for (const std::string& pointed : {target, path("nothing")}) {
        const std::string link = path("link.lck");
        ASSERT_EQ(::symlink(pointed.c_str(), link.c_str()), 0);
        for (vb::LockMode mode : {vb::LockMode::Shared, vb::LockMode::Exclusive}) {
            vb::Err e;
            EXPECT_FALSE(vb::FileLock::onLockFile(e, link, mode, noWait).locked()) << pointed;
            EXPECT_TRUE(e);
            EXPECT_EQ(e.file(), link);
        }
        ASSERT_EQ(::unlink(link.c_str()), 0);
    }
    EXPECT_EQ(bytesOf("target"), "bytes");
    EXPECT_FALSE(vb::fileExists(path("nothing")));
    ASSERT_TRUE(vb::makeFolder(err, path("folder.lck")));
    vb::Err e;
    EXPECT_FALSE(vb::FileLock::onLockFile(e, path("folder.lck"), vb::LockMode::Shared).locked());
    EXPECT_TRUE(e);
    e.dismiss("looked at above");
}

// A lock file this user may only read (made at another desk with a umask that leaves others
// read-only): the program's shared hold is still had, read only, so that the program starts;
// an exclusive lock is refused with the system's reason, never as a lock another holder keeps.
TEST_F(LockTest, ALockFileThisUserMayOnlyReadHoldsSharedAndRefusesExclusiveWithItsReason)
{
    const std::string file = path("ambaz0.000.lck");
    {
        vb::Err err;
        ASSERT_TRUE(vb::FileLock::onLockFile(err, file, vb::LockMode::Shared).locked());
    }
    const bool asExpected = ambtest::asReadOnlyUser({file}, {dir}, [&] {
        bool ok = true;
        auto expect = [&ok](bool condition, const char* what) {
            if (!condition) {
                std::fprintf(stderr, "not so: %s\n", what);
                ok = false;
            }
        };
        vb::Err err;
        vb::FileLock shared = vb::FileLock::onLockFile(err, file, vb::LockMode::Shared, noWait);
        expect(shared.locked(), "a shared lock on a file that may only be read");
        vb::Err turn;
        expect(!shared.changeMode(turn, file, vb::LockMode::Exclusive), "turned exclusive");
        expect(!shared.heldByAnother(), "refused as held by another");
        expect(turn.pendingIs(vb::ErrorCode::PermissionDenied) &&
                   turn.description() == "Autorizzazione negata" && turn.file() == file,
               "the reason and the file of the refused turn");
        expect(shared.locked(), "the shared lock kept");
        vb::Err alone;
        const vb::FileLock exclusive =
            vb::FileLock::onLockFile(alone, file, vb::LockMode::Exclusive, noWait);
        expect(!exclusive.locked() && !exclusive.heldByAnother(),
               "an exclusive lock refused by the permissions, not by another holder");
        expect(alone.file() == file, "the file named");
        err.dismiss("looked at above");
        turn.dismiss("looked at above");
        alone.dismiss("looked at above");
        return ok;
    });
    EXPECT_TRUE(asExpected);
}

// Runs `work` in a child process as another desk's user (`uid`, its own group, and `shared` as
// a supplementary group), under the usual umask 022; true when it returned true.
bool asDesk(uid_t uid, gid_t shared, const std::function<bool()>& work)
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        const gid_t groups[] = {shared};
        if (::setgroups(1, groups) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)
            ::_exit(2);
        ::umask(022);
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The company's lock file is made by the first desk that opens the company or copies it, in the
// shared folder of the desks' group (set-group-ID, so that its files take the group): whoever
// made it, with the usual umask, the next desk of the group takes it for a copy or for the
// company alone, where a file made 0644 gave it "Autorizzazione negata".
TEST_F(LockTest, ALockFileMadeInTheDesksSharedFolderIsTakenForWritingByEveryDeskOfTheGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "two desks' users need the superuser to become them";
    constexpr gid_t desks = 64990;
    constexpr uid_t first = 64991, second = 64992;
    const std::string shared = path("condivisa");
    ASSERT_EQ(::mkdir(shared.c_str(), 0755), 0);
    ASSERT_EQ(::chown(shared.c_str(), 0, desks), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 02775), 0);
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    const std::string lockPath = shared + "/ambaz0.000.lck";
    const auto opened = [&] {
        vb::Err err;
        return vb::FileLock::onLockFile(err, lockPath, vb::LockMode::Shared).locked();
    };
    const auto copied = [&] {
        vb::Err err;
        const vb::CopyGate gate(err, shared + "/ambaz0.000", lockPath, "copia", "", "");
        return gate.held();
    };
    const auto alone = [&] {
        vb::Err err;
        return vb::FileLock::onLockFile(err, lockPath, vb::LockMode::Exclusive).locked();
    };
    struct Case
    {
        const char* what;
        std::function<bool()> makes;
        std::function<bool()> takes;
    };
    const Case cases[] = {
        {"opened, then copied", opened, copied},
        {"opened, then taken alone", opened, alone},
        {"copied, then copied", copied, copied},
        {"copied, then taken alone", copied, alone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(lockPath.c_str());
        ASSERT_TRUE(asDesk(first, desks, c.makes));
        struct stat st
        {
        };
        ASSERT_EQ(::stat(lockPath.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0664u);
        EXPECT_TRUE(asDesk(second, desks, c.takes));
    }
    // In a folder the group may not write, the file keeps the umask's mode.
    ASSERT_EQ(::chmod(shared.c_str(), 02755), 0);
    std::remove(lockPath.c_str());
    ASSERT_EQ(::chown(shared.c_str(), first, desks), 0);
    ASSERT_TRUE(asDesk(first, desks, opened));
    struct stat st
    {
    };
    ASSERT_EQ(::stat(lockPath.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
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

TEST_F(LockTest, ALockOnAFileRewrittenUnderItsNameNoLongerGuardsThatName)
{
    vb::Err err;
    const std::string file = path("ambrelo.res");
    ASSERT_TRUE(vb::writeFile(err, file, "vecchio"));
    vb::FileLock old(err, file, noWait);
    ASSERT_TRUE(old.locked());
    EXPECT_TRUE(old.isFileAt(file));
    // A rewrite through a temporary renamed over the name: the held lock is on the old file,
    // and the new one can be locked at once.
    ASSERT_TRUE(vb::writeFile(err, file, "nuovo"));
    EXPECT_FALSE(old.isFileAt(file));
    vb::FileLock current(err, file, noWait);
    ASSERT_TRUE(current.locked());
    EXPECT_TRUE(current.isFileAt(file));
    EXPECT_FALSE(current.isFileAt(path("altro")));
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

// A program saving in a loop takes the lock again the moment it releases it; another program
// asking for it with the usual wait still gets it, every time: a record of an archive, and a
// whole file locked by its path (as the users file's lock is); and so when the looping program
// holds another lock all the while, of the same file or of another (a save inside the stamp's
// lock), which the waiter does not want.
TEST_F(LockTest, AProgramTakingTheLockAgainAtOnceCannotKeepItFromOneThatWaits)
{
    enum class Other { None, SameFile, OtherFile };
    const struct
    {
        const char* what;
        bool wholeFile;
        Other other; // what the looping program holds besides
    } cases[] = {
        {"a record", false, Other::None},
        {"a whole file by its path", true, Other::None},
        {"a record, the looping program holding another of the same file", false, Other::SameFile},
        {"a record, the looping program holding one of another file", false, Other::OtherFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string hogging = path(std::string("hogging ") + c.what);
        const std::string done = path(std::string("done ") + c.what);
        const auto result = ambtest::inTwoProcesses([&](int process) {
            vb::Err err;
            vb::Archive<RecCount> tot(err);
            if (!tot.open(path("ambrelo.tot")))
                return false;
            auto take = [&] {
                return c.wholeFile ? vb::FileLock(err, path("ambrelo.lck"))
                                   : vb::lockRecord(tot, 1);
            };
            if (process == 2) {
                vb::Archive<RecCount> alt(err);
                if (!alt.open(path("ambrelo.alt")))
                    return false;
                std::optional<vb::FileLock> other;
                if (c.other == Other::SameFile)
                    other.emplace(vb::lockRecord(tot, 5));
                else if (c.other == Other::OtherFile)
                    other.emplace(vb::lockRecord(alt, 1));
                if (other && !other->locked())
                    return false;
                // Holds the lock 10 ms at a time and asks for it again at once, until told to
                // stop (at most a minute).
                for (int i = 0; i < 6000 && !vb::fileExists(done); ++i) {
                    const vb::FileLock lock = take();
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
            int got = 0;
            for (int i = 0; i < 10 && got == i; ++i) {
                ::usleep(30000);
                got += take().locked() ? 1 : 0;
            }
            const bool clean = !err;
            return ambtest::markStep(done) && got == 10 && clean;
        });
        EXPECT_TRUE(result.first) << "the waiting program did not get the lock every time";
        EXPECT_TRUE(result.second);
    }
}

// A program holding record 1 asks for another lock while a second program, holding nothing,
// waits for a range over both: the first is not made to wait behind the second, which waits
// for it (the two would wait for each other until one gave up); both end with their locks.
TEST_F(LockTest, AHolderTakesItsNextLockWhileAnotherProgramWaitsForIt)
{
    const struct
    {
        const char* what;
        long waitedRecords; // the second program waits for records 1 to this (0: the file)
        long nextRecord;    // the lock the holder asks for next
    } cases[] = {
        // The same record again through the same archive (a nested change); its end ends the
        // first too (the locks are the open file's).
        {"its own record again", 1, 1},
        // Another record of a range that another program waits for (a chart insert moving it).
        {"another record of the waited range", 3, 3},
        // A record outside what it holds, of a whole file another program waits for.
        {"a record of the whole file the other waits for", 0, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string holding = path(std::string("holding ") + c.what);
        const std::string waiting = path(std::string("waiting ") + c.what);
        const auto result = ambtest::inTwoProcesses([&](int process) {
            vb::Err err;
            vb::Archive<RecCount> tot(err);
            if (!tot.open(path("ambrelo.tot")))
                return false;
            if (process == 2) {
                if (!ambtest::waitForStep(holding) || !ambtest::markStep(waiting))
                    return false;
                // Waits (up to 20 s) for the other's lock to end, then takes the range.
                const vb::FileLock range(tot.file(), 0, c.waitedRecords * RecCount::length,
                                         vb::LockWait{2000, 10});
                const bool clean = !err;
                return range.locked() && clean;
            }
            const vb::FileLock first = vb::lockRecord(tot, 1);
            if (!first.locked() || !ambtest::markStep(holding) || !ambtest::waitForStep(waiting))
                return false;
            ::usleep(100000); // the other program now waits
            const bool next = vb::lockRecord(tot, c.nextRecord, vb::LockWait{20, 10}).locked();
            const bool clean = !err;
            return next && clean;
        });
        EXPECT_TRUE(result.first) << "the holder's next lock was kept waiting";
        EXPECT_TRUE(result.second);
    }
}

// A program waits for the lock of a file that another program keeps replacing: each time the
// waiter holds open the file the name holds, the other renames a new file, locked, over the
// name and lets the old file's lock go, so that the waiter's next try takes the lock of a file
// the name no longer holds. After 50 replacements the wait gives up: no lock, and the lock
// refused said naming the file.
TEST_F(LockTest, AFileReplacedAgainAndAgainWhileAwaitedGivesNoLockAndSaysSo)
{
    const std::string file = path("ambrelo.lck");
    const std::string locked = path("locked");
    const std::string done = path("done");
    const auto result = ambtest::inTwoProcesses([&](int process) {
        vb::Err err;
        if (process == 2) {
            std::optional<vb::FileLock> held;
            held.emplace(err, file);
            if (!held->locked() || !ambtest::markStep(locked))
                return false;
            for (int i = 0; i < 1000; ++i) {
                // The waiter at the file the name holds now, or done waiting.
                bool waiting = false;
                while (!waiting && !vb::fileExists(done))
                    waiting = ambtest::waitUntilOpenIn(::getppid(), file, 50);
                if (!waiting)
                    return i > 50;
                const std::string next = path("next");
                vb::FileLock lock(err, next);
                if (!lock.locked() || std::rename(next.c_str(), file.c_str()) != 0)
                    return false;
                held = std::move(lock); // the old file's lock goes after the rename
            }
            return false;
        }
        if (!ambtest::waitForStep(locked))
            return false;
        const vb::FileLock lock = vb::lockFileAt(err, file, vb::LockWait{1000, 20});
        const bool refused =
            !lock.locked() && err.code() == vb::ErrorCode::PermissionDenied && err.file() == file;
        err.clear();
        return ambtest::markStep(done) && refused;
    });
    EXPECT_TRUE(result.first) << "a lock, or no lock without the failure said";
    EXPECT_TRUE(result.second);
}

} // namespace
