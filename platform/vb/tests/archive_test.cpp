#include "platform/vb/archive.h"

#include "platform/vb/files.h"
#include "platform/vb/lock.h"
#include "platform/vb/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace {

struct RecPair
{
    std::string nome; // 0
    int16_t numero;   // 8
    double importo;   // 10
    static constexpr int length = 18;
    static constexpr auto fields = std::tuple{
        vb::text(&RecPair::nome, 8), vb::field(&RecPair::numero), vb::field(&RecPair::importo)};
};
static_assert(vb::layoutMatches<RecPair>());

RecPair pair(const std::string& nome, int16_t numero, double importo)
{
    return RecPair{nome, numero, importo};
}

using ArchiveTest = vbtest::TempFolder;

TEST_F(ArchiveTest, RecordNLivesAtItsOffsetAndWritingPastTheEndExtends)
{
    vb::Err err;
    vb::Archive<RecPair> a(err);
    ASSERT_TRUE(a.open(path("ambrelo.xxx")));
    EXPECT_EQ(a.records(), 0);
    EXPECT_TRUE(a.put(3, pair("terzo", 3, 3.5)));
    EXPECT_TRUE(a.put(1, pair("primo", 1, 1.0)));
    EXPECT_FALSE(err);
    EXPECT_EQ(a.records(), 3);

    const std::string bytes = bytesOf("ambrelo.xxx");
    ASSERT_EQ(bytes.size(), 54u);
    EXPECT_EQ(bytes.substr(0, 8), "primo   ");
    EXPECT_EQ(bytes.substr(36, 10), std::string("terzo   \x03\x00", 10));
    EXPECT_EQ(bytes.substr(18, 18), std::string(18, '\0')); // the gap is zero bytes

    const RecPair third = a.get(3);
    EXPECT_EQ(third.nome, "terzo   ");
    EXPECT_EQ(third.numero, 3);
    EXPECT_EQ(third.importo, 3.5);
}

TEST_F(ArchiveTest, ReadPastTheEndGivesAnEmptyRecordAndNoError)
{
    vb::Err err;
    vb::Archive<RecPair> a(err);
    ASSERT_TRUE(a.open(path("ambrelo.xxx")));
    EXPECT_TRUE(a.put(1, pair("uno", 1, 1.0)));
    for (long n : {2L, 100L, 40000L}) {
        const RecPair r = a.get(n);
        EXPECT_EQ(r.nome, "") << n;
        EXPECT_EQ(r.numero, 0) << n;
        EXPECT_EQ(r.importo, 0.0) << n;
    }
    EXPECT_FALSE(err);
    EXPECT_EQ(a.records(), 1); // reading does not grow the file
}

TEST_F(ArchiveTest, PartialLastRecordReadsItsMissingBytesAsZero)
{
    putBytes("ambrelo.xxx", std::string("abcdefgh\x05\x00", 10));
    vb::Err err;
    vb::Archive<RecPair> a(err);
    ASSERT_TRUE(a.open(path("ambrelo.xxx")));
    EXPECT_EQ(a.records(), 0);
    const RecPair r = a.get(1);
    EXPECT_EQ(r.nome, "abcdefgh");
    EXPECT_EQ(r.numero, 5);
    EXPECT_EQ(r.importo, 0.0);
    EXPECT_FALSE(err);
}

// One buffer read into again and again keeps none of its earlier bytes: a record cut by the end
// of the file and one past it read as zeros where the file has nothing, a shorter run gives only
// its own bytes.
TEST_F(ArchiveTest, ABufferReadIntoAgainHoldsOnlyWhatTheLastReadFound)
{
    const std::string whole = vb::encodeRecord(pair("pieno", 7, 2.5));
    putBytes("ambrelo.xxx", whole + whole + whole.substr(0, 9));
    vb::Err err;
    vb::RandomFile file(err, RecPair::length);
    ASSERT_TRUE(file.open(path("ambrelo.xxx"), vb::Access::Read));
    std::string bytes(64, 'x');
    EXPECT_EQ(file.read(1, bytes), vb::ReadStatus::Found);
    EXPECT_EQ(bytes, whole);
    EXPECT_EQ(file.read(3, bytes), vb::ReadStatus::Found);
    EXPECT_EQ(bytes, whole.substr(0, 9) + std::string(9, '\0'));
    bytes.assign(18, 'x');
    EXPECT_EQ(file.read(4, bytes), vb::ReadStatus::PastEnd);
    EXPECT_EQ(bytes, std::string(18, '\0'));
    bytes.assign(100, 'x');
    file.readRun(2, 5, bytes);
    EXPECT_EQ(bytes, whole + whole.substr(0, 9));
    file.readRun(1, 1, bytes);
    EXPECT_EQ(bytes, whole);
    file.readRun(9, 2, bytes);
    EXPECT_EQ(bytes, "");
    EXPECT_FALSE(err);
}

