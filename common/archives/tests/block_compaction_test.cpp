// The block archive compaction against files laid out by hand.

#include "common/archives/block_compaction.h"
#include "common/archives/tests/company_folder.h"
#include "common/records/quote_row.h"
#include "platform/testing/kill_points.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace {

using amb::archives::compattablocchi;
using amb::archives::CountersFile;
using amb::records::CounterSlot;
using amb::records::RecContatore;
using amb::records::RecRigaPrev;

constexpr size_t L = 284;
constexpr int perBlock = 200;

void i16(std::string& rec, size_t at, int v)
{
    rec[at] = static_cast<char>(v & 0xff);
    rec[at + 1] = static_cast<char>((v >> 8) & 0xff);
}

// Block `tag`: every record filled with the tag letter, then the marks of its first record.
std::string block(char tag, int eliminato, int evaso)
{
    std::string b(L * perBlock, tag);
    for (int k = 0; k < perBlock; ++k) {
        // A byte that tells the records of a block apart.
        b[k * L] = static_cast<char>(k);
        i16(b, k * L + 240, 0);
        i16(b, k * L + 282, 0);
    }
    i16(b, 240, evaso);
    i16(b, 282, eliminato);
    return b;
}

// An empty quote marked deleted: what every record of a place the compaction frees up to the
// old count holds.
RecRigaPrev deletedQuote()
{
    RecRigaPrev q;
    q.eliminato = 1;
    return q;
}

std::string droppedBlock()
{
    std::string b;
    for (int k = 0; k < perBlock; ++k)
        b += vb::encodeRecord(deletedQuote());
    return b;
}

std::string slot(int count, int deleted, int last)
{
    std::string s(12, '\0');
    i16(s, 0, count);
    i16(s, 4, deleted);
    i16(s, 6, last);
    return s;
}

class BlockCompaction : public amb::archives::testing::CompanyFolder
{
protected:
    void SetUp() override
    {
        CompanyFolder::SetUp();
        a = block('A', 0, 0);
        b = block('B', 1, 0); // deleted
        c = block('C', 0, 1); // accepted
        d = block('D', 0, 0);
        tail = std::string(L * 3, 'T'); // records past the counted blocks
        putBytes("ambrelo.prv", a + b + c + d + tail);
        putBytes("ambrelo.tot", std::string(12 * 16, '\0') + slot(4, 1, 77));
        ASSERT_TRUE(tot.open(path("ambrelo.tot")));
    }
    void TearDown() override
    {
        tot.close();
        CompanyFolder::TearDown();
    }
    amb::archives::EsitoCompattazione compatta(bool alsoAccepted)
    {
        vb::Err e;
        vb::Archive<RecRigaPrev> prv(e);
        EXPECT_TRUE(prv.open(path("ambrelo.prv")));
        auto esito = compattablocchi<RecRigaPrev>(
            tot, CounterSlot::Preventivi, prv, perBlock,
            [&](long, vb::RecordBytes<RecRigaPrev> first) {
                return first.get<&RecRigaPrev::eliminato>() != 1 &&
                       !(alsoAccepted && first.get<&RecRigaPrev::evaso>() == 1);
            },
            deletedQuote(), [&](long n) { seen += std::to_string(n); });
        // The archive is open again on the new file.
        EXPECT_TRUE(prv.isOpen());
        EXPECT_EQ(prv.get(1).eliminato, 0);
        return esito;
    }
    vb::Err err;
    CountersFile tot{err};
    std::string a, b, c, d, tail, seen;
};

