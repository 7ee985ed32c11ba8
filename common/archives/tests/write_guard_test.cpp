#include "common/archives/write_guard.h"

#include "common/archives/block_rewrite.h"
#include "common/archives/rows_file.h"
#include "common/archives/tests/company_folder.h"
#include "common/records/account.h"
#include "common/records/article.h"
#include "common/records/invoice.h"
#include "common/records/movement.h"
#include "platform/testing/cent_amounts.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/huge_file.h"
#include "platform/testing/peak_memory.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/files.h"
#include "platform/vb/lock.h"
#include "platform/vb/record_save.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using amb::archives::WriteGuard;
using amb::archives::testing::CompanyFolder;
using amb::records::RecArticolo;
using amb::records::RecConto;
using amb::records::RecFattura2;
using amb::records::RecMovMag;

// The bound of a DDT's body file, the files these saves write whole.
const long long rowsLimit =
    amb::archives::rowsFileLimit(amb::archives::goodsFileLines(amb::archives::GoodsKind::Ddt));

class WriteGuardTest : public CompanyFolder
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mag.open(path("ambrelo.mag")));
        for (long n = 1; n <= 3; ++n)
            ASSERT_TRUE(mag.put(n, movement("old " + std::to_string(n))));
        putBytes("b7", "rows of b7\r\n");
        before = bytes("ambrelo.mag");
    }

    static RecMovMag movement(const std::string& description)
    {
        RecMovMag m;
        m.descrizione = description;
        m.quantita = 2;
        return m;
    }

    // Changes records 2 and 3, adds record 4, rewrites b7 and writes the new file b8, each
    // named to the guard first.
    void writeAll(WriteGuard& guard)
    {
        ASSERT_TRUE(guard.keep(mag, 2));
        ASSERT_TRUE(mag.put(2, movement("new 2")));
        ASSERT_TRUE(guard.keep(mag, 3));
        ASSERT_TRUE(mag.put(3, movement("new 3")));
        // Named again after its write: the bytes kept first stay.
        ASSERT_TRUE(guard.keep(mag, 2));
        ASSERT_TRUE(guard.keep(mag, 4));
        ASSERT_TRUE(mag.put(4, movement("new 4")));
        vb::Err fileErr;
        ASSERT_TRUE(guard.writeFile(path("b7"), rowsLimit, [&] {
            return vb::writeFile(fileErr, path("b7"), "changed\r\n");
        }));
        ASSERT_TRUE(guard.writeFile(path("b8"), rowsLimit,
                                    [&] { return vb::writeFile(fileErr, path("b8"), "new\r\n"); }));
    }

    vb::Err err;
    vb::Archive<RecMovMag> mag{err};
    std::string before;
};

TEST_F(WriteGuardTest, WithoutCommitTheRecordsAndFilesWrittenArePutBack)
{
    for (const bool byDestructor : {true, false}) {
        SCOPED_TRACE(byDestructor ? "destructor" : "rollback");
        {
            WriteGuard guard;
            writeAll(guard);
            if (!byDestructor) {
                EXPECT_EQ(guard.rollback(), "");
            }
        }
        // Records 1 to 3 as they were; record 4 lay past the end and stays past them.
        const std::string now = bytes("ambrelo.mag");
        ASSERT_EQ(now.size(), 4u * RecMovMag::length);
        EXPECT_EQ(now.substr(0, before.size()), before);
        EXPECT_EQ(vb::trim(mag.get(4).descrizione), "new 4");
        EXPECT_EQ(bytes("b7"), "rows of b7\r\n");
        EXPECT_FALSE(vb::fileExists(path("b8")));
        // The next round starts from the same files.
        ASSERT_TRUE(mag.file().writeRun(1, before));
    }
}

