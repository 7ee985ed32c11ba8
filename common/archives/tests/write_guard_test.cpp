#include "common/archives/write_guard.h"

#include "common/archives/block_rewrite.h"
#include "common/archives/tests/company_folder.h"
#include "common/records/invoice.h"
#include "common/records/movement.h"
#include "platform/testing/file_size_limit.h"
#include "platform/vb/files.h"
#include "platform/vb/record_save.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using amb::archives::WriteGuard;
using amb::archives::testing::CompanyFolder;
using amb::records::RecFattura2;
using amb::records::RecMovMag;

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
        ASSERT_TRUE(guard.writeFile(
            path("b7"), [&] { return vb::writeFile(fileErr, path("b7"), "changed\r\n"); }));
        ASSERT_TRUE(guard.writeFile(path("b8"),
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

// Files the save wrote that another program wrote again since stay as that program left them:
// an existing file rewritten, and a file the save made; the save's own file is put back.
TEST_F(WriteGuardTest, AFileAnotherProgramWroteSinceTheSaveIsLeftAsItIs)
{
    putBytes("b9", "rows of b9\r\n");
    vb::Err fileErr;
    {
        WriteGuard guard;
        writeAll(guard);
        ASSERT_TRUE(guard.writeFile(
            path("b9"), [&] { return vb::writeFile(fileErr, path("b9"), "changed b9\r\n"); }));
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

} // namespace