TEST_F(BlockCompaction, KeptBlocksMoveDownOverDroppedPlacesToTheOldCountThenTheRestOfTheFile)
{
    struct Case
    {
        bool alsoAccepted;
        long kept;
        std::string expected;
    };
    const Case cases[] = {
        {false, 3, a + c + d + droppedBlock() + tail},
        {true, 2, a + d + droppedBlock() + droppedBlock() + tail},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.alsoAccepted);
        putBytes("ambrelo.prv", a + b + c + d + tail);
        ASSERT_TRUE(tot.write(CounterSlot::Preventivi, RecContatore{4, 0, 1, 77, 0}));
        seen.clear();
        const auto esito = compatta(k.alsoAccepted);
        EXPECT_FALSE(esito.messaggio) << *esito.messaggio;
        EXPECT_EQ(esito.kept, k.kept);
        EXPECT_EQ(esito.dropped, 4 - k.kept);
        EXPECT_EQ(seen, "1234");
        EXPECT_TRUE(bytes("ambrelo.prv") == k.expected);
        // Count last, the deletion flag cleared, the last number kept.
        EXPECT_EQ(bytes("ambrelo.tot").substr(16 * 12),
                  slot(static_cast<int>(k.kept), 0, 77));
        EXPECT_FALSE(vb::fileExists(path("ambrelo.prv.cmp")));
    }
}

TEST_F(BlockCompaction, NothingDroppedLeavesTheFileAsItWas)
{
    putBytes("ambrelo.prv", a + d);
    ASSERT_TRUE(tot.write(CounterSlot::Preventivi, RecContatore{2, 0, 1, 5, 0}));
    const auto esito = compatta(true);
    EXPECT_FALSE(esito.messaggio) << *esito.messaggio;
    EXPECT_EQ(esito.kept, 2);
    EXPECT_TRUE(bytes("ambrelo.prv") == a + d);
    EXPECT_EQ(bytes("ambrelo.tot").substr(16 * 12), slot(2, 0, 5));
}

TEST_F(BlockCompaction, EmptyArchiveAndCountPastTheFile)
{
    // Count 2 but only one block in the file: the missing block reads as zeros and stays.
    putBytes("ambrelo.prv", a);
    ASSERT_TRUE(tot.write(CounterSlot::Preventivi, RecContatore{2, 0, 0, 0, 0}));
    const auto esito = compatta(false);
    EXPECT_FALSE(esito.messaggio) << *esito.messaggio;
    EXPECT_EQ(esito.kept, 2);
    EXPECT_TRUE(bytes("ambrelo.prv") == a);
}

TEST_F(BlockCompaction, AFailedCopyLeavesArchiveAndCountAsTheyWere)
{
    // A folder where the work copy would go cannot be removed or written.
    vb::Err e;
    ASSERT_TRUE(vb::makeFolder(e, path("ambrelo.prv.cmp")));
    ASSERT_TRUE(vb::writeFile(e, path("ambrelo.prv.cmp") + "/x", "x"));
    const auto esito = compatta(false);
    ASSERT_TRUE(esito.messaggio);
    EXPECT_NE(esito.messaggio->find("ambrelo.prv.cmp"), std::string::npos);
    EXPECT_EQ(esito.kept, 0);
    EXPECT_TRUE(bytes("ambrelo.prv") == a + b + c + d + tail);
    EXPECT_EQ(bytes("ambrelo.tot").substr(16 * 12), slot(4, 1, 77));
}

TEST_F(BlockCompaction, OtherBlockSizesAndRecordLengths)
{
    // Order-like archive with 3-byte records and 2 records a block: a raw keep rule on the
    // first byte.
    putBytes("ambrelo.orc", "a1 a2 x1 x2 b1 b2 ");
    ASSERT_TRUE(tot.write(CounterSlot::OrdiniClienti, RecContatore{3, 0, 1, 9, 0}));
    const auto esito = compattablocchi(
        tot, CounterSlot::OrdiniClienti, path("ambrelo.orc"), 3, 2,
        [](long, std::string_view first) { return first[0] != 'x'; }, "x  ");
    EXPECT_FALSE(esito.messaggio) << *esito.messaggio;
    EXPECT_EQ(bytes("ambrelo.orc"), "a1 a2 b1 b2 x  x  ");
    const RecContatore c = tot.read(CounterSlot::OrdiniClienti);
    EXPECT_EQ(c.count, 2);
    EXPECT_EQ(c.deleted, 0);
    EXPECT_EQ(c.lastNumber, 9);
}

} // namespace