TEST_F(WriteGuardTest, ACommittedSaveKeepsWhatItWrote)
{
    {
        WriteGuard guard;
        writeAll(guard);
        guard.commit();
        EXPECT_EQ(guard.rollback(), "");
    }
    EXPECT_EQ(vb::trim(mag.get(2).descrizione), "new 2");
    EXPECT_EQ(vb::trim(mag.get(3).descrizione), "new 3");
    EXPECT_EQ(bytes("b7"), "changed\r\n");
    EXPECT_EQ(bytes("b8"), "new\r\n");
}

TEST_F(WriteGuardTest, AFailedPutBackIsSaidNamingTheFile)
{
    WriteGuard guard;
    writeAll(guard);
    // Records 2 and 3 cannot be written back past the first record's bytes.
    ambtest::FileSizeLimit limit(RecMovMag::length);
    ASSERT_TRUE(limit.active());
    EXPECT_EQ(guard.undo("Impossibile scrivere il file X: il documento non è stato memorizzato"),
              "Impossibile scrivere il file X: il documento non è stato memorizzato e il "
              "ripristino non è riuscito: controllare il file " +
                  path("ambrelo.mag"));
    // The archive's Err holds the write that failed.
    EXPECT_EQ(err.number(), static_cast<int>(vb::ErrorCode::DiskFull));
    EXPECT_EQ(err.file(), path("ambrelo.mag"));
    err.clear();
}

TEST_F(WriteGuardTest, ARecordThatCannotBeReadIsRefusedAndNamed)
{
    WriteGuard guard;
    mag.close();
    EXPECT_FALSE(guard.keep(mag, 1));
    EXPECT_EQ(guard.failed(), path("ambrelo.mag"));
    // The read of a file not open.
    EXPECT_EQ(err.code(), vb::ErrorCode::BadFileName);
    EXPECT_EQ(err.file(), path("ambrelo.mag"));
    err.clear();
}

// Records kept in one run are put back as when each is kept by itself: the whole ones and one
// the file cut short as they were, one past the end left as written; a run that cannot be read
// is refused naming the file.
TEST_F(WriteGuardTest, ARunKeptInOneReadIsPutBackAsRecordsKeptOneByOne)
{
    std::string run;
    for (long n = 2; n <= 5; ++n)
        run += vb::encodeRecord(movement("new " + std::to_string(n)));
    std::vector<std::string> after;
    for (const bool inOneRun : {false, true}) {
        SCOPED_TRACE(inOneRun ? "in one run" : "one by one");
        vb::Err fileErr;
        ASSERT_TRUE(vb::writeFile(fileErr, path("ambrelo.mag"), before + "cut short"));
        {
            WriteGuard guard;
            if (inOneRun) {
                ASSERT_TRUE(guard.keepRun(mag, 2, 4));
            } else {
                for (long n = 2; n <= 5; ++n)
                    ASSERT_TRUE(guard.keep(mag, n));
            }
            ASSERT_TRUE(mag.file().writeRun(2, run));
            EXPECT_EQ(guard.rollback(), "");
        }
        after.push_back(bytes("ambrelo.mag"));
        EXPECT_EQ(after.back().substr(0, before.size()), before);
        EXPECT_EQ(vb::trim(mag.get(5).descrizione), "new 5");
    }
    EXPECT_EQ(after[0], after[1]);
    WriteGuard guard;
    mag.close();
    EXPECT_FALSE(guard.keepRun(mag, 1, 3));
    EXPECT_EQ(guard.failed(), path("ambrelo.mag"));
    EXPECT_EQ(err.code(), vb::ErrorCode::BadFileName);
    err.clear();
}

