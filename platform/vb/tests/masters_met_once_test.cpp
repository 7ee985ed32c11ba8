/*
 * Writes fixed-length records to a file in the test's folder, then asks for their bytes by number
 * and compares each answer with the same slice of the string the file was made from. A second
 * measure runs beside it: the count of bytes read from the archive's descriptor, taken before and
 * after, shows how often the file was really gone to. The last test makes the reads fail and looks
 * for the failure both in the reader and in the error object the archive was given.
 */
#include "platform/vb/masters_met_once.h"
#include "platform/vb/read_count.h"

#include "platform/testing/failing_reads.h"
#include "platform/vb/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// On disk the fields lie end to end: 8 + 2 + 8 + 4 = 22 bytes, so the number after an odd-sized
// field is not aligned as it is in memory. A changed width must be carried into the length too.
struct RecRiga
{
    std::string nome;   // 0, 8
    int16_t numero = 0; // 8
    double importo = 0; // 10
    std::string nota;   // 18, 4
    static constexpr int length = 22;
    static constexpr auto fields =
        std::tuple{vb::text(&RecRiga::nome, 8), vb::field(&RecRiga::numero),
                   vb::field(&RecRiga::importo), vb::text(&RecRiga::nota, 4)};
};
static_assert(vb::layoutMatches<RecRiga>());

using MastersMetOnceTest = vbtest::TempFolder;

std::vector<long> rising(long from, long to)
{
    std::vector<long> v;
    for (long n = from; n <= to; ++n)
        v.push_back(n);
    return v;
}

std::vector<long> joined(std::vector<std::vector<long>> parts)
{
    std::vector<long> v;
    for (const auto& p : parts)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}

// 200 records in runs of 64, the last cut short, met in several orders: each record's bytes
// are the file's (none past the end or past the count) while the runs' memory passes from one
// run to the next, each run read once while its records are met once, read again only for a
// record met after its whole run was.
TEST_F(MastersMetOnceTest, EachRecordIsTheFilesWhileTheRunsMemoryIsTakenByTheNext)
{
    constexpr long records = 200;
    std::string file;
    for (long n = 1; n <= records; ++n)
        file += vb::encodeRecord(
            RecRiga{"m" + std::to_string(n), static_cast<int16_t>(n), n * 0.5, "x"});
    // 4400 bytes become 4393: record 200 starts at 4378 and keeps 15 of its 22 bytes, which is
    // what must come back for it.
    file.resize(file.size() - 7);
    putBytes("ambrelo.xxx", file);
    const long long run = 64 * RecRiga::length;
    std::vector<long> scattered;
    // 37 and 200 share no factor, so the 200 steps give each record number exactly once while
    // jumping between runs: 1, 38, 75, 112.
    for (long k = 0; k < records; ++k)
        scattered.push_back(1 + (k * 37) % records);
    struct Case
    {
        const char* what;
        long count;
        std::vector<long> order;
        long long bytesRead;
    };
    // In "met again" three run reads are allowed: the first run, the first run again for 5, and
    // the second for 65; the closing 64 must add none. With a count of 100 the second run stops
    // after 36 records, and 101 to 120, 0 and -3 read nothing.
    const Case cases[] = {
        {"rising, past the end", LONG_MAX, rising(1, 230), static_cast<long long>(file.size())},
        {"runs backwards", LONG_MAX,
         joined({rising(193, 200), rising(129, 192), rising(65, 128), rising(1, 64)}),
         static_cast<long long>(file.size())},
        {"scattered", LONG_MAX, scattered, static_cast<long long>(file.size())},
        {"met again", LONG_MAX, joined({rising(1, 64), {5, 9, 5}, rising(65, 70), {64}}), 3 * run},
        {"count", 100, joined({rising(1, 120), {0, -3}}), 100 * RecRiga::length},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vb::Err err;
        vb::Archive<RecRiga> a(err);
        ASSERT_TRUE(a.open(path("ambrelo.xxx")));
        // Taken after the open, so that whatever opening reads is left out of the difference.
        const long long before = vb::bytesReadFrom(a.file().descriptor());
        vb::MastersMetOnce<RecRiga> masters(a, c.count);
        for (const long n : c.order) {
            // For 0 or a negative number this wraps to a huge offset; the test of n comes first
            // below, and the offset is held under the file's size because substr throws past the
            // end.
            const std::size_t at = static_cast<std::size_t>(n - 1) * RecRiga::length;
            const std::string expected =
                n >= 1 && n <= c.count && at < file.size() ? file.substr(at, RecRiga::length) : "";
            EXPECT_EQ(masters.bytes(n), expected) << n;
        }
        EXPECT_EQ(vb::bytesReadFrom(a.file().descriptor()) - before, c.bytesRead);
        EXPECT_FALSE(masters.failed());
        EXPECT_FALSE(err);
    }
}

TEST_F(MastersMetOnceTest, ARecordThatCannotBeReadIsTold)
{
    putBytes("ambrelo.xxx", vb::encodeRecord(RecRiga{"primo", 1, 9.5, "n1"}));
    vb::Err err;
    vb::Archive<RecRiga> a(err);
    ASSERT_TRUE(a.open(path("ambrelo.xxx")));
    // Only after the open, so that the open succeeds and the failure falls on the record's own
    // read.
    ambtest::failReads(a.file());
    vb::MastersMetOnce<RecRiga> masters(a);
    EXPECT_EQ(masters.bytes(1), "");
    // Empty bytes are also the answer for a number past the end, so failed() is what tells the two
    // apart.
    EXPECT_TRUE(masters.failed());
    EXPECT_EQ(err.file(), path("ambrelo.xxx"));
    err.clear();
}

} // namespace
