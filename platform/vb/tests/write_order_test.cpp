#include "platform/testing/write_order.h"
#include "platform/vb/archive.h"
#include "platform/vb/change_points.h"
#include "platform/vb/files.h"
#include "platform/vb/lock.h"
#include "platform/vb/tests/temp_folder.h"
#include "platform/vb/write_order.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using WriteOrderTest = vbtest::TempFolder;

// Each way the layer changes a file, followed by a count: what it changed is on the disk
// before the count is written, and the count is on the disk when its write returns.
TEST_F(WriteOrderTest, ACountIsWrittenOnlyOnceWhatTheLayerChangedBeforeItIsOnTheDisk)
{
    struct Case
    {
        const char* what;
        std::function<bool(vb::Err&)> change;
    };
    const std::vector<Case> cases = {
        {"a record of an open archive",
         [&](vb::Err& err) {
             vb::RandomFile f(err, 10);
             return f.open(path("ambrelo.fte")) && f.write(3, "fattura") &&
                    f.writeRun(4, std::string(20, 'r'));
         }},
        {"records made zero",
         [&](vb::Err& err) {
             vb::RandomFile f(err, 10);
             return f.open(path("ambrelo.mag")) && f.zeroRun(1, 2);
         }},
        {"a range of a file closed since",
         [&](vb::Err& err) { return vb::writeFileRange(err, path("ambrelo.rig"), 40, "righe"); }},
        {"bytes added at the end",
         [&](vb::Err& err) { return vb::appendFile(err, path("ambrelo.log"), "riga\r\n"); }},
        {"a file replaced through its work copy",
         [&](vb::Err& err) { return vb::writeFile(err, path("ambrelo.dat"), "tutto"); }},
        {"a file cut short",
         [&](vb::Err& err) {
             vb::RandomFile f(err, 10);
             return f.open(path("ambrelo.bol")) && f.write(5, "x") && f.truncate(2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vb::Err err;
        vb::RandomFile tot(err, 12);
        tot.countWrites();
        ASSERT_TRUE(tot.open(path("ambrelo.tot")));
        const ambtest::WriteOrderCheck order;
        ASSERT_TRUE(c.change(err));
        ASSERT_TRUE(tot.write(7, "conteggio"));
        EXPECT_THAT(order.faults(), testing::IsEmpty());
        EXPECT_EQ(order.counts(), 1);
    }
}

// The check fails where it must: a counters file written as any other file, a count left
// unflushed at the end.
TEST_F(WriteOrderTest, TheCheckNamesACountWrittenBeforeWhatItCoversIsOnTheDisk)
{
    vb::Err err;
    vb::RandomFile fte(err, 10), tot(err, 12);
    ASSERT_TRUE(fte.open(path("ambrelo.fte")));
    ASSERT_TRUE(tot.open(path("ambrelo.tot")));
    const ambtest::WriteOrderCheck order;
    ASSERT_TRUE(fte.write(1, "fattura"));
    ASSERT_TRUE(tot.write(7, "conteggio"));
    EXPECT_THAT(order.faults(),
                testing::ElementsAre("ambrelo.tot written before ambrelo.fte was on the disk",
                                     "ambrelo.tot not on the disk when the work ended"));
}

// A mark that names another file's record goes after it on the disk, and the next count after
// the mark; marks of one file need no flush between them.
TEST_F(WriteOrderTest, AMarkFlushesTheOtherFilesBeforeIt)
{
    vb::Err err;
    vb::RandomFile fte(err, 10), bol(err, 10), tot(err, 12);
    tot.countWrites();
    ASSERT_TRUE(fte.open(path("ambrelo.fte")));
    ASSERT_TRUE(bol.open(path("ambrelo.bol")));
    ASSERT_TRUE(tot.open(path("ambrelo.tot")));
    const ambtest::WriteOrderCheck order({"ambrelo.bol", "ambrelo.tot"});
    ASSERT_TRUE(fte.write(1, "fattura"));
    for (long n = 1; n <= 3; ++n) {
        ASSERT_TRUE(bol.flushOthers());
        ASSERT_TRUE(bol.write(n, "segnato"));
    }
    ASSERT_TRUE(tot.write(7, "conteggio"));
    // The count after the marks puts them on the disk before it.
    EXPECT_THAT(order.faults(), testing::ElementsAre());
    EXPECT_EQ(order.counts(), 4);
}

// Work that changes many files with no count between keeps few of them open: the files are
// flushed early, and the count after them still finds every one of them on the disk.
TEST_F(WriteOrderTest, ManyFilesChangedBeforeOneCountAreAllOnTheDiskBeforeIt)
{
    vb::Err err;
    vb::RandomFile tot(err, 12);
    tot.countWrites();
    ASSERT_TRUE(tot.open(path("ambrelo.tot")));
    const ambtest::WriteOrderCheck order;
    for (int n = 0; n < 70; ++n)
        ASSERT_TRUE(vb::writeFileRange(err, path("b" + std::to_string(n)), 0, "corpo"));
    ASSERT_TRUE(tot.write(12, "conteggio"));
    EXPECT_THAT(order.faults(), testing::IsEmpty());
}

// A file written again after a count, and a file opened under the number of one closed since
// (no count between), are each flushed before the next count, as at their first change.
TEST_F(WriteOrderTest, AFileWrittenAgainAfterACountOrUnderAReusedNumberIsFlushedBeforeTheNext)
{
    vb::Err err;
    vb::RandomFile tot(err, 12);
    tot.countWrites();
    ASSERT_TRUE(tot.open(path("ambrelo.tot")));
    const ambtest::WriteOrderCheck order;
    vb::RandomFile fte(err, 10);
    ASSERT_TRUE(fte.open(path("ambrelo.fte")));
    ASSERT_TRUE(fte.write(1, "fattura"));
    ASSERT_TRUE(tot.write(7, "conteggio"));
    ASSERT_TRUE(fte.write(2, "fattura"));
    ASSERT_TRUE(tot.write(7, "conteggio"));
    ASSERT_TRUE(fte.write(3, "fattura"));
    const int number = fte.descriptor();
    fte.close();
    vb::RandomFile bol(err, 10);
    ASSERT_TRUE(bol.open(path("ambrelo.bol")));
    ASSERT_EQ(bol.descriptor(), number) << "the test needs the number used again";
    ASSERT_TRUE(bol.write(1, "bolla"));
    ASSERT_TRUE(tot.write(8, "conteggio"));
    EXPECT_THAT(order.faults(), testing::IsEmpty());
    EXPECT_EQ(order.counts(), 3);
}

// A barrier with no count after it (the one before a mark, or one of the whole) puts the files
// on the disk and forgets them: a file written again after it is flushed again before the next
// count, as at its first change.
TEST_F(WriteOrderTest, AFileWrittenAgainAfterABarrierWithoutACountIsFlushedBeforeTheNext)
{
    vb::Err err;
    vb::RandomFile tot(err, 12), fte(err, 10), bol(err, 10);
    tot.countWrites();
    ASSERT_TRUE(tot.open(path("ambrelo.tot")));
    ASSERT_TRUE(fte.open(path("ambrelo.fte")));
    ASSERT_TRUE(bol.open(path("ambrelo.bol")));
    struct Case
    {
        const char* what;
        std::function<bool()> barrier;
    };
    const Case cases[] = {
        {"the barrier before a mark", [&] { return bol.flushOthers(); }},
        {"a barrier of every file changed", [&] { return vb::flushChanges(err); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ambtest::WriteOrderCheck order;
        ASSERT_TRUE(fte.write(1, "fattura"));
        ASSERT_TRUE(c.barrier());
        ASSERT_TRUE(fte.write(2, "fattura"));
        ASSERT_TRUE(tot.write(7, "conteggio"));
        EXPECT_THAT(order.faults(), testing::IsEmpty());
    }
}

// The flush of one file fails, as on a disk that could not write its bytes back.
ino_t failingInode = 0;

bool failsFlush(int descriptor)
{
    struct stat st
    {
    };
    return ::fstat(descriptor, &st) == 0 && st.st_ino == failingInode;
}

// A barrier that cannot put a changed file on the disk fails, naming it, and so does a count
// after a change of the file whose flush fails.
TEST_F(WriteOrderTest, ABarrierThatCannotFlushAFileFailsNamingIt)
{
    const bool flushed = vb::setFlushes(true);
    vb::Err err;
    vb::RandomFile fte(err, 10), tot(err, 12);
    tot.countWrites();
    ASSERT_TRUE(fte.open(path("ambrelo.fte")));
    ASSERT_TRUE(tot.open(path("ambrelo.tot")));
    struct stat st
    {
    };
    ASSERT_EQ(::stat(path("ambrelo.fte").c_str(), &st), 0);
    failingInode = st.st_ino;
    const vb::FlushFault before = vb::setFlushFault(failsFlush);
    ASSERT_TRUE(fte.write(1, "fattura"));
    const bool barrier = vb::flushChanges(err);
    const std::string named = err.file();
    err.clear();
    ASSERT_TRUE(fte.write(2, "fattura"));
    const bool count = tot.write(7, "conteggio");
    const std::string countNamed = err.file();
    err.clear();
    vb::setFlushFault(before);
    vb::setFlushes(flushed);
    EXPECT_FALSE(barrier);
    EXPECT_NE(named.find("ambrelo.fte"), std::string::npos) << named;
    EXPECT_FALSE(count);
    EXPECT_NE(countNamed.find("ambrelo.fte"), std::string::npos) << countNamed;
}

// A flush that fails in a barrier made early, many files changed with no count between, is
// said by the next barrier, naming the file, though every file changed since is flushed: the
// count after it is refused.
TEST_F(WriteOrderTest, AFlushFailingInABarrierMadeEarlyFailsTheNextBarrierNamingTheFile)
{
    const bool flushed = vb::setFlushes(true);
    vb::Err err;
    vb::RandomFile tot(err, 12);
    tot.countWrites();
    ASSERT_TRUE(tot.open(path("ambrelo.tot")));
    ASSERT_TRUE(vb::writeFileRange(err, path("b0"), 0, "corpo"));
    struct stat st
    {
    };
    ASSERT_EQ(::stat(path("b0").c_str(), &st), 0);
    failingInode = st.st_ino;
    const vb::FlushFault before = vb::setFlushFault(failsFlush);
    for (int n = 1; n < 70; ++n)
        ASSERT_TRUE(vb::writeFileRange(err, path("b" + std::to_string(n)), 0, "corpo"));
    // The early barrier failed on b0 and kept it; it is flushed no more while the fault lasts.
    vb::setFlushFault(before);
    const bool counted = tot.write(12, "conteggio");
    const std::string named = err.file();
    err.clear();
    vb::setFlushes(flushed);
    EXPECT_FALSE(counted);
    EXPECT_EQ(named, path("b0"));
    EXPECT_EQ(bytesOf("ambrelo.tot"), "");
}

// What the order point was told, in order: "folder" or the file's inode, and the event.
std::vector<std::pair<std::string, vb::OrderEvent>> told;

void tell(int descriptor, vb::OrderEvent event)
{
    struct stat st
    {
    };
    ::fstat(descriptor, &st);
    told.emplace_back(S_ISDIR(st.st_mode) ? "folder" : std::to_string(st.st_ino), event);
}

// Each range the written point was told of, as offset and length.
std::vector<std::pair<long long, long long>> writtenRanges;

// A failed flush leaves the pages it did not write for written, for the system: the file is
// written again as it reads, whole, and the next barrier flushes it though nothing changed it
// since; its bytes are those it held.
TEST_F(WriteOrderTest, AFileWhoseFlushFailedIsWrittenAgainAndFlushedByTheNextBarrier)
{
    const bool flushed = vb::setFlushes(true);
    vb::Err err;
    vb::RandomFile fte(err, 10);
    ASSERT_TRUE(fte.open(path("ambrelo.fte")));
    ASSERT_TRUE(fte.write(1, "fattura 1") && fte.write(2, "fattura 2"));
    struct stat st
    {
    };
    ASSERT_EQ(::stat(path("ambrelo.fte").c_str(), &st), 0);
    failingInode = st.st_ino;
    writtenRanges.clear();
    const vb::WrittenPoint writtenBefore =
        vb::setWrittenPoint([](int, long long offset, long long length) {
            writtenRanges.emplace_back(offset, length);
        });
    const vb::FlushFault faultBefore = vb::setFlushFault(failsFlush);
    const bool failedBarrier = vb::flushChanges(err);
    err.clear();
    vb::setFlushFault(faultBefore);
    vb::setWrittenPoint(writtenBefore);
    EXPECT_FALSE(failedBarrier);
    EXPECT_EQ(writtenRanges, (std::vector<std::pair<long long, long long>>{{0, 20}}));
    told.clear();
    const vb::OrderPoint orderBefore = vb::setOrderPoint(tell);
    EXPECT_TRUE(vb::flushChanges(err));
    vb::setOrderPoint(orderBefore);
    vb::setFlushes(flushed);
    EXPECT_EQ(told, (std::vector<std::pair<std::string, vb::OrderEvent>>{
                        {std::to_string(st.st_ino), vb::OrderEvent::Flushed}}));
    EXPECT_EQ(bytesOf("ambrelo.fte"), std::string("fattura 1\0fattura 2\0", 20));
}

// A file made in place by its open is a new name of its folder: the folder is flushed by the
// barrier before the next count, so that the count never stands on a name the disk does not
// hold. A file that was there already costs its folder nothing.
TEST_F(WriteOrderTest, AFileMadeByItsOpenHasItsFolderFlushedBeforeTheNextCount)
{
    struct Case
    {
        const char* what;
        std::function<bool(vb::Err&, const std::string&)> change;
    };
    const std::vector<Case> cases = {
        {"an archive opened",
         [](vb::Err& err, const std::string& path) {
             vb::RandomFile f(err, 10);
             return f.open(path) && f.write(1, "deposito");
         }},
        {"a range written",
         [](vb::Err& err, const std::string& path) {
             return vb::writeFileRange(err, path, 0, "12345.5");
         }},
        {"bytes added",
         [](vb::Err& err, const std::string& path) {
             return vb::appendFile(err, path, "riga\r\n");
         }},
    };
    for (std::size_t k = 0; k < cases.size(); ++k)
        for (const bool existing : {false, true}) {
            const Case& c = cases[k];
            SCOPED_TRACE(std::string(c.what) + (existing ? ", the file there" : ", a new file"));
            vb::Err err;
            const std::string made = path("nuovo" + std::to_string(k) + (existing ? ".c" : ".n"));
            if (existing) {
                ASSERT_TRUE(vb::writeFile(err, made, "prima"));
            }
            vb::RandomFile tot(err, 12);
            tot.countWrites();
            ASSERT_TRUE(tot.open(path("ambrelo.tot")));
            struct stat st
            {
            };
            ASSERT_EQ(::fstat(tot.descriptor(), &st), 0);
            const std::string count = std::to_string(st.st_ino);
            told.clear();
            const bool flushes = vb::setFlushes(true);
            const vb::OrderPoint before = vb::setOrderPoint(&tell);
            const bool changed = c.change(err, made);
            const bool counted = tot.write(7, "conteggio");
            vb::setOrderPoint(before);
            vb::setFlushes(flushes);
            ASSERT_TRUE(changed && counted) << err.description();
            const auto at = [&](const std::string& who, vb::OrderEvent e) {
                return std::find(told.begin(), told.end(), std::make_pair(who, e)) - told.begin();
            };
            const auto countAt = at(count, vb::OrderEvent::Writing);
            ASSERT_LT(countAt, static_cast<long>(told.size()));
            if (existing) {
                EXPECT_EQ(at("folder", vb::OrderEvent::Writing), static_cast<long>(told.size()));
                EXPECT_EQ(at("folder", vb::OrderEvent::Flushed), static_cast<long>(told.size()));
            } else {
                EXPECT_LT(at("folder", vb::OrderEvent::Writing), countAt);
                EXPECT_LT(at("folder", vb::OrderEvent::Flushed), countAt);
            }
        }
}

// A lock file made by its lock holds nothing a count stands on: its folder waits for no
// barrier, so a save that locks a document's file of its own (and removes it after) pays for
// no flush of a folder.
TEST_F(WriteOrderTest, ALockFileMadeByItsLockIsNoChangeOfItsFolder)
{
    vb::Err err;
    vb::RandomFile tot(err, 12);
    tot.countWrites();
    ASSERT_TRUE(tot.open(path("ambrelo.tot")));
    told.clear();
    const bool flushes = vb::setFlushes(true);
    const vb::OrderPoint before = vb::setOrderPoint(&tell);
    bool locked = false;
    {
        const vb::FileLock whole(err, path("stampa.lck"));
        const vb::FileLock first =
            vb::FileLock::onLockFile(err, path("ditta.lck"), vb::LockMode::Exclusive);
        locked = whole.locked() && first.locked();
    }
    const bool counted = tot.write(7, "conteggio");
    vb::setOrderPoint(before);
    vb::setFlushes(flushes);
    ASSERT_TRUE(locked && counted) << err.description();
    ASSERT_TRUE(std::filesystem::exists(path("stampa.lck")));
    EXPECT_EQ(std::count_if(told.begin(), told.end(),
                            [](const auto& t) { return t.first == "folder"; }),
              0);
    // The count itself was told: the order point saw the work.
    EXPECT_FALSE(told.empty());
}

// A folder made, by its path or through its parent, is a change of its parent, and a file moved
// between two folders a change of both: the next barrier puts their names on the disk.
TEST_F(WriteOrderTest, AFolderMadeOrAFileMovedChangesTheFoldersTheNamesAreIn)
{
    std::filesystem::create_directory(path("pdf"));
    putBytes("pdf/ftr8.pdf", "fattura 8");
    vb::Err err;
    const vb::OpenFolder pdf(err, path("pdf"));
    ASSERT_TRUE(pdf.isOpen());
    std::vector<vb::OpenFolder> made;
    made.reserve(3);
    struct Case
    {
        const char* what;
        std::function<bool()> change;
        std::vector<std::string> changed; // the folders whose names changed
    };
    const Case cases[] = {
        {"a folder made by its path",
         [&] {
             made.emplace_back(err, path("copia"), vb::FolderLink::Refused,
                               vb::FolderMissing::Made);
             return made.back().isOpen();
         },
         {dir}},
        {"a folder made through its parent",
         [&] {
             made.emplace_back(err, made.front(), "annullati", vb::FolderMissing::Made);
             return made.back().isOpen();
         },
         {path("copia")}},
        {"a folder opened that was there",
         [&] {
             made.emplace_back(err, path("copia"), vb::FolderLink::Refused,
                               vb::FolderMissing::Made);
             return made.back().isOpen();
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ambtest::WriteOrderCheck order;
        ASSERT_TRUE(c.change());
        EXPECT_EQ(order.unflushed(), c.changed);
        ASSERT_TRUE(vb::flushChanges(err));
        EXPECT_THAT(order.unflushed(), testing::IsEmpty());
    }
    const ambtest::WriteOrderCheck order;
    ASSERT_EQ(vb::moveOrdinaryFile(err, pdf, "ftr8.pdf", made[1]), vb::Copied::Done);
    EXPECT_THAT(order.unflushed(),
                testing::UnorderedElementsAre(path("pdf"), path("copia/annullati")));
    ASSERT_TRUE(vb::flushChanges(err));
    EXPECT_THAT(order.unflushed(), testing::IsEmpty());
}

} // namespace