// Files the save wrote that another program wrote again since stay as that program left them:
// an existing file rewritten, and a file the save made; the save's own file is put back.
// Of the records a run kept past the end of the file, one that another program wrote before the
// save did is put back to what that program wrote when the save read it again under its lock
// before its write, and left as the save wrote it when it did not; the others stay as the save
// wrote them (the last one twice), and the one the file held goes back to what it held.
TEST_F(WriteGuardTest, ARecordARunKeptPastTheEndIsPutBackOnlyWhenFoundThereUnderTheLock)
{
    for (const bool readAgain : {true, false}) {
        SCOPED_TRACE(readAgain ? "read again under the lock" : "not read again");
        vb::Err fileErr;
        ASSERT_TRUE(vb::writeFile(fileErr, path("ambrelo.mag"), before));
        // The file written anew is opened again.
        mag.close();
        ASSERT_TRUE(mag.open(path("ambrelo.mag")));
        {
            WriteGuard guard;
            ASSERT_TRUE(guard.keepRun(mag, 3, 4));
            vb::Err otherErr;
            vb::Archive<RecMovMag> theirs(otherErr);
            ASSERT_TRUE(theirs.open(path("ambrelo.mag")));
            ASSERT_TRUE(theirs.put(5, movement("theirs")));
            if (readAgain) {
                const vb::FileLock lock = vb::lockRecord(mag, 5);
                std::string read;
                ASSERT_TRUE(lock.locked());
                ASSERT_EQ(mag.file().read(5, read), vb::ReadStatus::Found);
                guard.keepRead(mag, 5, std::move(read), true);
            }
            std::string run;
            for (long n = 3; n <= 6; ++n)
                run += vb::encodeRecord(movement("new " + std::to_string(n)));
            ASSERT_TRUE(mag.file().writeRun(3, run));
            ASSERT_TRUE(mag.put(6, movement("new 6 again")));
            EXPECT_EQ(guard.rollback(), "");
        }
        EXPECT_EQ(bytes("ambrelo.mag").substr(0, before.size()), before);
        EXPECT_EQ(vb::trim(mag.get(4).descrizione), "new 4");
        EXPECT_EQ(vb::trim(mag.get(5).descrizione), readAgain ? "theirs" : "new 5");
        EXPECT_EQ(vb::trim(mag.get(6).descrizione), "new 6 again");
    }
}

// Records a save adds past a counters slot's count lie in no file for the guard, whatever the
// file holds there (records 2 and 3 hold old movements, 4 lies past the end): after the
// failure another program stores its own movement at 2, of the save's quantity, and it stays
// whole; the save's own at 3 and 4 stay too, though named again by keep() and keepRead().
TEST_F(WriteGuardTest, RecordsAddedPastACountAreNeverPutBack)
{
    RecMovMag ours = movement("ours");
    ours.quantita = 5;
    RecMovMag theirs = movement("theirs");
    theirs.quantita = 5;
    {
        WriteGuard guard;
        guard.keepPastCount(mag, 2, 3);
        std::string run;
        for (int k = 0; k < 3; ++k)
            run += vb::encodeRecord(ours);
        ASSERT_TRUE(mag.file().writeRun(2, run));
        ASSERT_TRUE(guard.keep(mag, 3));
        std::string read;
        ASSERT_EQ(mag.file().read(4, read), vb::ReadStatus::Found);
        guard.keepRead(mag, 4, read, true);
        ASSERT_TRUE(mag.put(3, ours));
        ASSERT_TRUE(mag.put(4, ours));
        vb::Err otherErr;
        vb::Archive<RecMovMag> other(otherErr);
        ASSERT_TRUE(other.open(path("ambrelo.mag")));
        ASSERT_TRUE(other.put(2, theirs));
        EXPECT_EQ(guard.rollback(), "");
    }
    EXPECT_EQ(bytes("ambrelo.mag").substr(0, RecMovMag::length),
              before.substr(0, RecMovMag::length));
    EXPECT_TRUE(vb::encodeRecord(mag.get(2)) == vb::encodeRecord(theirs));
    EXPECT_TRUE(vb::encodeRecord(mag.get(3)) == vb::encodeRecord(ours));
    EXPECT_TRUE(vb::encodeRecord(mag.get(4)) == vb::encodeRecord(ours));
}

