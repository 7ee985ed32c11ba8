#include "platform/vb/masters_met_once.h"
#include "platform/vb/read_count.h"
#include "platform/vb/scan.h"
#include "platform/vb/text_into.h"

#include "platform/testing/failing_reads.h"
#include "platform/vb/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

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

using ScanTest = vbtest::TempFolder;

TEST_F(ScanTest, EachRecordsMembersAreWhatGetGivesAcrossRunsCutAndPastTheEnd)
{
    // Seven records and a piece of an eighth cut inside `importo`, scanned in runs of three
    // up to record 10: every member reads as get() gives it, past the end as an empty record.
    std::string file;
    for (int16_t n = 1; n <= 7; ++n)
        file += vb::encodeRecord(RecRiga{"caffè " + std::to_string(n), n, n * 2.5, "n"});
    file += vb::encodeRecord(RecRiga{"tagliato", 8, 1.0, "x"}).substr(0, 12);
    putBytes("ambrelo.xxx", file);
    vb::Err err;
    vb::Archive<RecRiga> a(err);
    ASSERT_TRUE(a.open(path("ambrelo.xxx")));
    std::vector<long> seen;
    const bool read = vb::scan(
        a, 1, 10,
        [&](long n, vb::RecordBytes<RecRiga> r) {
            seen.push_back(n);
            const RecRiga expected = a.get(n);
            EXPECT_EQ(r.empty(), n > 8) << n;
            EXPECT_EQ(r.get<&RecRiga::nome>(), expected.nome) << n;
            EXPECT_EQ(r.get<&RecRiga::numero>(), expected.numero) << n;
            EXPECT_EQ(r.get<&RecRiga::importo>(), expected.importo) << n;
            EXPECT_EQ(r.get<&RecRiga::nota>(), expected.nota) << n;
            RecRiga some;
            some.nota = "keep";
            r.into<&RecRiga::numero, &RecRiga::importo>(some);
            EXPECT_EQ(some.numero, expected.numero) << n;
            EXPECT_EQ(some.importo, expected.importo) << n;
            EXPECT_EQ(some.nota, "keep") << "a member not named stays as it was";
        },
        3);
    EXPECT_EQ(seen, (std::vector<long>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(read) << "records past the end are no failure";
    EXPECT_FALSE(err);
}

// A record inside the file that cannot be read ends the pass before it with false, the
// archive's Err naming the file: a list or a sum never takes it for an empty record.
TEST_F(ScanTest, ARecordThatCannotBeReadEndsThePassWithFalseNamingTheFile)
{
    struct Case
    {
        const char* what;
        long firstMissed; // the first record not given to the callback
        int16_t records;  // in the file
    };
    const Case cases[] = {{"reads fail", 1, 6},
                          {"reads fail where the file holds nothing", 1, 0},
                          {"cut short during the pass", 4, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string file;
        for (int16_t n = 1; n <= c.records; ++n)
            file += vb::encodeRecord(RecRiga{"r", n, 0, ""});
        putBytes("ambrelo.xxx", file);
        vb::Err err;
        vb::Archive<RecRiga> a(err);
        ASSERT_TRUE(a.open(path("ambrelo.xxx")));
        const bool failing = c.firstMissed == 1;
        if (failing)
            ambtest::failReads(a.file());
        std::vector<long> seen;
        const bool read = vb::scan(
            a, 1, 6,
            [&](long n, vb::RecordBytes<RecRiga>) {
                seen.push_back(n);
                // Another program leaves three records and a half of the fourth.
                if (n == 2 && !failing)
                    std::filesystem::resize_file(path("ambrelo.xxx"), 3 * RecRiga::length + 5);
            },
            2);
        EXPECT_FALSE(read);
        EXPECT_EQ(static_cast<long>(seen.size()), c.firstMissed - 1);
        EXPECT_EQ(err.file(), path("ambrelo.xxx"));
        err.clear();
    }
}

TEST_F(ScanTest, StoredTextIsTheBytesOnDiskAndTheGetIsConverted)
{
    putBytes("ambrelo.xxx", vb::encodeRecord(RecRiga{"caffè", 1, 0, "ab"}));
    vb::Err err;
    vb::Archive<RecRiga> a(err);
    ASSERT_TRUE(a.open(path("ambrelo.xxx")));
    vb::scan(a, 1, 2, [&](long n, vb::RecordBytes<RecRiga> r) {
        if (n == 1) {
            EXPECT_EQ(r.stored<&RecRiga::nome>(), std::string_view("caff\xE8   ", 8));
            EXPECT_EQ(r.get<&RecRiga::nome>(), "caffè   ");
            EXPECT_EQ(r.stored<&RecRiga::nota>(), "ab  ");
        } else {
            EXPECT_TRUE(r.stored<&RecRiga::nome>().empty()) << "no record, no bytes";
        }
    });
}

// The stored bytes of the members named, in the order named, zero where the record is cut
// short or there is none.
TEST(RecordBytes, TheStoredBytesOfTheMembersNamedFollowOneAnother)
{
    using Riga = vb::RecordBytes<RecRiga>;
    static_assert(Riga::storedSize<&RecRiga::nota, &RecRiga::numero>() == 6);
    const std::string whole = vb::encodeRecord(RecRiga{"caffè", 7, 2.5, "ab"});
    struct Case
    {
        const char* what;
        std::string bytes;
        std::string expected; // nota, then numero
    };
    const Case cases[] = {
        {"whole", whole, std::string("ab  \x07\x00", 6)},
        {"cut inside nota", whole.substr(0, 20), std::string("ab\0\0\x07\x00", 6)},
        {"cut before nota", whole.substr(0, 9), std::string("\0\0\0\0\x07\0", 6)},
        {"none", "", std::string(6, '\0')},
    };
    for (const Case& c : cases) {
        std::string out(6, 'X');
        Riga(c.bytes).storedBytes<&RecRiga::nota, &RecRiga::numero>(out.data());
        EXPECT_EQ(out, c.expected) << c.what;
    }
}

struct RecDate
{
    std::array<std::string, 3> date; // 0, 3 x 5
    std::string nota;                // 15, 3
    static constexpr int length = 18;
    static constexpr auto fields =
        std::tuple{vb::text(&RecDate::date, 5), vb::text(&RecDate::nota, 3)};
};
static_assert(vb::layoutMatches<RecDate>());

// A text, or an array of texts, written into texts kept from one record to the next reads as
// get() gives it: longer values before leave nothing behind, a record cut short or none
// reads as get() pads it.
TEST(RecordBytes, TextsWrittenIntoKeptTextsAreWhatGetGives)
{
    using Date = vb::RecordBytes<RecDate>;
    const std::string first = vb::encodeRecord(RecDate{{"lungo", "caffè", "xyzzy"}, "abc"});
    const std::string second = vb::encodeRecord(RecDate{{"è", "", "b"}, ""});
    std::array<std::string, 3> dates;
    std::string nota;
    for (const std::string& bytes : {first, second, second.substr(0, 7), std::string()}) {
        vb::textInto<&RecDate::date>(Date(bytes), dates);
        vb::textInto<&RecDate::nota>(Date(bytes), nota);
        EXPECT_EQ(dates, Date(bytes).get<&RecDate::date>()) << bytes.size();
        EXPECT_EQ(nota, Date(bytes).get<&RecDate::nota>()) << bytes.size();
    }
}

TEST_F(ScanTest, TheCallbackEndsThePassByReturningFalseAndTheFirstIsAtLeastOne)
{
    std::string file;
    for (int16_t n = 1; n <= 5; ++n)
        file += vb::encodeRecord(RecRiga{"r", n, 0, ""});
    putBytes("ambrelo.xxx", file);
    vb::Err err;
    vb::Archive<RecRiga> a(err);
    ASSERT_TRUE(a.open(path("ambrelo.xxx")));
    std::vector<int> numbers;
    EXPECT_TRUE(vb::scan(a, -3, 5, [&](long, vb::RecordBytes<RecRiga> r) {
        numbers.push_back(r.get<&RecRiga::numero>());
        return numbers.size() < 3;
    })) << "ended by the callback, not by a failure";
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
}

TEST_F(ScanTest, MastersAreReadOnceAndKeptWithOnlyTheNamedMembers)
{
    putBytes("ambrelo.xxx", vb::encodeRecord(RecRiga{"primo", 1, 9.5, "n1"}) +
                                vb::encodeRecord(RecRiga{"secondo", 2, 3.5, "n2"}));
    vb::Err err;
    vb::Archive<RecRiga> a(err);
    ASSERT_TRUE(a.open(path("ambrelo.xxx")));
    vb::Masters<RecRiga, &RecRiga::nome, &RecRiga::importo> masters(a, 3);
    EXPECT_EQ(masters(2).nome, "secondo ");
    EXPECT_EQ(masters(2).importo, 3.5);
    EXPECT_EQ(masters(2).numero, 0) << "a member not named is not decoded";
    // Changed on disk after its first use, a master keeps what the pass read first.
    ASSERT_TRUE(a.put(2, RecRiga{"cambiato", 2, 1, ""}));
    EXPECT_EQ(masters(2).nome, "secondo ");
    EXPECT_EQ(masters(1).nome, "primo   ");
    // Outside 1 .. count, and past the end of the file: an empty record, no error.
    ASSERT_TRUE(a.put(4, RecRiga{"fuori", 4, 1, ""}));
    for (long n : {0L, -1L, 4L})
        EXPECT_EQ(masters(n).nome, "") << n;
    EXPECT_EQ(masters.bytes(1), vb::encodeRecord(RecRiga{"primo", 1, 9.5, "n1"}))
        << "the bytes as the pass read them";
    for (long n : {0L, 4L})
        EXPECT_EQ(masters.bytes(n), "") << n;
    vb::Masters<RecRiga> whole(a);
    EXPECT_EQ(whole(4).nota, "    ") << "no member named: the whole record";
    EXPECT_EQ(whole(7).nome, "");
    EXPECT_FALSE(masters.failed());
    EXPECT_FALSE(whole.failed());
    EXPECT_FALSE(err);
}

// A master inside the file that cannot be read comes as an empty record, and failed() tells it
// with the archive's Err naming the file, so that a pass can stop instead of taking it for none.
TEST_F(ScanTest, AMasterThatCannotBeReadIsTold)
{
    putBytes("ambrelo.xxx", vb::encodeRecord(RecRiga{"primo", 1, 9.5, "n1"}));
    vb::Err err;
    vb::Archive<RecRiga> a(err);
    ASSERT_TRUE(a.open(path("ambrelo.xxx")));
    ambtest::failReads(a.file());
    vb::Masters<RecRiga> masters(a, 1);
    EXPECT_EQ(masters(1).nome, "");
    EXPECT_TRUE(masters.failed());
    EXPECT_EQ(err.file(), path("ambrelo.xxx"));
    err.clear();
    vb::MasterMembers<RecRiga, &RecRiga::nome> members(a);
    EXPECT_EQ(members.get<&RecRiga::nome>(1), "");
    EXPECT_TRUE(members.failed());
    EXPECT_EQ(err.file(), path("ambrelo.xxx"));
    err.clear();
}

// A value kept by number is made from the record as stored once, however often the pass asks
// for it; a number outside 1 .. count gives an empty value without reading, and a record that
// cannot be read an empty value, told by failed() and not kept.
TEST_F(ScanTest, AValueKeptByNumberIsMadeOnceFromTheStoredRecord)
{
    putBytes("ambrelo.xxx", vb::encodeRecord(RecRiga{"primo", 1, 9.5, "n1"}) +
                                vb::encodeRecord(RecRiga{"secondo", 2, 3.5, "n2"}));
    vb::Err err;
    vb::Archive<RecRiga> a(err);
    ASSERT_TRUE(a.open(path("ambrelo.xxx")));
    int made = 0;
    const auto nome = [&](vb::RecordBytes<RecRiga> r) {
        ++made;
        return r.get<&RecRiga::nome>();
    };
    vb::MasterValues<RecRiga, std::string> nomi(a, 3);
    EXPECT_EQ(nomi(2, nome), "secondo ");
    ASSERT_TRUE(a.put(2, RecRiga{"cambiato", 2, 1, ""}));
    EXPECT_EQ(nomi(2, nome), "secondo ") << "kept as the pass first read it";
    EXPECT_EQ(nomi(1, nome), "primo   ");
    EXPECT_EQ(made, 2);
    for (long n : {0L, -1L, 4L})
        EXPECT_EQ(nomi(n, nome), "") << n;
    EXPECT_EQ(made, 2) << "no value made outside 1 .. count";
    EXPECT_FALSE(nomi.failed());
    EXPECT_FALSE(err);

    ambtest::failReads(a.file());
    vb::MasterValues<RecRiga, std::string> illeggibili(a, 3);
    EXPECT_EQ(illeggibili(1, nome), "");
    EXPECT_TRUE(illeggibili.failed());
    EXPECT_EQ(err.file(), path("ambrelo.xxx"));
    EXPECT_EQ(illeggibili(1, nome), "") << "an unreadable record is not kept as read";
    EXPECT_EQ(made, 2);
    err.clear();
}

TEST_F(ScanTest, MastersReadInRunsGiveEachRecordAsGetDoesInAnyOrder)
{
    // Seven records, the last cut short, asked for in scattered order through runs of 1, 3 and
    // 64 records, with a count that stops before the last and one that does not.
    std::string file;
    for (int16_t n = 1; n <= 6; ++n)
        file += vb::encodeRecord(RecRiga{"m" + std::to_string(n), n, n * 1.5, "x"});
    file += vb::encodeRecord(RecRiga{"cut", 7, 7, "y"}).substr(0, 10);
    putBytes("ambrelo.xxx", file);
    vb::Err err;
    vb::Archive<RecRiga> a(err);
    ASSERT_TRUE(a.open(path("ambrelo.xxx")));
    for (const long perRun : {1L, 3L, 64L})
        for (const long count : {6L, 9L}) {
            vb::Masters<RecRiga> masters(a, count, perRun);
            // Each record decoded into the one record once() keeps, over the one before it.
            vb::Masters<RecRiga, &RecRiga::nome, &RecRiga::importo> once(a, count, perRun);
            // Only the named members' bytes kept of each record, named out of the record's order.
            vb::MasterMembers<RecRiga, &RecRiga::nota, &RecRiga::nome, &RecRiga::importo> members(
                a, count, perRun);
            for (long n : {5L, 1L, 7L, 3L, 9L, 2L, 6L, 4L, 5L, 8L}) {
                const RecRiga expected = n <= count ? a.get(n) : RecRiga{};
                const RecRiga& one = once.once(n);
                EXPECT_EQ(one.nome, expected.nome) << perRun << " " << count << " " << n;
                EXPECT_EQ(one.importo, expected.importo) << perRun << " " << count << " " << n;
                EXPECT_EQ(one.numero, 0) << "a member not named is not decoded";
                EXPECT_EQ(masters(n).nome, expected.nome) << perRun << " " << count << " " << n;
                EXPECT_EQ(masters(n).numero, expected.numero) << perRun << " " << count << " " << n;
                EXPECT_EQ(masters(n).importo, expected.importo) << perRun << " " << n;
                EXPECT_EQ(members.get<&RecRiga::nome>(n), expected.nome) << perRun << " " << n;
                EXPECT_EQ(members.get<&RecRiga::importo>(n), expected.importo) << perRun << " " << n;
                EXPECT_EQ(members.get<&RecRiga::nota>(n), expected.nota) << perRun << " " << n;
            }
            EXPECT_FALSE(members.failed());
        }
    EXPECT_FALSE(err);
}

// The runs share the memory the Masters keeps: the bytes given for a record stay its own while
// later runs, some larger than the memory taken at a time, some past the end of the file or cut
// short by it, are read after it.
TEST_F(ScanTest, MastersBytesStayTheirRecordsWhileLaterRunsAreRead)
{
    constexpr long records = 10000;
    std::string file;
    for (long n = 1; n <= records; ++n)
        file += vb::encodeRecord(
            RecRiga{"m" + std::to_string(n), static_cast<int16_t>(n % 30000), n * 0.5, "x"});
    file.resize(file.size() - 7); // the last record cut short
    putBytes("ambrelo.xxx", file);
    vb::Err err;
    vb::Archive<RecRiga> a(err);
    ASSERT_TRUE(a.open(path("ambrelo.xxx")));
    for (const long perRun : {1000L, 4000L, 7L}) {
        vb::Masters<RecRiga> masters(a, records + 5000, perRun);
        std::vector<std::pair<long, std::string_view>> given;
        for (long k = 0; k < 60; ++k) {
            const long n = 1 + (k * 3697) % (records + 5000); // runs all over, scattered
            given.emplace_back(n, masters.bytes(n));
        }
        for (const auto& [n, bytes] : given) {
            const std::string expected =
                n <= records ? file.substr(static_cast<std::size_t>(n - 1) * RecRiga::length,
                                           RecRiga::length)
                             : std::string();
            EXPECT_EQ(bytes, expected) << perRun << " " << n;
            EXPECT_EQ(masters(n).numero, vb::RecordBytes<RecRiga>(expected).record().numero) << perRun << " " << n;
        }
        EXPECT_FALSE(masters.failed());
    }
    EXPECT_FALSE(err);
}

// The memory a caller keeps goes from one pass to the next while the file changes between
// them (longer, rewritten, shorter) and the runs change size (smaller than a block of the
// memory, larger): each pass gives its own file's records, and the bytes a pass gave stay
// theirs while its later runs take the blocks an earlier pass left.
TEST_F(ScanTest, MastersOnMemoryKeptFromTheLastPassGiveTheirOwnFilesRecords)
{
    vb::MastersMemory memory;
    struct Pass
    {
        long records;
        const char* name;
        long perRun;
    };
    const Pass passes[] = {{6000, "a", 500}, {9000, "b", 3000}, {2000, "c", 40}, {9000, "d", 7}};
    for (const Pass& p : passes) {
        std::string file;
        for (long n = 1; n <= p.records; ++n)
            file += vb::encodeRecord(
                RecRiga{p.name + std::to_string(n), static_cast<int16_t>(n % 30000), n * 0.5, "x"});
        putBytes("ambrelo.xxx", file);
        vb::Err err;
        vb::Archive<RecRiga> a(err);
        ASSERT_TRUE(a.open(path("ambrelo.xxx")));
        vb::Masters<RecRiga> masters(a, LONG_MAX, p.perRun, memory);
        std::vector<std::pair<long, std::string_view>> given;
        for (long k = 0; k < 80; ++k) {
            const long n = 1 + (k * 3697) % (p.records + 500); // scattered, some past the end
            given.emplace_back(n, masters.bytes(n));
        }
        for (const auto& [n, bytes] : given) {
            const std::string expected =
                n <= p.records ? file.substr(static_cast<std::size_t>(n - 1) * RecRiga::length,
                                             RecRiga::length)
                               : std::string();
            EXPECT_EQ(bytes, expected) << p.name << " " << n;
            EXPECT_EQ(masters(n).nome, vb::RecordBytes<RecRiga>(expected).record().nome)
                << p.name << " " << n;
        }
        EXPECT_FALSE(masters.failed());
        EXPECT_FALSE(err);
    }
}

TEST_F(ScanTest, ARecordBesideThePassHoldsItsOwnMembersEvenPastTheEndOrWithoutTheFile)
{
    // Three records beside a pass of five: the kept record holds each one's named members, an
    // empty record's past the end (never the last one read), the same without the archive.
    std::string file;
    for (int16_t n = 1; n <= 3; ++n)
        file += vb::encodeRecord(RecRiga{"r" + std::to_string(n), n, n * 1.5, "x"});
    putBytes("ambrelo.xxx", file);
    struct Case
    {
        const char* what;
        bool open;
    };
    for (const Case c : {Case{"open", true}, Case{"not open", false}}) {
        SCOPED_TRACE(c.what);
        vb::Err err;
        vb::Archive<RecRiga> a(err);
        if (c.open) {
            ASSERT_TRUE(a.open(path("ambrelo.xxx")));
        }
        vb::Beside<RecRiga, &RecRiga::numero, &RecRiga::importo> beside(a, 5, 2);
        beside.record().nome = "untouched";
        for (long n = 1; n <= 5; ++n) {
            ASSERT_TRUE(beside.read(n)) << n;
            const bool there = c.open && n <= 3;
            EXPECT_EQ(beside.record().numero, there ? n : 0) << n;
            EXPECT_DOUBLE_EQ(beside.record().importo, there ? n * 1.5 : 0) << n;
            EXPECT_EQ(beside.record().nome, "untouched") << "a member not named is left alone";
        }
        EXPECT_FALSE(err);
    }
    // A record that cannot be read is told, the archive's Err naming the file.
    vb::Err err;
    vb::Archive<RecRiga> a(err);
    ASSERT_TRUE(a.open(path("ambrelo.xxx")));
    ambtest::failReads(a.file());
    vb::Beside<RecRiga, &RecRiga::numero> beside(a, 3);
    EXPECT_FALSE(beside.read(1));
    EXPECT_EQ(err.file(), path("ambrelo.xxx"));
    err.clear();
}

// Passes through buffers kept from one to the next, a record read beside the scan through a
// buffer of its own: each pass reads the files again, so a record changed meanwhile comes as it
// is now, and a shorter file or a shorter pass gives nothing of what the longer one before it
// left in the buffers.
TEST_F(ScanTest, PassesThroughKeptBuffersGiveOnlyWhatTheFilesHoldNow)
{
    const auto records = [](int16_t count, double importo) {
        std::string file;
        for (int16_t n = 1; n <= count; ++n)
            file += vb::encodeRecord(RecRiga{"r" + std::to_string(n), n, importo * n, "x"});
        return file;
    };
    putBytes("ambrelo.xxx", records(7, 1));
    putBytes("ambrelo.yyy", records(7, 10));
    vb::Err err;
    vb::Archive<RecRiga> a(err), b(err);
    ASSERT_TRUE(a.open(path("ambrelo.xxx")));
    ASSERT_TRUE(b.open(path("ambrelo.yyy")));
    std::string runs, beside;
    struct Pass
    {
        const char* what;
        long last;
        std::string a, b; // the files' bytes for the pass
    };
    const std::string cut = records(4, 2) + records(5, 2).substr(4 * RecRiga::length, 12);
    const Pass passes[] = {
        {"the first pass", 7, records(7, 1), records(7, 10)},
        {"records changed meanwhile", 7, records(7, 3), records(7, 30)},
        {"files cut short", 7, cut, records(2, 20)},
        {"a shorter pass", 3, records(7, 4), records(7, 40)},
    };
    for (const Pass& p : passes) {
        SCOPED_TRACE(p.what);
        putBytes("ambrelo.xxx", p.a);
        putBytes("ambrelo.yyy", p.b);
        vb::Beside<RecRiga, &RecRiga::numero, &RecRiga::importo> second(b, p.last, 3, beside);
        long seen = 0;
        const bool read = vb::scan(
            a, 1, p.last, runs,
            [&](long n, vb::RecordBytes<RecRiga> r) {
                ++seen;
                const RecRiga expected = a.get(n);
                EXPECT_EQ(r.empty(),
                          n * RecRiga::length >= static_cast<long>(p.a.size()) + RecRiga::length)
                    << n;
                EXPECT_EQ(r.get<&RecRiga::nome>(), expected.nome) << n;
                EXPECT_EQ(r.get<&RecRiga::numero>(), expected.numero) << n;
                EXPECT_EQ(r.get<&RecRiga::importo>(), expected.importo) << n;
                EXPECT_TRUE(second.read(n)) << n;
                const RecRiga other = b.get(n);
                EXPECT_EQ(second.record().numero, other.numero) << n;
                EXPECT_EQ(second.record().importo, other.importo) << n;
            },
            3);
        EXPECT_TRUE(read);
        EXPECT_EQ(seen, p.last);
    }
    EXPECT_FALSE(err);
}

// A record read beside a pass that asks for one record in `step`, the runs sized to what is
// asked for: each record comes as get() gives it, whatever the runs read before it, and a pass
// that skips most records reads little more than those it asks for.
TEST_F(ScanTest, ARecordBesideASparsePassIsItsOwnAndReadsLittleMore)
{
    constexpr int16_t count = 300;
    std::string file;
    for (int16_t n = 1; n <= count; ++n)
        file += vb::encodeRecord(RecRiga{"r" + std::to_string(n), n, n * 1.5, "x"});
    putBytes("ambrelo.xxx", file);
    struct Case
    {
        long step;
        long first;
        long long mostBytes; // what the pass may read at most
    };
    const Case cases[] = {
        {1, 1, static_cast<long long>(file.size())},
        {2, 2, static_cast<long long>(file.size())},
        {7, 3, static_cast<long long>(file.size())},
        {60, 1, static_cast<long long>(file.size()) / 4},
        {60, 59, static_cast<long long>(file.size()) / 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("one in " + std::to_string(c.step) + " from " + std::to_string(c.first));
        vb::Err err;
        vb::Archive<RecRiga> a(err);
        ASSERT_TRUE(a.open(path("ambrelo.xxx")));
        const long long before = vb::bytesReadFrom(a.file().descriptor());
        vb::Beside<RecRiga, &RecRiga::numero, &RecRiga::importo> beside(a, count + 2, 32);
        for (long n = c.first; n <= count + 2; n += c.step) {
            ASSERT_TRUE(beside.read(n)) << n;
            // Decoded from the file's bytes, not read: the reads counted are the pass's.
            const RecRiga expected =
                n <= count ? vb::decodeRecord<RecRiga>(std::string_view(file).substr(
                                 static_cast<size_t>(n - 1) * RecRiga::length, RecRiga::length))
                           : RecRiga{};
            EXPECT_EQ(beside.record().numero, expected.numero) << n;
            EXPECT_EQ(beside.record().importo, expected.importo) << n;
        }
        EXPECT_LE(vb::bytesReadFrom(a.file().descriptor()) - before, c.mostBytes);
        EXPECT_FALSE(err);
    }
}

TEST(Kept, EachKeyIsLoadedOnceAndTheValueKept)
{
    std::vector<std::string> loads;
    vb::Kept<std::string, std::string> kept([&](const std::string& k) {
        loads.push_back(k);
        return "<" + k + ">";
    });
    const std::string& a = kept("a");
    EXPECT_EQ(kept("b"), "<b>");
    EXPECT_EQ(kept("a"), "<a>");
    EXPECT_EQ(&kept("a"), &a) << "the kept value stays where it was";
    EXPECT_EQ(loads, (std::vector<std::string>{"a", "b"}));
}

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
    file.resize(file.size() - 7);
    putBytes("ambrelo.xxx", file);
    const long long run = 64 * RecRiga::length;
    std::vector<long> scattered;
    for (long k = 0; k < records; ++k)
        scattered.push_back(1 + (k * 37) % records);
    struct Case
    {
        const char* what;
        long count;
        std::vector<long> order;
        long long bytesRead;
    };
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
        const long long before = vb::bytesReadFrom(a.file().descriptor());
        vb::MastersMetOnce<RecRiga> masters(a, c.count);
        for (const long n : c.order) {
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
    ambtest::failReads(a.file());
    vb::MastersMetOnce<RecRiga> masters(a);
    EXPECT_EQ(masters.bytes(1), "");
    EXPECT_TRUE(masters.failed());
    EXPECT_EQ(err.file(), path("ambrelo.xxx"));
    err.clear();
}

} // namespace