namespace {

TEST_F(BlockCompaction, AnOrderWritesTheKeptBlocksByTheirKeysEqualKeysInTheirFormerOrder)
{
    // 3-byte records, one a block: the key is the first character, "x" blocks are dropped.
    putBytes("ambrelo.gio", "c1 a2 x0 b3 a4 c5 b6 ...");
    ASSERT_TRUE(tot.write(CounterSlot::MovimentiContabili, RecContatore{7, 1, 1, 0, 0}));
    const auto esito = compattablocchi(
        tot, CounterSlot::MovimentiContabili, path("ambrelo.gio"), 3, 1,
        [](long, std::string_view first) { return first[0] != 'x'; }, "x  ", {},
        [](long, std::string_view first) { return std::string(1, first[0]); });
    EXPECT_FALSE(esito.messaggio) << *esito.messaggio;
    EXPECT_EQ(esito.kept, 6);
    // The place freed up to the old count is dropped; past it the old bytes to the old end.
    EXPECT_EQ(bytes("ambrelo.gio"), "a2 a4 b3 b6 c1 c5 x  ...");
    EXPECT_EQ(tot.read(CounterSlot::MovimentiContabili).count, 6);
    EXPECT_EQ(tot.read(CounterSlot::MovimentiContabili).deleted, 0);
}

} // namespace

