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
            return records.open(path("records")) && records.write(1, "record1") &&
                   (!c.flushed || vb::flushChanges(err)) && marks.open(path("marks")) &&
                   marks.write(1, "marked1");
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
        return fte.open(path("ambrelo.fte")) && fte.write(1, "fattura") &&
               tot.open(path("ambrelo.tot")) && tot.write(1, "conta01") && vb::flushChanges(err);
    };
    const std::vector<std::string> failures =
        failuresOf([&] { ambtest::killedAtEachChange(before, {}, work, [] {}); });
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("ambrelo.tot written before ambrelo.fte was on the disk"),
              std::string::npos)
        << failures[0];
}

} // namespace
