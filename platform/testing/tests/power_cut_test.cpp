// The power cuts of killedAtEachChange: a write that stands on another with no flush between,
// or on a name its folder has not put on the disk, fails the test's own judge in a state a cut
// leaves, named in the trace; the same work with the flush between passes.

#include "platform/testing/kill_points.h"
#include "platform/testing/lost_pages.h"
#include "platform/vb/archive.h"
#include "platform/vb/change_points.h"
#include "platform/vb/files.h"
#include "platform/vb/tests/temp_folder.h"
#include "platform/vb/write_order.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

class PowerCut : public vbtest::TempFolder
{
protected:
    // The folder emptied, for the next case.
    void startOver() const
    {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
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
    // None of a case that passes; of one that does not, some, each saying `said`.
    static void expectFailures(const std::vector<std::string>& failures, bool passes,
                               const std::string& said)
    {
        if (passes) {
            EXPECT_EQ(failures, std::vector<std::string>{});
            return;
        }
        EXPECT_FALSE(failures.empty());
        for (const std::string& f : failures)
            EXPECT_NE(f.find(said), std::string::npos) << f;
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
        startOver();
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
        bool heeds;           // the work stops at a failure before its count
        bool heedsCount;      // the work looks at what its count returned
        const char* expected; // in every failure of the careless work
    };
    const Case cases[] = {
        {"the work stops at the failure", true, true, nullptr},
        {"the work goes on as if it worked", false, true, "reported success though"},
        // The count is not done until its own flush is.
        {"the work takes its count for done", true, false, "reported success though flush 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startOver();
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
            done = done && (flushed || !c.heeds);
            const bool counted = done && tot.write(1, "conta01");
            done = done && (counted || !c.heedsCount);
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
        if (c.heeds && c.heedsCount) {
            EXPECT_EQ(failures, std::vector<std::string>{});
            continue;
        }
        if (!c.heedsCount) {
            ASSERT_EQ(failures.size(), 1u);
            EXPECT_NE(failures[0].find(std::string(c.expected) + " of 2 failed (EIO) (" +
                                       path("ambrelo.tot")),
                      std::string::npos)
                << failures[0];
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

namespace {

using TornWrites = PowerCut;

// A cut keeps any of the pages of a write that spans several: a block written whole over
// another, uncovered, is found half old and half new; the same block written past what counts,
// and counted once it is on the disk, is never read torn.
TEST_F(TornWrites, AWriteOfSeveralPagesIsFoundTornUnlessACountCoversIt)
{
    const std::string oldBlock(2 * 4096, 'A'), newBlock(2 * 4096, 'B');
    for (const bool covered : {false, true}) {
        SCOPED_TRACE(covered ? "counted once on the disk" : "written over in place");
        startOver();
        putBytes("block", oldBlock);
        putBytes("ambrelo.tot", "0");
        const ambtest::FolderSnapshot before(dir);
        const auto work = [&] {
            vb::Err err;
            vb::RandomFile block(err, 2 * 4096), tot(err, 1);
            tot.countWrites();
            const bool done = block.open(path("block")) && tot.open(path("ambrelo.tot")) &&
                              block.write(covered ? 2 : 1, newBlock) &&
                              (!covered || tot.write(1, "2"));
            err.dismiss("a failed write is judged by what the files hold");
            return done;
        };
        // The block in force: the first, or the second once counted; whole either way.
        const auto judge = [&] {
            const std::string all = bytesOf("block");
            const std::string inForce =
                all.substr(bytesOf("ambrelo.tot") == "2" ? 2 * 4096 : 0, 2 * 4096);
            EXPECT_TRUE(inForce == oldBlock || inForce == newBlock)
                << inForce.substr(0, 1) << " .. " << inForce.substr(inForce.size() - 1);
        };
        expectFailures(failuresOf([&] { ambtest::killedAtEachChange(before, {}, work, judge); }),
                       covered, "block torn");
    }
}

using LostPages = PowerCut;

// A failed flush loses what it did not write, though every read still finds it until a restart:
// the pages written since the last flush that went well are lost, a page written again since is
// not, a page the next step wrote is not, and a file put in another's place keeps its own.
TEST_F(LostPages, WhatAFailedFlushDidNotWriteIsLostAtTheRestartUnlessWrittenAgain)
{
    const std::string page(4096, ' ');
    struct Case
    {
        const char* what;
        bool writtenAgain; // the work writes the lost page again
        bool nextStep;     // the next step writes it
    };
    const Case cases[] = {
        {"left as it was", false, false},
        {"written again by the work", true, false},
        {"written by the next step", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putBytes("records", page + page);
        std::string lost;
        {
            ambtest::powercut::followPages(dir);
            const bool flushes = vb::setFlushes(true);
            vb::Err err;
            vb::RandomFile records(err, 8);
            ASSERT_TRUE(records.open(path("records")));
            ASSERT_TRUE(records.write(1, "first  ") && vb::flushChanges(err));
            // Record 513 lies on the second page: written, then its flush fails.
            ASSERT_TRUE(records.write(513, "second "));
            ambtest::powercut::flushFailed(records.descriptor());
            if (c.writtenAgain) {
                ASSERT_TRUE(records.write(513, "second "));
            }
            lost = ambtest::powercut::endPages();
            vb::setFlushes(flushes);
        }
        ambtest::powercut::LostPages pages(dir, lost);
        EXPECT_EQ(pages.empty(), c.writtenAgain);
        pages.follow();
        if (c.nextStep) {
            vb::Err err;
            vb::RandomFile records(err, 8);
            ASSERT_TRUE(records.open(path("records")) && records.write(514, "third  "));
        }
        pages.stopFollowing();
        const std::string asLeft = bytesOf("records");
        EXPECT_EQ(pages.restartAfterFollowing(), !c.writtenAgain && !c.nextStep);
        const std::string restarted = bytesOf("records");
        EXPECT_EQ(restarted.substr(0, 7), "first  ");
        EXPECT_EQ(restarted.substr(4096, 7),
                  c.writtenAgain || c.nextStep ? "second " : std::string(7, ' '));
        // Right after the work, the page as the disk holds it whatever the next step did.
        putBytes("records", asLeft);
        EXPECT_EQ(pages.restartNow(), !c.writtenAgain);
        EXPECT_EQ(bytesOf("records").substr(4096, 7),
                  c.writtenAgain ? "second " : std::string(7, ' '));
    }
}

// The preparation's reads fail too, one a run: a program that starts from a count it could not
// read writes over what the count covers, and fails the judge, naming the read; one that checks
// its read writes nothing.
TEST_F(FailedWrites, AReadOfThePreparationFailsInItsTurn)
{
    for (const bool checks : {false, true}) {
        SCOPED_TRACE(checks ? "the read checked" : "the read taken as it came");
        startOver();
        putBytes("ambrelo.tot", "1");
        putBytes("records", "first   ");
        const ambtest::FolderSnapshot before(dir);
        long next = 0;
        const auto prepare = [&] {
            vb::Err err;
            vb::RandomFile tot(err, 1);
            std::string count;
            const bool read = tot.open(path("ambrelo.tot"), vb::Access::Read) &&
                              tot.read(1, count) == vb::ReadStatus::Found;
            next = read || !checks ? std::atol(count.c_str()) + 1 : 0;
            // The careless program never looks at its failure; the other judges it.
            if (checks)
                err.dismiss("the work knows by `next`");
        };
        const auto work = [&] {
            vb::Err err;
            vb::RandomFile records(err, 8);
            const bool done =
                next > 0 && records.open(path("records")) && records.write(next, "second  ");
            err.dismiss("a failed write is judged by what the files hold");
            return done;
        };
        const auto judge = [&] { EXPECT_EQ(bytesOf("records").substr(0, 8), "first   "); };
        expectFailures(
            failuresOf([&] { ambtest::killedAtEachChange(before, prepare, work, judge); }), checks,
            "of the preparation failed (EIO)");
    }
}

// A work that fails a flush of its own still runs with each of its changes refused: what a
// refused change left is judged as any other run's.
TEST_F(FailedWrites, AWorkWithAFlushFaultOfItsOwnRunsUnderTheFailedWritesToo)
{
    putBytes("records", std::string(16, ' '));
    const ambtest::FolderSnapshot before(dir);
    const auto work = [&] {
        vb::setFlushFault([](int) { return false; });
        vb::Err err;
        vb::RandomFile records(err, 8);
        // The second record is written whatever became of the first.
        const bool opened = records.open(path("records"));
        const bool first = opened && records.write(1, "first  ");
        const bool second = opened && records.write(2, "second ");
        err.dismiss("a failed write is judged by what the files hold");
        return first && second;
    };
    bool secondAlone = false; // only a refused first write leaves it
    ambtest::killedAtEachChange(before, {}, work, [&] {
        secondAlone = secondAlone || (bytesOf("records").substr(0, 8) == std::string(8, ' ') &&
                                      bytesOf("records").substr(8, 7) == "second ");
    });
    EXPECT_TRUE(secondAlone);
}

} // namespace
