// The power cuts of killedAtEachChange: a write that stands on another with no flush between,
// or on a name its folder has not put on the disk, fails the test's own judge in a state a cut
// leaves, named in the trace; the same work with the flush between passes.

#include "platform/testing/kill_points.h"
#include "platform/vb/archive.h"
#include "platform/vb/files.h"
#include "platform/vb/tests/temp_folder.h"
#include "platform/vb/write_order.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

class PowerCut : public vbtest::TempFolder
{
protected:
    // The failures of `run`, one message each, its traces with it.
    static std::vector<std::string> failuresOf(const std::function<void()>& run)
    {
        ::testing::TestPartResultArray results;
        {
            const ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                &results);
            run();
        }
        std::vector<std::string> said;
        for (int k = 0; k < results.size(); ++k)
            said.push_back(results.GetTestPartResult(k).message());
        return said;
    }
};

// A mark in one file that names a record of another: the judge wants the record wherever the
// mark is. Written with nothing between, a cut keeps the mark alone; flushed between, never.
TEST_F(PowerCut, AWriteStandingOnAnotherWithoutAFlushBetweenFailsTheJudge)
{
    struct Case
    {
        const char* what;
        bool flushed;    // the record flushed before the mark
        bool newRecords; // the records' file made by the work (its name on the disk too)
    };
    const Case cases[] = {
        {"the record's file there, nothing between", false, false},
        {"the record's file there, flushed between", true, false},
        {"the record's file made in place, nothing between", false, true},
        {"the record's file made in place, flushed between", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        if (!c.newRecords) {
            putBytes("records", std::string(8, ' '));
        }
        putBytes("marks", std::string(8, ' '));
        const ambtest::FolderSnapshot before(dir);
        const auto work = [&] {
            vb::Err err;
            vb::RandomFile records(err, 8), marks(err, 8);
            const bool done = records.open(path("records")) && records.write(1, "record1") &&
                              (!c.flushed || vb::flushChanges(err)) && marks.open(path("marks")) &&
                              marks.write(1, "marked1");
            err.dismiss("a failed write is judged by what the files hold");
            return done;
        };
        int states = 0;
        const auto judge = [&] {
            ++states;
            if (bytesOf("marks").substr(0, 7) == "marked1") {
                EXPECT_EQ(bytesOf("records").substr(0, 7), "record1");
            }
        };
        int changes = 0;
        const std::vector<std::string> failures =
            failuresOf([&] { changes = ambtest::killedAtEachChange(before, {}, work, judge); });
        if (c.flushed) {
            EXPECT_EQ(failures, std::vector<std::string>{});
            continue;
        }
        EXPECT_GT(states, changes);
        ASSERT_FALSE(failures.empty());
        // Each failure is of a cut that kept the mark without the record, and says so.
        for (const std::string& f : failures) {
            EXPECT_NE(f.find("a power cut"), std::string::npos) << f;
            EXPECT_NE(f.find("on the disk: records"), std::string::npos) << f;
        }
    }
}

// A count written without a barrier before it still fails where it did: the check of the run
// that counts the changes (WriteOrderCheck) is not lost under the power cuts.
TEST_F(PowerCut, ACountWrittenBeforeWhatItCoversStillFailsTheRun)
{
    putBytes("ambrelo.fte", std::string(8, ' '));
    putBytes("ambrelo.tot", std::string(8, ' '));
    const ambtest::FolderSnapshot before(dir);
    const auto work = [&] {
        vb::Err err;
        vb::RandomFile fte(err, 8), tot(err, 8);
        // The counters file written as any other file: no barrier before it.
        const bool done = fte.open(path("ambrelo.fte")) && fte.write(1, "fattura") &&
                          tot.open(path("ambrelo.tot")) && tot.write(1, "conta01") &&
                          vb::flushChanges(err);
        err.dismiss("a failed write is judged by what the files hold");
        return done;
    };
    const std::vector<std::string> failures =
        failuresOf([&] { ambtest::killedAtEachChange(before, {}, work, [] {}); });
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("ambrelo.tot written before ambrelo.fte was on the disk"),
              std::string::npos)
        << failures[0];
}

} // namespace

namespace {

using FailedWrites = PowerCut;

// The failed writes of killedAtEachChange: a work that goes on to its count as if a write or a
// flush that failed had worked fails the test, named by what failed and its file; the same
// work that stops at the failure passes, and what each run left is judged as after a kill.
TEST_F(FailedWrites, AWorkThatReportsSuccessAfterAFailedOperationFailsTheTest)
{
    struct Case
    {
        const char* what;
        bool heeds;           // the work stops at a failure
        const char* expected; // in every failure of the careless work
    };
    const Case cases[] = {
        {"the work stops at the failure", true, nullptr},
        {"the work goes on as if it worked", false, "reported success though"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        putBytes("ambrelo.fte", std::string(8, ' '));
        putBytes("ambrelo.tot", std::string(8, ' '));
        const ambtest::FolderSnapshot before(dir);
        const auto work = [&] {
            vb::Err err;
            vb::RandomFile fte(err, 8), tot(err, 8);
            tot.countWrites();
            bool done = fte.open(path("ambrelo.fte")) && tot.open(path("ambrelo.tot"));
            std::string record;
            const bool read = done && fte.read(1, record) == vb::ReadStatus::Found;
            done = done && (read || !c.heeds);
            const bool wrote = done && fte.write(1, "fattura");
            done = done && (wrote || !c.heeds);
            const bool flushed = done && vb::flushChanges(err);
            done = done && (flushed || !c.heeds) && tot.write(1, "conta01");
            // The careless work never looks at its failure; the other judges it.
            if (c.heeds)
                err.dismiss("a failed step is judged by what the work returns");
            return done;
        };
        std::vector<std::string> judged; // what each run left of the count
        const std::vector<std::string> failures = failuresOf([&] {
            ambtest::killedAtEachChange(before, {}, work,
                                        [&] { judged.push_back(bytesOf("ambrelo.tot")); });
        });
        EXPECT_NE(std::find(judged.begin(), judged.end(), std::string(8, ' ')), judged.end());
        if (c.heeds) {
            EXPECT_EQ(failures, std::vector<std::string>{});
            continue;
        }
        // The record's write (refused and on a full disk) and its flush.
        std::string all;
        for (const std::string& f : failures) {
            EXPECT_NE(f.find(c.expected), std::string::npos) << f;
            all += f + "\n";
        }
        EXPECT_NE(all.find("change 1 of 2 failed (EIO) (" + path("ambrelo.fte")), std::string::npos)
            << all;
        EXPECT_NE(all.find("change 1 of 2 failed, the disk full (ENOSPC)"), std::string::npos)
            << all;
        EXPECT_NE(all.find("flush 1 of 2 failed (EIO) (" + path("ambrelo.fte")), std::string::npos)
            << all;
        // A read gone round is judged by what it left: the count unchanged here.
        EXPECT_EQ(all.find("read "), std::string::npos) << all;
    }
}

} // namespace
