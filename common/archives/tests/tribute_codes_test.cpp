/*
 * Checks that the ten tribute code lines survive a write and a read unchanged, and that reading
 * tells an absent file from an unreadable one. The first gives empty entries without an error; the
 * second gives no result and sets the error.
 */
#include "common/archives/tribute_codes.h"

#include "common/archives/tests/company_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using amb::archives::TributeCodes;
using TributeFile = amb::archives::testing::CompanyFolder;

TEST_F(TributeFile, TenLinesAsTypedEachEndedByCrLf)
{
    TributeCodes t;
    t.righe[0] = "1040 Lavoro autonomo";
    t.righe[2] = " 1038 Provvigioni ";
    vb::Err err;
    ASSERT_TRUE(t.write(err, path("ambrelo.trb")));
    // Outer spaces are kept, and unused entries still take a line, so each code stays at its
    // index.
    EXPECT_EQ(bytes("ambrelo.trb"),
              "1040 Lavoro autonomo\r\n\r\n 1038 Provvigioni \r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    const auto back = TributeCodes::read(err, path("ambrelo.trb"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->righe, t.righe);
}

TEST_F(TributeFile, MissingOrShortFilesGiveEmptyEntriesAnUnreadableOneIsAFailure)
{
    vb::Err err;
    const auto missing = TributeCodes::read(err, path("ambrelo.trb"));
    ASSERT_TRUE(missing);
    EXPECT_FALSE(err);
    EXPECT_EQ(missing->righe, TributeCodes{}.righe);

    putBytes("ambrelo.trb", "1040 Lavoro autonomo\r\n1038 Provvigioni\r\n");
    const auto shortFile = TributeCodes::read(err, path("ambrelo.trb"));
    ASSERT_TRUE(shortFile);
    EXPECT_EQ(shortFile->righe[1], "1038 Provvigioni");
    EXPECT_EQ(shortFile->righe[2], "") << "not the last line repeated";

    // A folder under the file's name exists but cannot be read as a file, which separates this
    // case from the missing one.
    std::filesystem::remove(path("ambrelo.trb"));
    std::filesystem::create_directories(path("ambrelo.trb"));
    EXPECT_FALSE(TributeCodes::read(err, path("ambrelo.trb")));
    EXPECT_TRUE(err);
}

} // namespace