// The guard holds a file the save writes whole in memory, before the write and after it: one in
// its place longer than its kind holds (a sparse half gigabyte, within a whole archive's bound,
// as anyone who can write the shared folder can put there) is refused before anything is read,
// the write not run, at no cost to the save; the file stays as it is.
TEST_F(WriteGuardTest, AFileLongerThanItsKindHoldsIsRefusedUnreadAndNotWritten)
{
    const long long huge = 512LL << 20;
    ASSERT_LT(huge, vb::archiveLimit);
    ASSERT_TRUE(ambtest::plantHugeFile(path("b7"), huge));
    bool written = false;
    const long long rise = ambtest::peakMemoryRise([&] {
        WriteGuard guard;
        EXPECT_FALSE(guard.writeFile(path("b7"), rowsLimit, [&] { return written = true; }));
        EXPECT_EQ(guard.failed(), path("b7"));
        EXPECT_EQ(guard.rollback(), "");
    });
    ASSERT_GE(rise, 0) << "the peak of resident memory cannot be read";
    EXPECT_LT(rise, 32LL << 20);
    EXPECT_FALSE(written);
    vb::Err e;
    EXPECT_EQ(vb::fileLength(e, path("b7")), huge);
}

TEST_F(WriteGuardTest, AFileAnotherProgramWroteSinceTheSaveIsLeftAsItIs)
{
    putBytes("b9", "rows of b9\r\n");
    vb::Err fileErr;
    {
        WriteGuard guard;
        writeAll(guard);
        ASSERT_TRUE(guard.writeFile(path("b9"), rowsLimit, [&] {
            return vb::writeFile(fileErr, path("b9"), "changed b9\r\n");
        }));
        // The other program, after the save's writes.
        ASSERT_TRUE(vb::writeFile(fileErr, path("b7"), "theirs\r\n"));
        ASSERT_TRUE(vb::writeFile(fileErr, path("b8"), "theirs too\r\n"));
        EXPECT_EQ(guard.rollback(), "");
    }
    EXPECT_EQ(bytes("b7"), "theirs\r\n");
    EXPECT_EQ(bytes("b8"), "theirs too\r\n");
    EXPECT_EQ(bytes("b9"), "rows of b9\r\n");
    EXPECT_TRUE(bytes("ambrelo.mag").substr(0, before.size()) == before);
}

