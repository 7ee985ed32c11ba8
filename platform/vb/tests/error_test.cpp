#include "platform/vb/error.h"
#include "platform/vb/optional_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Collects what reaches the unread-error handler while it lives, in place of the tests' own.
class UnreadErrors : public ::testing::Test
{
protected:
    void SetUp() override { previous_ = vb::setUnreadErrorHandler(&record); }
    void TearDown() override
    {
        vb::setUnreadErrorHandler(previous_);
        reported.clear();
    }

    struct Report
    {
        vb::ErrorCode code;
        std::string file;
        unsigned line;
        unsigned clearedLine; // 0: dropped unread
    };
    static void record(const vb::Err& err)
    {
        reported.push_back({err.code(), err.file(), static_cast<unsigned>(err.raisedAt().line()),
                            static_cast<unsigned>(err.droppedAt().line())});
    }
    static inline std::vector<Report> reported;

private:
    vb::UnreadErrorHandler previous_ = nullptr;
};

TEST_F(UnreadErrors, AFailureDroppedUnreadIsReportedWithThePlaceItWasRaised)
{
    unsigned line = 0;
    {
        vb::Err err;
        line = __LINE__ + 1;
        err.raise(vb::ErrorCode::DiskFull, "ambrelo.cli", 3);
        EXPECT_TRUE(err.unread());
    }
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].code, vb::ErrorCode::DiskFull);
    EXPECT_EQ(reported[0].file, "ambrelo.cli");
    EXPECT_EQ(reported[0].line, line);

    reported.clear();
    {
        vb::Err err;
        line = __LINE__ + 1;
        err.raiseErrno(ENOSPC, "ambrelo.for");
    }
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].code, vb::ErrorCode::DiskFull);
    EXPECT_EQ(reported[0].line, line);
}

TEST_F(UnreadErrors, AnyAccessorCountsAsLookingAtIt)
{
    const std::vector<std::pair<const char*, std::function<void(vb::Err&)>>> looks = {
        {"bool", [](vb::Err& e) { (void)static_cast<bool>(e); }},
        {"code", [](vb::Err& e) { (void)e.code(); }},
        {"number", [](vb::Err& e) { (void)e.number(); }},
        {"description", [](vb::Err& e) { (void)e.description(); }},
        {"file", [](vb::Err& e) { (void)e.file(); }},
        {"record", [](vb::Err& e) { (void)e.record(); }},
        {"dismiss", [](vb::Err& e) { e.dismiss("a missing file means its defaults"); }},
    };
    for (const auto& [what, look] : looks) {
        SCOPED_TRACE(what);
        {
            vb::Err err;
            err.raise(vb::ErrorCode::FileNotFound, "x");
            look(err);
            EXPECT_FALSE(err.unread());
        }
        EXPECT_TRUE(reported.empty());
        reported.clear();
    }
}