namespace {

// Block n of `length`-byte records, `perBlock` of them: its first record says whether it is
// dropped ('x' or 'k') and its key letter; every record names its block and place, so that a
// block or a record put in the wrong place shows.
std::string numberedBlock(int n, int length, int perBlock, bool dropped, char key)
{
    std::string b;
    for (int k = 0; k < perBlock; ++k) {
        std::string r = std::to_string(n) + "." + std::to_string(k) + ";";
        r.resize(static_cast<size_t>(length), static_cast<char>('A' + n % 26));
        b += r;
    }
    b[0] = dropped ? 'x' : 'k';
    b[1] = key;
    return b;
}

TEST_F(BlockCompaction, ManyBlocksMoveDownAcrossTheRunsDroppedPlacesThenTheRestOfTheFile)
{
    // 45 blocks of 50 kB: more than two megabytes, read and written in several runs.
    constexpr int length = 1000, records = 50, blocks = 45;
    struct Case
    {
        const char* name;
        std::vector<int> dropped;
        bool allDropped;
        bool ordered;
    };
    const Case cases[] = {
        {"none dropped", {}, false, false},
        {"the first dropped", {1}, false, false},
        {"around the runs' edges", {19, 20, 21, 22, 40, 41, 45}, false, false},
        {"one in three", {3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45}, false, false},
        {"all dropped", {}, true, false},
        {"ordered, none dropped", {}, false, true},
        {"ordered, some dropped", {2, 20, 21, 44}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> parts;
        std::vector<int> keptBlocks;
        std::string archive;
        for (int n = 1; n <= blocks; ++n) {
            const bool dropped =
                c.allDropped || std::find(c.dropped.begin(), c.dropped.end(), n) != c.dropped.end();
            // Keys fall and repeat: an order moves most blocks and keeps equal keys in order.
            parts.push_back(
                numberedBlock(n, length, records, dropped, static_cast<char>('e' - n % 5)));
            archive += parts.back();
            if (!dropped)
                keptBlocks.push_back(n);
        }
        archive += std::string(length * 7, 'T');
        if (c.ordered)
            std::stable_sort(keptBlocks.begin(), keptBlocks.end(), [&](int a, int b) {
                return parts[static_cast<size_t>(a - 1)][1] < parts[static_cast<size_t>(b - 1)][1];
            });
        std::string expected;
        for (int n : keptBlocks)
            expected += parts[static_cast<size_t>(n - 1)];
        const std::string dropped(static_cast<size_t>(length), 'x');
        while (expected.size() < static_cast<size_t>(blocks) * length * records)
            expected += dropped;
        expected += archive.substr(expected.size());

        putBytes("ambrelo.orc", archive);
        ASSERT_TRUE(tot.write(CounterSlot::OrdiniClienti, RecContatore{blocks, 1, 1, 3, 0}));
        std::vector<long> progress;
        const auto esito = compattablocchi(
            tot, CounterSlot::OrdiniClienti, path("ambrelo.orc"), length, records,
            [](long, std::string_view first) { return first[0] != 'x'; },
            std::string(static_cast<size_t>(length), 'x'), [&](long n) { progress.push_back(n); },
            c.ordered ? amb::archives::ChiaveBlocchi(
                            [](long, std::string_view first) { return std::string(1, first[1]); })
                      : amb::archives::ChiaveBlocchi());
        EXPECT_FALSE(esito.messaggio) << *esito.messaggio;
        EXPECT_EQ(esito.kept, static_cast<long>(keptBlocks.size()));
        EXPECT_EQ(esito.dropped, blocks - esito.kept);
        std::vector<long> each(blocks);
        std::iota(each.begin(), each.end(), 1L);
        EXPECT_EQ(progress, each);
        EXPECT_TRUE(bytes("ambrelo.orc") == expected);
        const RecContatore k = tot.read(CounterSlot::OrdiniClienti);
        EXPECT_EQ(k.count, esito.kept);
        EXPECT_EQ(k.deleted, 0);
        EXPECT_EQ(k.lastNumber, 3);
    }
}

TEST_F(BlockCompaction, AnArchiveShorterThanItsCountKeepsWhatItHeldInPlace)
{
    // 3-byte records. A block cut short by the end of the file is written as far as it went,
    // a missing one (its first record read as zeros) leaves its place unwritten, as zeros.
    struct Case
    {
        const char* name;
        std::string archive;
        int perBlock;
        int count;
        bool ordered; // by the first byte, a missing block's zero first
        std::string expected;
        long kept;
    };
    using namespace std::string_literals;
    const Case cases[] = {
        {"cut short, moved down", "a1 a2 x1 x2 b1 b", 2, 3, false, "a1 a2 b1 b\0\0x  x  "s, 2},
        {"cut short, sorted first", "c1 c2 a1 a", 2, 2, true, "a1 a\0\0c1 c2 "s, 2},
        {"missing, sorted first", "c1 a2 ", 1, 4, true, "\0\0\0\0\0\0a2 c1 "s, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        putBytes("ambrelo.gio", c.archive);
        ASSERT_TRUE(tot.write(CounterSlot::MovimentiContabili,
                              RecContatore{static_cast<int16_t>(c.count), 0, 0, 0, 0}));
        const auto esito = compattablocchi(
            tot, CounterSlot::MovimentiContabili, path("ambrelo.gio"), 3, c.perBlock,
            [](long, std::string_view first) { return first[0] != 'x'; }, "x  ", {},
            c.ordered ? amb::archives::ChiaveBlocchi(
                            [](long, std::string_view first) { return std::string(1, first[0]); })
                      : amb::archives::ChiaveBlocchi());
        EXPECT_FALSE(esito.messaggio) << *esito.messaggio;
        EXPECT_EQ(esito.kept, c.kept);
        EXPECT_TRUE(bytes("ambrelo.gio") == c.expected)
            << ::testing::PrintToString(bytes("ambrelo.gio"));
        EXPECT_EQ(tot.read(CounterSlot::MovimentiContabili).count, c.kept);
    }
}

TEST_F(BlockCompaction, AnArchiveThatCannotBeReadIsSaidAndLeftAsItWas)
{
    // A folder in the archive's place opens but gives no bytes.
    vb::Err e;
    ASSERT_TRUE(vb::makeFolder(e, path("ambrelo.orc")));
    ASSERT_TRUE(tot.write(CounterSlot::OrdiniClienti, RecContatore{2, 1, 1, 9, 0}));
    for (bool ordered : {false, true}) {
        SCOPED_TRACE(ordered);
        const auto esito = compattablocchi(
            tot, CounterSlot::OrdiniClienti, path("ambrelo.orc"), 3, 2,
            [](long, std::string_view first) { return first[0] != 'x'; }, "x  ", {},
            ordered ? amb::archives::ChiaveBlocchi([](long, std::string_view) { return "k"; })
                    : amb::archives::ChiaveBlocchi());
        ASSERT_TRUE(esito.messaggio);
        EXPECT_EQ(*esito.messaggio, "Impossibile leggere il file " + path("ambrelo.orc"));
        EXPECT_EQ(esito.kept, 0);
        EXPECT_TRUE(vb::folderExists(path("ambrelo.orc")));
        EXPECT_FALSE(vb::fileExists(path("ambrelo.orc.cmp")));
        const RecContatore k = tot.read(CounterSlot::OrdiniClienti);
        EXPECT_EQ(k.count, 2);
        EXPECT_EQ(k.deleted, 1);
    }
}

// Another desk appends a quote while the compaction copies the archive: the compaction holds the
// slot from its read of the count to its write of the new one, so the append waits for it and
// then lands after the kept blocks, counted; none is lost under the work copy's rename or left
// out by the count. The other desk opens the archive as it appends, under the slot's lock.
TEST_F(BlockCompaction, AQuoteAnotherDeskAppendsDuringTheCopyIsKeptAndCounted)
{
    tot.close();
    const std::string e = block('E', 0, 0);
    const std::string copying = path("copying"), appended = path("appended");
    const long slotAt = (static_cast<long>(CounterSlot::Preventivi) - 1) * RecContatore::length;
    const auto desks = ambtest::inTwoProcesses([&](int process) {
        vb::Err err;
        CountersFile t(err);
        if (!t.open(path("ambrelo.tot")))
            return false;
        if (process == 2) {
            if (!ambtest::waitForStep(copying))
                return false;
            const auto added =
                amb::archives::insertRecord(t, CounterSlot::Preventivi, [&](long n, float) {
                    vb::Err w;
                    const bool written = vb::writeFileRange(
                        w, path("ambrelo.prv"), static_cast<long long>(n - 1) * L * perBlock, e);
                    if (!written)
                        w.dismiss("the append's failure fails the test");
                    return written;
                });
            return added && ambtest::markStep(appended) && !err;
        }
        vb::Err probeErr;
        vb::Archive<RecContatore> probe(probeErr);
        vb::Archive<RecRigaPrev> prv(err);
        if (!probe.open(path("ambrelo.tot")) || !prv.open(path("ambrelo.prv")))
            return false;
        bool stepped = false;
        const auto esito = compattablocchi<RecRigaPrev>(
            t, CounterSlot::Preventivi, prv, perBlock,
            [](long, vb::RecordBytes<RecRigaPrev> first) {
                return first.get<&RecRigaPrev::eliminato>() != 1;
            },
            deletedQuote(),
            [&](long n) {
                if (n == 2)
                    stepped = ambtest::letOtherChange(probe.file(), slotAt, RecContatore::length,
                                                      copying, appended);
            });
        return stepped && !esito.messaggio && esito.kept == 3 && !err;
    });
    EXPECT_TRUE(desks.first);
    EXPECT_TRUE(desks.second);
    ASSERT_TRUE(tot.open(path("ambrelo.tot")));
    EXPECT_EQ(tot.read(CounterSlot::Preventivi).count, 4) << "the appended quote not counted";
    const std::string after = bytes("ambrelo.prv");
    EXPECT_TRUE(after.substr(0, 4 * L * perBlock) == a + c + d + e)
        << "the appended quote is not the fourth block";
}

// A compaction killed at each of its changes, cut by a power failure there, and failing at each
// write, flush and some reads, on a journal-like archive (one record a block, the kept ones by
// key, the archive as it stood kept aside) and an order-like one (two records a block, moved
// down): whatever it left holds each kept block once under its count, the archive as it stood
// is kept aside whenever its name holds the compacted one, and the compaction made again leaves
// the compacted archive.
TEST_F(BlockCompaction, ACompactionKilledAnywhereLeavesEachKeptBlockOnce)
{
    tot.close();
    struct Case
    {
        const char* what;
        const char* archive;
        CounterSlot slot;
        int perBlock;
        bool ordered;
        std::string keepAs;
        std::string bytes;
        std::string compacted; // the counted records once the compaction made again ended
    };
    const Case cases[] = {
        {"a journal reordered, the old one kept aside", "ambrelo.gio",
         CounterSlot::MovimentiContabili, 1, true, path("ambrelo.$$$"), "c1 a2 x0 b3 x4 a5 ...",
         "a2 a5 b3 c1 "},
        {"orders moved down", "ambrelo.orc", CounterSlot::OrdiniClienti, 2, false, "",
         "a1 a2 x1 x2 b1 b2 x3 x4 c1 c2 ...", "a1 a2 b1 b2 c1 c2 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t blockBytes = static_cast<size_t>(3 * c.perBlock);
        const int blocks = static_cast<int>((c.bytes.size() - 3) / blockBytes);
        putBytes(c.archive, c.bytes);
        putBytes("ambrelo.tot", std::string(12 * 50, '\0'));
        ASSERT_TRUE(tot.open(path("ambrelo.tot")));
        ASSERT_TRUE(tot.write(c.slot, RecContatore{static_cast<int16_t>(blocks), 0, 1, 0, 0}));
        tot.close();
        // The blocks kept, by their bytes, and how many of each.
        std::map<std::string, int> kept;
        for (size_t at = 0; at < c.compacted.size(); at += blockBytes)
            ++kept[c.compacted.substr(at, blockBytes)];
        const auto compact = [&] {
            vb::Err e;
            CountersFile t(e);
            if (!t.open(path("ambrelo.tot")))
                return false;
            const auto esito = compattablocchi(
                t, c.slot, path(c.archive), 3, c.perBlock,
                [](long, std::string_view first) { return first[0] != 'x'; }, "x  ", {},
                c.ordered ? amb::archives::ChiaveBlocchi([](long, std::string_view first) {
                    return std::string(1, first[0]);
                })
                          : amb::archives::ChiaveBlocchi(),
                c.keepAs);
            if (esito.messaggio)
                e.dismiss("the outcome's message says it");
            return !esito.messaggio;
        };
        const auto counted = [&] {
            vb::Err e;
            CountersFile t(e);
            EXPECT_TRUE(t.open(path("ambrelo.tot")));
            const long count = t.read(c.slot).count;
            EXPECT_FALSE(e);
            return bytes(c.archive).substr(0, static_cast<size_t>(count) * blockBytes);
        };
        const ambtest::FolderSnapshot before(root());
        const int changes = ambtest::killedAtEachChange(before, {}, compact, [&] {
            const std::string now = counted();
            std::map<std::string, int> seen;
            for (size_t at = 0; at < now.size(); at += blockBytes)
                if (const std::string b = now.substr(at, blockBytes); b[0] != 'x')
                    ++seen[b];
            EXPECT_EQ(seen, kept) << ::testing::PrintToString(now);
            if (!c.keepAs.empty() && bytes(c.archive) != c.bytes) {
                EXPECT_EQ(bytes("ambrelo.$$$"), c.bytes) << "the journal as it stood, unnamed";
            }
            ASSERT_TRUE(compact());
            EXPECT_EQ(counted(), c.compacted);
        });
        // The work copy, its rename, the count at least.
        EXPECT_GE(changes, 3);
        before.putBack();
    }
}

} // namespace