// A failed save puts back what it wrote while another program changes the same record: the
// save pays the first withholding instalment and sets the tribute code of record 2, through
// each of the ways the guard's users write a record; the other program's change, made
// between the save's keep and its write or after its write, stays: a value both set keeps
// theirs.
TEST_F(WriteGuardTest, APutBackRestoresOnlyTheFieldsTheSaveWroteAndStillHolds)
{
    using Change = std::function<void(RecFattura2&)>;
    // `meanwhile` runs between the keep and the write, where no lock holds the record.
    using Write = std::function<bool(vb::Archive<RecFattura2>&, WriteGuard&, const Change&,
                                     const std::function<void()>& meanwhile)>;
    const Change ours = [](RecFattura2& r) {
        r.versritenuta[0] = "15062024";
        r.codicetributo = 1040;
    };
    constexpr long n = 2;
    // Kept, read, changed and written by `put` without a lock.
    const auto readChangedWritten =
        [](bool (*put)(vb::Archive<RecFattura2>&, const RecFattura2&)) -> Write {
        return [put](vb::Archive<RecFattura2>& a, WriteGuard& g, const Change& c,
                     const std::function<void()>& meanwhile) {
            if (!g.keep(a, n))
                return false;
            meanwhile();
            RecFattura2 r = a.get(n);
            c(r);
            return put(a, r);
        };
    };
    const struct
    {
        const char* way;
        bool locksFromKeepToWrite; // no other program writes the record in between
        Write write;
    } ways[] = {
        {"read and put", false,
         readChangedWritten(
             [](vb::Archive<RecFattura2>& a, const RecFattura2& r) { return a.put(n, r); })},
        {"changes merged under the lock", false,
         [](vb::Archive<RecFattura2>& a, WriteGuard& g, const Change& c, const auto& meanwhile) {
             const RecFattura2 loaded = a.get(n);
             RecFattura2 edited = loaded;
             c(edited);
             if (!g.keep(a, n))
                 return false;
             meanwhile();
             return vb::saveChanges(a, n, loaded, edited).status == vb::SaveStatus::Written;
         }},
        {"record updated under its lock, kept inside", true,
         [](vb::Archive<RecFattura2>& a, WriteGuard& g, const Change& c, const auto&) {
             return vb::updateRecord(a, n, [&](RecFattura2& r) {
                 if (!g.keep(a, n))
                     return false;
                 c(r);
                 return true;
             });
         }},
        {"block rewritten", true,
         [](vb::Archive<RecFattura2>& a, WriteGuard& g, const Change& c, const auto&) {
             return amb::archives::riscriviblocco<RecFattura2>(
                        a, n, 1, {},
                        [&](RecFattura2& r, int, bool edited) {
                            if (edited)
                                c(r);
                        },
                        "non memorizzato", &g)
                        .stato == vb::SaveStatus::Written;
         }},
        {"run written", false,
         readChangedWritten([](vb::Archive<RecFattura2>& a, const RecFattura2& r) {
             return a.file().writeRun(n, vb::encodeRecord(r));
         })},
    };
    const struct
    {
        const char* what;
        bool beforeOurWrite; // between the save's keep and its write
        Change theirs;
    } others[] = {
        {"another field", false, [](RecFattura2& r) { r.percorsopdf = "F2.pdf"; }},
        {"another instalment of the same array", false,
         [](RecFattura2& r) { r.versritenuta[1] = "10062024"; }},
        {"a field the save wrote", false, [](RecFattura2& r) { r.codicetributo = 1001; }},
        {"other fields, before the save's write", true,
         [](RecFattura2& r) {
             r.percorsopdf = "F2.pdf";
             r.termineiva = "062024";
         }},
    };
    int round = 0;
    for (const auto& way : ways)
        for (const auto& other : others) {
            if (other.beforeOurWrite && way.locksFromKeepToWrite)
                continue;
            SCOPED_TRACE(std::string(way.way) + ", other program: " + other.what);
            const std::string file = path("case" + std::to_string(++round) + ".f2r");
            vb::Err saveErr;
            vb::Archive<RecFattura2> f2r(saveErr);
            ASSERT_TRUE(f2r.open(file));
            RecFattura2 start;
            amb::records::azzeraest(start);
            start.ritenuta = {200, 100, 0, 0};
            for (long k = 1; k <= 3; ++k)
                ASSERT_TRUE(f2r.put(k, start));
            // The other program: an archive of its own on the same file.
            vb::Err otherErr;
            vb::Archive<RecFattura2> theirs(otherErr);
            ASSERT_TRUE(theirs.open(file));
            const auto otherWrites = [&] {
                return vb::updateRecord(theirs, n, [&](RecFattura2& r) {
                    other.theirs(r);
                    return true;
                });
            };
            {
                WriteGuard guard;
                const bool wrote = way.write(f2r, guard, ours, [&] {
                    if (other.beforeOurWrite) {
                        EXPECT_TRUE(otherWrites());
                    }
                });
                if (!other.beforeOurWrite) {
                    ASSERT_TRUE(otherWrites());
                }
                ASSERT_TRUE(wrote);
                EXPECT_EQ(guard.rollback(), "");
            }
            RecFattura2 theirsOnly = start;
            other.theirs(theirsOnly);
            const RecFattura2 expected =
                vb::decodeRecord<RecFattura2>(vb::encodeRecord(theirsOnly));
            const RecFattura2 now = f2r.get(n);
            EXPECT_EQ(now.versritenuta, expected.versritenuta);
            EXPECT_EQ(now.percorsopdf, expected.percorsopdf);
            EXPECT_EQ(now.termineiva, expected.termineiva);
            EXPECT_EQ(now.codicetributo, expected.codicetributo);
            EXPECT_TRUE(vb::encodeRecord(now) == vb::encodeRecord(expected));
            EXPECT_FALSE(saveErr);
            EXPECT_FALSE(otherErr);
        }
}

