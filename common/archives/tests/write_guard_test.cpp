#include "common/archives/write_guard.h"

#include "common/archives/tests/company_folder.h"
#include "common/records/movement.h"
#include "platform/testing/file_size_limit.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using amb::archives::WriteGuard;
using amb::archives::testing::CompanyFolder;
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
        ASSERT_TRUE(guard.keepFile(path("b7")));
        ASSERT_TRUE(vb::writeFile(fileErr, path("b7"), "changed\r\n"));
        ASSERT_TRUE(guard.keepFile(path("b8")));
        ASSERT_TRUE(vb::writeFile(fileErr, path("b8"), "new\r\n"));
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

} // namespace