// Zeroed runs over files of several blocks (a record of 18 bytes never ends on a block's
// edge): the run's records zero, the file grown to hold them, everything else as it was, read
// back through the open file that wrote it and from disk.
TEST_F(ArchiveTest, AZeroedRunClearsItsRecordsGrowingTheFileAndKeepsTheRest)
{
    struct Case
    {
        const char* what;
        long before; // records of the file, each its own byte
        long first, count;
        long after; // records the file then holds
    };
    const Case cases[] = {
        {"the first records", 1200, 1, 700, 1200},
        {"records inside", 1200, 230, 500, 1200},
        {"the last records", 1200, 1001, 200, 1200},
        {"over the end", 1000, 900, 400, 1299},
        {"past the end", 10, 15, 300, 314},
        {"an empty file", 0, 1, 500, 500},
        {"no record", 1200, 7, 0, 1200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto byteOf = [](long n) { return static_cast<char>('A' + n % 50); };
        vb::Err err;
        vb::RandomFile f(err, RecPair::length);
        std::filesystem::remove(path("ambrelo.zer"));
        ASSERT_TRUE(f.open(path("ambrelo.zer")));
        std::string file;
        for (long n = 1; n <= c.before; ++n)
            file += std::string(RecPair::length, byteOf(n));
        // Written record by record, then read, so that the file's pages are cached.
        for (long n = 1; n <= c.before; ++n)
            ASSERT_TRUE(f.write(n, std::string(RecPair::length, byteOf(n))));
        ASSERT_EQ(f.readRun(1, c.before), file);
        ASSERT_TRUE(f.zeroRun(c.first, c.count));
        EXPECT_FALSE(err);
        std::string expected = file;
        expected.resize(static_cast<size_t>(c.after * RecPair::length), '\0');
        if (c.count > 0)
            std::fill_n(expected.begin() + (c.first - 1) * RecPair::length,
                        c.count * RecPair::length, '\0');
        EXPECT_EQ(f.readRun(1, c.after + 1), expected);
        EXPECT_EQ(bytesOf("ambrelo.zer"), expected);
    }
}

TEST_F(ArchiveTest, AZeroedRunOfABadNumberOrAReadOnlyFileFailsChangingNothing)
{
    const std::string bytes(40 * RecPair::length, 'k');
    putBytes("ambrelo.zer", bytes);
    vb::Err err;
    vb::RandomFile f(err, RecPair::length);
    ASSERT_TRUE(f.open(path("ambrelo.zer")));
    EXPECT_FALSE(f.zeroRun(0, 3));
    EXPECT_EQ(err.code(), vb::ErrorCode::BadRecordNumber);
    err.clear();
    ASSERT_TRUE(f.open(path("ambrelo.zer"), vb::Access::Read));
    for (long count : {5L, 60L}) {
        EXPECT_FALSE(f.zeroRun(2, count)) << count;
        EXPECT_TRUE(err) << count;
        EXPECT_EQ(err.file(), path("ambrelo.zer")) << count;
        err.clear();
    }
    EXPECT_EQ(bytesOf("ambrelo.zer"), bytes);
}

// A file is cut back to a length shorter than it holds, never grown; a file that is not open or
// only read is not cut, the failure naming it.
TEST_F(ArchiveTest, AFileIsShortenedToALengthBelowItsOwnOnly)
{
    const std::string bytes(40 * RecPair::length, 'k');
    struct Case
    {
        long long to;
        std::string after;
    };
    const Case cases[] = {
        {35LL * RecPair::length, bytes.substr(0, 35 * RecPair::length)},
        {7, bytes.substr(0, 7)},
        {0, ""},
        {40LL * RecPair::length, bytes},
        {50LL * RecPair::length, bytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        putBytes("ambrelo.cut", bytes);
        vb::Err err;
        vb::RandomFile f(err, RecPair::length);
        ASSERT_TRUE(f.open(path("ambrelo.cut")));
        EXPECT_TRUE(f.shorten(c.to));
        EXPECT_FALSE(err);
        EXPECT_EQ(bytesOf("ambrelo.cut"), c.after);
    }
    putBytes("ambrelo.cut", bytes);
    vb::Err err;
    vb::RandomFile f(err, RecPair::length);
    EXPECT_FALSE(f.shorten(0));
    EXPECT_TRUE(err);
    err.clear();
    ASSERT_TRUE(f.open(path("ambrelo.cut"), vb::Access::Read));
    EXPECT_FALSE(f.shorten(0));
    EXPECT_EQ(err.file(), path("ambrelo.cut"));
    err.clear();
    EXPECT_EQ(bytesOf("ambrelo.cut"), bytes);
}

TEST_F(ArchiveTest, OpenCreatesAMissingFile)
{
    vb::Err err;
    vb::Archive<RecPair> a(err);
    ASSERT_TRUE(a.open(path("nuovo.cli")));
    struct stat st
    {
    };
    ASSERT_EQ(::stat(path("nuovo.cli").c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 0);
    EXPECT_FALSE(err);
}

TEST_F(ArchiveTest, FailuresAreRecordedAndGiveEmptyValues)
{
    struct Case
    {
        const char* what;
        bool openInMissingFolder;
        long number;
        vb::ErrorCode expected;
    };
    const Case cases[] = {
        {"file not open", true, 1, vb::ErrorCode::BadFileName},
        {"record zero", false, 0, vb::ErrorCode::BadRecordNumber},
        {"negative record", false, -4, vb::ErrorCode::BadRecordNumber},
    };
    for (const Case& c : cases) {
        vb::Err err;
        vb::Archive<RecPair> a(err);
        const std::string file =
            c.openInMissingFolder ? path("manca/ambrelo.cli") : path("ambrelo.cli");
        a.open(file);
        err.clear();
        EXPECT_EQ(a.put(2, pair("x", 7, 7.0)), !c.openInMissingFolder) << c.what;
        err.clear();
        const RecPair r = a.get(c.number);
        EXPECT_EQ(r.numero, 0) << c.what;
        EXPECT_EQ(err.code(), c.expected) << c.what;
        EXPECT_FALSE(err.description().empty()) << c.what;
        EXPECT_EQ(err.record(), c.number) << c.what;
        if (!c.openInMissingFolder) {
            EXPECT_EQ(err.file(), file) << c.what;
        }
    }
    vb::Err err;
    vb::Archive<RecPair> a(err);
    EXPECT_FALSE(a.open(path("manca/ambrelo.cli")));
    EXPECT_EQ(err.code(), vb::ErrorCode::PathNotFound);
    EXPECT_EQ(err.file(), path("manca/ambrelo.cli"));
    err.clear();
    EXPECT_FALSE(a.put(1, pair("x", 1, 1.0)));
    EXPECT_TRUE(err);
}

TEST_F(ArchiveTest, ReadAccessNeverCreatesAndTellsWhetherARecordExists)
{
    vb::Err err;
    vb::Archive<RecPair> a(err);
    EXPECT_FALSE(a.open(path("ambrelo.gnr"), vb::Access::Read));
    EXPECT_EQ(err.code(), vb::ErrorCode::FileNotFound);
    EXPECT_FALSE(std::filesystem::exists(path("ambrelo.gnr")));

    putBytes("ambrelo.gnr", vb::encodeRecord(pair("uno", 1, 1.0)));
    err.clear();
    ASSERT_TRUE(a.open(path("ambrelo.gnr"), vb::Access::Read));
    RecPair r = pair("prima", 9, 9.0);
    EXPECT_TRUE(a.get(1, r));
    EXPECT_EQ(r.numero, 1);
    EXPECT_FALSE(a.get(2, r));
    EXPECT_EQ(r.numero, 0);
    EXPECT_FALSE(err);
    EXPECT_FALSE(a.put(1, pair("due", 2, 2.0)));
    EXPECT_TRUE(err);
}

TEST_F(ArchiveTest, TwoOpenArchivesOnOneFileSeeEachOthersWrites)
{
    vb::Err err;
    vb::Archive<RecPair> first(err);
    vb::Archive<RecPair> second(err);
    ASSERT_TRUE(first.open(path("ambrelo.tot")));
    ASSERT_TRUE(second.open(path("ambrelo.tot")));
    EXPECT_TRUE(first.put(2, pair("da uno", 12, 0.25)));
    EXPECT_EQ(second.records(), 2);
    EXPECT_EQ(second.get(2).numero, 12);
    EXPECT_TRUE(second.put(2, pair("da due", 13, 0.5)));
    EXPECT_EQ(first.get(2).nome, "da due  ");
}

TEST_F(ArchiveTest, ReadOnlyFileIsReadAndRefusesWrites)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    putBytes("sola.cli", vb::encodeRecord(pair("fisso", 4, 4.0)));
    ::chmod(path("sola.cli").c_str(), 0444);
    vb::Err err;
    vb::Archive<RecPair> a(err);
    ASSERT_TRUE(a.open(path("sola.cli")));
    EXPECT_EQ(a.get(1).numero, 4);
    EXPECT_FALSE(a.put(1, pair("altro", 5, 5.0)));
    EXPECT_TRUE(err);
    EXPECT_EQ(bytesOf("sola.cli"), vb::encodeRecord(pair("fisso", 4, 4.0)));
}

} // namespace

// A FIFO opens for reading and writing at once, and every positioned read of it fails.
TEST_F(ArchiveTest, ReadTellsAFoundRecordFromOnePastTheEndAndFromAFailedRead)
{
    putBytes("ambrelo.xxx", vb::encodeRecord(pair("uno", 1, 1.0)) + std::string("due", 3));
    ASSERT_EQ(::mkfifo(path("ambrelo.fifo").c_str(), 0600), 0);
    struct Case
    {
        const char* what;
        const char* file; // nullptr: never opened
        long number;
        vb::ReadStatus expected;
        int16_t numero;
        vb::ErrorCode error;
    };
    const Case cases[] = {
        {"whole record", "ambrelo.xxx", 1, vb::ReadStatus::Found, 1, vb::ErrorCode::None},
        {"cut short by the end", "ambrelo.xxx", 2, vb::ReadStatus::Found, 0, vb::ErrorCode::None},
        {"past the end", "ambrelo.xxx", 3, vb::ReadStatus::PastEnd, 0, vb::ErrorCode::None},
        {"record zero", "ambrelo.xxx", 0, vb::ReadStatus::Failed, 0,
         vb::ErrorCode::BadRecordNumber},
        {"file not open", nullptr, 1, vb::ReadStatus::Failed, 0, vb::ErrorCode::BadFileName},
        {"read fails", "ambrelo.fifo", 1, vb::ReadStatus::Failed, 0, vb::ErrorCode::PathFileAccess},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vb::Err err;
        vb::Archive<RecPair> a(err);
        if (c.file) {
            ASSERT_TRUE(a.open(path(c.file)));
        }
        RecPair r = pair("prima", 9, 9.0);
        EXPECT_EQ(a.read(c.number, r), c.expected);
        EXPECT_EQ(r.numero, c.numero);
        EXPECT_EQ(err.code(), c.error);
        if (c.expected == vb::ReadStatus::Failed) {
            EXPECT_EQ(err.record(), c.number);
            EXPECT_EQ(r.nome, "");
        }
        // get() keeps telling only whether a record was read.
        err.clear();
        EXPECT_EQ(a.get(c.number, r), c.expected == vb::ReadStatus::Found);
        EXPECT_EQ(err.code(), c.error);
        // readMembers() tells the same of the members it names, into a buffer an earlier read
        // left bytes in, and leaves the other members as they were.
        err.clear();
        RecPair m = pair("prima", 9, 9.0);
        std::string bytes = "bytes of an earlier read";
        EXPECT_EQ(a.readMembers<&RecPair::numero>(c.number, m, bytes), c.expected);
        EXPECT_EQ(m.numero, c.numero);
        EXPECT_EQ(m.nome, "prima");
        EXPECT_EQ(m.importo, 9.0);
        EXPECT_EQ(err.code(), c.error);
    }
}

namespace {

TEST_F(ArchiveTest, RecordRunsGiveEachRecordAsGetDoesAcrossRunsAndPastTheEnd)
{
    // Ten records and half of an eleventh, read in runs of three: each record's bytes decode as
    // get() reads it, the cut one too; past the end nothing, where get() gives an empty record.
    std::string file;
    for (int16_t n = 1; n <= 10; ++n)
        file += vb::encodeRecord(pair("r" + std::to_string(n), n, n * 1.5));
    file += vb::encodeRecord(pair("ultimo", 11, 2)).substr(0, 9);
    putBytes("ambrelo.xxx", file);
    vb::Err err;
    vb::Archive<RecPair> a(err);
    ASSERT_TRUE(a.open(path("ambrelo.xxx")));
    // The same through a buffer of the caller's that an earlier pass left bytes in.
    std::string kept = "bytes of an earlier pass";
    for (const bool lent : {false, true}) {
        SCOPED_TRACE(lent ? "a buffer of the caller's" : "its own buffer");
        vb::RecordRuns<RecPair> own(a, 13, 3);
        vb::RecordRuns<RecPair> borrowing(a, 13, 3, kept);
        vb::RecordRuns<RecPair>& runs = lent ? borrowing : own;
        for (long n = 1; n <= 13; ++n) {
            const std::string_view bytes = runs.bytes(n);
            RecPair expected;
            const bool exists = a.get(n, expected);
            EXPECT_EQ(!bytes.empty(), exists) << n;
            if (!exists)
                continue;
            const RecPair got = vb::decodeRecord<RecPair>(bytes);
            EXPECT_EQ(got.nome, expected.nome) << n;
            EXPECT_EQ(got.numero, expected.numero) << n;
            EXPECT_EQ(got.importo, expected.importo) << n;
        }
        EXPECT_EQ(runs.bytes(11).size(), 9u) << "the cut record is given as it lies";
        EXPECT_EQ(runs.bytes(2).substr(0, 2), "r2") << "a record before the run is read again";
    }
    EXPECT_FALSE(err);
}

// What anyone who can write the shared folder puts in an archive's or a lock file's place, a
// symbolic link to a file of the person whose program opens it, or to where such a file would be
// made, is refused naming it: nothing is read, written or made through it, and the link stays.
TEST_F(ArchiveTest, ALinkInAnArchivesOrALockFilesPlaceIsRefusedNamingIt)
{
    struct Case
    {
        const char* what;
        std::function<bool(vb::Err&, const std::string&)> open;
    };
    const Case cases[] = {
        {"archive opened to be written",
         [](vb::Err& err, const std::string& p) {
             vb::RandomFile f(err, RecPair::length);
             return f.open(p) && f.write(3, "x");
         }},
        {"archive opened to be read",
         [](vb::Err& err, const std::string& p) {
             vb::RandomFile f(err, RecPair::length);
             return f.open(p, vb::Access::Read);
         }},
        {"lock file",
         [](vb::Err& err, const std::string& p) { return vb::FileLock(err, p).locked(); }},
        {"lock of a range",
         [](vb::Err& err, const std::string& p) {
             return vb::FileLock(err, p, 0, 1, vb::LockMode::Exclusive).locked();
         }},
        {"record written at its offset",
         [](vb::Err& err, const std::string& p) { return vb::writeFileRange(err, p, 4, "x"); }},
    };
    std::filesystem::create_directory(path("casa"));
    putBytes("casa/bashrc", "della persona");
    const std::string archive = path("ambrelo.cli");
    for (const Case& c : cases)
        for (const char* target : {"casa/bashrc", "casa/autostart.desktop"}) {
            SCOPED_TRACE(std::string(c.what) + " -> " + target);
            std::filesystem::remove(archive);
            std::filesystem::create_symlink(path(target), archive);
            vb::Err err;
            EXPECT_FALSE(c.open(err, archive));
            EXPECT_EQ(err.code(), vb::ErrorCode::PathFileAccess);
            EXPECT_EQ(err.file(), archive);
            EXPECT_EQ(err.description(), "Collegamento simbolico non ammesso");
            EXPECT_TRUE(std::filesystem::is_symlink(archive));
            EXPECT_EQ(bytesOf("casa/bashrc"), "della persona");
            EXPECT_FALSE(std::filesystem::exists(path("casa/autostart.desktop")));
        }
}

} // namespace