// A write cut short by a full disk leaves part of its bytes: the put-back gives the record back
// as it was, the field the limit cut in the middle too.
TEST_F(WriteGuardTest, AWriteCutShortIsPutBackWholeWithTheFieldItCut)
{
    WriteGuard guard;
    ASSERT_TRUE(guard.keep(mag, 2));
    {
        // Record 2's description is cut after its 20th character.
        ambtest::FileSizeLimit limit(RecMovMag::length + 8 + 20);
        ASSERT_TRUE(limit.active());
        RecMovMag m = movement("a description written in full");
        m.data = "20240615";
        EXPECT_FALSE(mag.put(2, m));
    }
    EXPECT_EQ(err.file(), path("ambrelo.mag"));
    err.clear();
    // The new date and the first part of the new description are on file.
    ASSERT_EQ(vb::trim(mag.get(2).descrizione), "a description writte");
    EXPECT_EQ(guard.rollback(), "");
    EXPECT_TRUE(bytes("ambrelo.mag") == before);
}

// The other program's changes of a withholding record in the tests below.
using Change = std::function<void(RecFattura2&)>;

RecFattura2 withholdingRecord()
{
    RecFattura2 r;
    amb::records::azzeraest(r);
    r.ritenuta = {200, 100, 50, 0};
    return vb::decodeRecord<RecFattura2>(vb::encodeRecord(r));
}

// A save writes one record twice, each time as the file holds it under the record's lock (two
// instalments of one invoice paid in one recording), and another program writes the same
// record between the two writes, as the lock's turns let it. When the save fails, both its
// writes are put back, the first too, and what the other program wrote stays: a field the
// save never wrote, another instalment, or the instalment the save's first write had paid
// (which the save's second write, read under the lock, carried on). So whether each write
// hands the guard the record as it read it under the lock or leaves the guard to read it: a
// record kept as read for its first write is read again by the guard before a second write
// that hands it nothing.
TEST_F(WriteGuardTest, AFailedSaveKeepsWhatAnotherProgramWroteBetweenTwoOfItsWritesOfARecord)
{
    constexpr long n = 2;
    const struct
    {
        const char* way;
        // Each write's record handed to the guard as the writer read it under the lock
        // (else named by keep() inside the lock, the guard reading it).
        bool firstAsRead, secondAsRead;
    } ways[] = {
        {"kept inside the lock of each write", false, false},
        {"kept as read under the lock of each write", true, true},
        {"kept as read for the first write, the second through a plain update", true, false},
    };
    const struct
    {
        const char* what;
        Change theirs;
    } others[] = {
        {"another field", [](RecFattura2& r) { r.percorsopdf = "F2.pdf"; }},
        {"another instalment", [](RecFattura2& r) { r.versritenuta[2] = "10062024"; }},
        {"the instalment the save paid first",
         [](RecFattura2& r) { r.versritenuta[0] = "10062024"; }},
    };
    int round = 0;
    for (const auto& way : ways)
        for (const auto& other : others) {
            SCOPED_TRACE(std::string(way.way) + ", other program: " + other.what);
            const std::string file = path("twice" + std::to_string(++round) + ".f2r");
            vb::Err saveErr;
            vb::Archive<RecFattura2> f2r(saveErr);
            ASSERT_TRUE(f2r.open(file));
            const RecFattura2 start = withholdingRecord();
            for (long k = 1; k <= 3; ++k)
                ASSERT_TRUE(f2r.put(k, start));
            vb::Err otherErr;
            vb::Archive<RecFattura2> theirs(otherErr);
            ASSERT_TRUE(theirs.open(file));
            {
                WriteGuard guard;
                // The save pays instalment k under the record's lock, as the file holds it.
                const auto pay = [&](int k) {
                    if (k == 0 ? way.firstAsRead : way.secondAsRead) {
                        const vb::FileLock lock = vb::lockRecord(f2r, n);
                        std::string read;
                        if (!lock.locked() || f2r.file().read(n, read) != vb::ReadStatus::Found)
                            return false;
                        RecFattura2 r = vb::decodeRecord<RecFattura2>(read);
                        guard.keepRead(f2r, n, std::move(read), true);
                        r.versritenuta[static_cast<size_t>(k)] = "15062024";
                        return f2r.put(n, r);
                    }
                    return vb::updateRecord(f2r, n, [&](RecFattura2& r) {
                        if (!guard.keep(f2r, n))
                            return false;
                        r.versritenuta[static_cast<size_t>(k)] = "15062024";
                        return true;
                    });
                };
                ASSERT_TRUE(pay(0));
                ASSERT_TRUE(vb::updateRecord(theirs, n, [&](RecFattura2& r) {
                    other.theirs(r);
                    return true;
                }));
                ASSERT_TRUE(pay(1));
                EXPECT_EQ(guard.rollback(), "");
            }
            RecFattura2 expected = start;
            other.theirs(expected);
            expected = vb::decodeRecord<RecFattura2>(vb::encodeRecord(expected));
            const RecFattura2 now = f2r.get(n);
            EXPECT_EQ(now.versritenuta, expected.versritenuta);
            EXPECT_EQ(now.percorsopdf, expected.percorsopdf);
            EXPECT_TRUE(vb::encodeRecord(now) == vb::encodeRecord(expected));
            EXPECT_FALSE(saveErr);
            EXPECT_FALSE(otherErr);
        }
}