// A plain clear drops a failure silently only when it was shown (its description or file read
// for a message); unread or only tested, it is reported with the place of the clear, as a
// failure taken for "no file" would be. A dismiss with its reason, or no failure, is silent.
TEST_F(UnreadErrors, APlainClearOfAFailureNotShownIsReportedWithThePlaceOfTheClear)
{
    struct Case
    {
        const char* what;
        std::function<void(vb::Err&)> before;
        bool reportedOnClear;
    };
    const std::vector<Case> cases = {
        {"unread", [](vb::Err&) {}, true},
        {"tested", [](vb::Err& e) { (void)static_cast<bool>(e); }, true},
        {"code compared", [](vb::Err& e) { (void)(e.code() == vb::ErrorCode::FileNotFound); }, true},
        {"number read", [](vb::Err& e) { (void)e.number(); }, true},
        {"description shown", [](vb::Err& e) { (void)e.description(); }, false},
        {"file shown", [](vb::Err& e) { (void)e.file(); }, false},
        {"shown then copied", [](vb::Err& e) { (void)e.file(); vb::Err c = e; e = c; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unsigned clearLine = 0;
        {
            vb::Err err;
            err.raise(vb::ErrorCode::PermissionDenied, "ambrelo.mag", 4);
            c.before(err);
            clearLine = __LINE__ + 1;
            err.clear();
            EXPECT_FALSE(err);
            EXPECT_FALSE(err.shown());
        }
        if (c.reportedOnClear) {
            ASSERT_EQ(reported.size(), 1u);
            EXPECT_EQ(reported[0].code, vb::ErrorCode::PermissionDenied);
            EXPECT_EQ(reported[0].file, "ambrelo.mag");
            EXPECT_EQ(reported[0].clearedLine, clearLine);
        } else {
            EXPECT_TRUE(reported.empty());
        }
        reported.clear();
    }
    {
        vb::Err none;
        none.clear();
        vb::Err err;
        err.raise(vb::ErrorCode::DeviceIo, "ambrelo.iva");
        err.dismiss("an unreadable copy is made again by the next run");
        EXPECT_FALSE(err);
        err.clear();
    }
    EXPECT_TRUE(reported.empty());
}

TEST_F(UnreadErrors, NoFailureAndAFailureOfNoCodeAreNeverReported)
{
    {
        vb::Err never;
        vb::Err none;
        none.raiseErrno(0, "x"); // a call that left no error
        EXPECT_FALSE(none.unread());
    }
    EXPECT_TRUE(reported.empty());
}

TEST_F(UnreadErrors, ACopyOrMoveHandsTheFailureOn)
{
    {
        vb::Err err;
        err.raise(vb::ErrorCode::DeviceIo, "copiato");
        vb::Err copy = err;
        EXPECT_FALSE(err.unread());
        EXPECT_TRUE(copy.unread());
        EXPECT_EQ(err.code(), vb::ErrorCode::DeviceIo); // the original still holds it
        vb::Err moved = std::move(copy);
        EXPECT_TRUE(moved.unread());
        EXPECT_FALSE(copy.unread());
        EXPECT_FALSE(copy);
    }
    ASSERT_EQ(reported.size(), 1u); // the last holder dropped it
    EXPECT_EQ(reported[0].file, "copiato");

    reported.clear();
    {
        vb::Err err;
        err.raise(vb::ErrorCode::DeviceIo, "letto");
        const vb::Err copy = err;
        EXPECT_TRUE(copy);
    }
    EXPECT_TRUE(reported.empty());
}

TEST_F(UnreadErrors, AnAssignmentOverAnUnreadFailureReportsItButARaiseDoesNot)
{
    vb::Err other;
    other.raise(vb::ErrorCode::FileExists, "nuovo");
    {
        vb::Err err;
        err.raise(vb::ErrorCode::DiskFull, "perso");
        err = other;
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported[0].file, "perso");
        err.raise(vb::ErrorCode::DiskFull, "primo");
        err.raise(vb::ErrorCode::PermissionDenied, "ultimo"); // the file layer carrying on
        EXPECT_EQ(reported.size(), 1u);
        vb::Err moved;
        moved.raise(vb::ErrorCode::DiskFull, "perso anche");
        moved = std::move(err);
        ASSERT_EQ(reported.size(), 2u);
        EXPECT_EQ(reported[1].file, "perso anche");
        EXPECT_EQ(moved.file(), "ultimo");
    }
    EXPECT_EQ(reported.size(), 2u);
}

// The routines that drop a missing file's failure look at no other: a file that is there and
// cannot be read stays unread, so a caller that then forgets it is still found.
TEST_F(UnreadErrors, DroppingAMissingFileLeavesEveryOtherFailureUnread)
{
    struct Case
    {
        vb::ErrorCode code;
        void (*drop)(vb::Err&);
        bool dropped;
    };
    const std::vector<Case> cases = {
        {vb::ErrorCode::FileNotFound, &vb::clearIfMissing, true},
        {vb::ErrorCode::PathNotFound, &vb::clearIfMissing, true},
        {vb::ErrorCode::InputPastEnd, &vb::clearIfMissing, false},
        {vb::ErrorCode::PermissionDenied, &vb::clearIfMissing, false},
        {vb::ErrorCode::InputPastEnd, &vb::clearIfPastEnd, true},
        {vb::ErrorCode::FileNotFound, &vb::clearIfPastEnd, true},
        {vb::ErrorCode::DeviceIo, &vb::clearIfPastEnd, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        {
            vb::Err err;
            err.raise(c.code, "ambrelo.gnr");
            c.drop(err);
            EXPECT_EQ(err.unread(), !c.dropped);
            EXPECT_EQ(err.pendingIs(c.code), !c.dropped);
        }
        EXPECT_EQ(reported.size(), c.dropped ? 0u : 1u);
        reported.clear();
    }
    vb::Err none;
    vb::clearIfPastEnd(none);
    EXPECT_FALSE(none.pendingIs(vb::ErrorCode::None));
}

// The tests' main installs the check: a failure dropped unread stops the test there, unless
// AMB_UNREAD_ERRORS=print asks only to print it.
TEST(UnreadErrorsInTests, StopTheTestNamingWhereTheFailureWasRaised)
{
    const char* said =
        "error_test.cpp:[0-9]+: error 61 \\(Disco pieno\\) on file \"ambrelo.cli\" record 7.*"
        "never looked at";
    for (const char* mode : {"", "stop"}) {
        SCOPED_TRACE(mode);
        EXPECT_DEATH(
            {
                if (*mode)
                    ::setenv("AMB_UNREAD_ERRORS", mode, 1);
                else
                    ::unsetenv("AMB_UNREAD_ERRORS");
                vb::Err err;
                err.raise(vb::ErrorCode::DiskFull, "ambrelo.cli", 7);
            },
            said);
    }
    EXPECT_EXIT(
        {
            ::setenv("AMB_UNREAD_ERRORS", "print", 1);
            {
                vb::Err err;
                err.raise(vb::ErrorCode::DiskFull, "ambrelo.cli", 7);
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), said);
}

// A plain clear in production code stops the test naming both places, however the compiler
// spelled its file and wherever the tree lies (a folder named "tests" above it included); one
// in a test's own file is the test's check done, after it asserted the code.
TEST(UnreadErrorsInTests, StopTheTestOnAPlainClearInProductionCode)
{
    ::unsetenv("AMB_UNREAD_ERRORS");
    for (const char* file : {"common/ambinc/entry_rows.cpp", "../common/ambinc/entry_rows.cpp",
                             "/srv/tests/ambrelo/common/ambinc/entry_rows.cpp"}) {
        SCOPED_TRACE(file);
        EXPECT_DEATH(
            {
                vb::Err err;
                err.raise(vb::ErrorCode::DeviceIo, "ambrelo.pdc", 2);
                if (err)
                    err.clear(vb::SourcePlace(file, 448, "leggi"));
            },
            "error_test.cpp:[0-9]+: error 57 .* on file \"ambrelo.pdc\" record 2.*cleared "
            "without its reason at .*common/ambinc/entry_rows.cpp:448 in leggi");
    }
    vb::Err err;
    err.raise(vb::ErrorCode::DeviceIo, "ambrelo.pdc", 2);
    EXPECT_EQ(err.code(), vb::ErrorCode::DeviceIo);
    err.clear(); // here, in the test's file: not reported
    EXPECT_FALSE(err);
}

TEST(UnreadErrorsWithoutHandler, ProgramsCarryOnAsBefore)
{
    const vb::UnreadErrorHandler previous = vb::setUnreadErrorHandler(nullptr);
    {
        vb::Err err;
        err.raise(vb::ErrorCode::DiskFull, "ambrelo.cli");
        vb::Err cleared;
        cleared.raise(vb::ErrorCode::DiskFull, "ambrelo.cli");
        cleared.clear(vb::SourcePlace("common/x.cpp", 1, "f"));
        EXPECT_FALSE(cleared);
    }
    EXPECT_EQ(vb::setUnreadErrorHandler(previous), nullptr);
}

} // namespace