// Record 1 of a new file of R holding `start` in `total`: the save adds each of `ours` in a
// write of its own under the record's lock, another program adds `theirs` after the save's
// write `theirsAfter` (0 the first), then the save fails. The total as the put-back leaves it,
// in cents; the put-back says it put all back, and the record's other fields are as they were.
template <class R>
long long totalAfterPutBack(const std::string& file, double R::*total, double start,
                            const std::vector<double>& ours, double theirs,
                            std::size_t theirsAfter = 0)
{
    vb::Err err;
    vb::Archive<R> archive(err);
    vb::Archive<R> other(err);
    if (!archive.open(file) || !other.open(file))
        return -1;
    R record{};
    record.*total = start;
    EXPECT_TRUE(archive.put(1, record));
    const std::string before = vb::encodeRecord(record);
    {
        WriteGuard guard;
        for (std::size_t k = 0; k < ours.size(); ++k) {
            EXPECT_TRUE(vb::updateRecord(archive, 1, [&](R& r) {
                r.*total += ours[k];
                return guard.keep(archive, 1);
            }));
            if (k == theirsAfter) {
                EXPECT_TRUE(vb::updateRecord(other, 1, [&](R& r) {
                    r.*total += theirs;
                    return true;
                }));
            }
        }
        EXPECT_EQ(guard.rollback(), "");
    }
    R now = archive.get(1);
    const long long cents = ambtest::inCents(now.*total);
    now.*total = start;
    EXPECT_TRUE(vb::encodeRecord(now) == before);
    EXPECT_FALSE(err);
    return cents;
}

// A running total another program raises while a failed save had raised it too: sold quantity
// 10, the save writes 15, another desk sells 2 (17); after the put-back the total holds 12,
// the save's increment taken off and the other desk's kept. So for the committed quantity and
// an account's progressive debit, and for a save that raised the total twice, around the other
// desk's sale or before it: sold 10, the save writes 13 then 15, another desk sells 1 (16),
// and both the save's increments come off (11), the first as well as the last.
TEST_F(WriteGuardTest, APutBackTakesOffTheSavesOwnIncrementOfARunningTotalAndKeepsAnothers)
{
    const struct
    {
        const char* what;
        std::function<long long()> putBack;
        long long expected; // cents
    } cases[] = {
        {"stock sold",
         [&] { return totalAfterPutBack(path("sold.art"), &RecArticolo::qtavenduta, 10, {5}, 2); },
         1200},
        {"stock sold, raised twice around the other's sale",
         [&] {
             return totalAfterPutBack(path("twice.art"), &RecArticolo::qtavenduta, 10, {3, 2}, 2);
         },
         1200},
        {"stock sold, raised twice before the other's sale",
         [&] {
             return totalAfterPutBack(path("twice before.art"), &RecArticolo::qtavenduta, 10,
                                      {3, 2}, 1, 1);
         },
         1100},
        {"committed quantity",
         [&] {
             return totalAfterPutBack(path("committed.art"), &RecArticolo::impegnato, 4, {6}, 1);
         },
         500},
        {"account's progressive debit",
         [&] {
             return totalAfterPutBack(path("debit.con"), &RecConto::progdare, 1000.50, {250.25},
                                      99.10);
         },
         109960},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.putBack(), c.expected);
    }
}

// Another program holds the record's lock in the middle of its own change of the record (read,
// not yet written) when a failed save puts back: the put-back waits for that lock, so the other
// program's write, made from what it read, does not bring the save's value back, and the
// put-back then keeps the other program's field.
TEST_F(WriteGuardTest, APutBackWaitsForTheLockOfAnotherProgramsChangeOfTheRecord)
{
    constexpr long n = 2;
    const std::string file = path("locked.f2r");
    {
        vb::Err e;
        vb::Archive<RecFattura2> f2r(e);
        ASSERT_TRUE(f2r.open(file));
        for (long k = 1; k <= 3; ++k)
            ASSERT_TRUE(f2r.put(k, withholdingRecord()));
    }
    const std::string written = path("written");
    const std::string held = path("held");
    const std::string rolledBack = path("rolled back");
    const auto done = ambtest::inTwoProcesses([&](int process) {
        vb::Err e;
        vb::Archive<RecFattura2> f2r(e);
        if (!f2r.open(file))
            return false;
        if (process == 1) {
            WriteGuard guard;
            const bool paid = vb::updateRecord(f2r, n, [&](RecFattura2& r) {
                r.versritenuta[0] = "15062024";
                return guard.keep(f2r, n);
            });
            if (!paid || !ambtest::markStep(written) || !ambtest::waitForStep(held))
                return false;
            const std::string notRestored = guard.rollback();
            return ambtest::markStep(rolledBack) && notRestored.empty() && !e;
        }
        if (!ambtest::waitForStep(written))
            return false;
        const vb::FileLock lock = vb::lockRecord(f2r, n);
        RecFattura2 r;
        if (!lock.locked() || f2r.read(n, r) != vb::ReadStatus::Found ||
            r.versritenuta[0] != "15062024" || !ambtest::markStep(held))
            return false;
        // Until the put-back waits for this lock (or, without the lock, is over).
        bool awaited = false;
        for (int i = 0; i < 20000 && !awaited && !vb::fileExists(rolledBack); ++i) {
            awaited = vb::recordAwaited(f2r, n);
            if (!awaited)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        r.percorsopdf = "F2.pdf";
        return f2r.put(n, r) && awaited;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second) << "the put-back did not wait for the record's lock";
    vb::Err e;
    vb::Archive<RecFattura2> f2r(e);
    ASSERT_TRUE(f2r.open(file));
    RecFattura2 expected = withholdingRecord();
    expected.percorsopdf = "F2.pdf";
    expected = vb::decodeRecord<RecFattura2>(vb::encodeRecord(expected));
    EXPECT_EQ(f2r.get(n).versritenuta, expected.versritenuta);
    EXPECT_TRUE(vb::encodeRecord(f2r.get(n)) == vb::encodeRecord(expected));
}

} // namespace
