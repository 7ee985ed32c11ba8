/*
 * Checks the small text file of numbered switches, read into a snapshot of trimmed lines and
 * written back one line at a time. Lines count from 1 for value and writeLine but from 0 in the
 * array. A missing file, a missing line, a text that is no number and a line outside 1 .. 3 read
 * as 0, while a file that exists but cannot be read sets Err.
 */
#include "common/archives/existence_switches.h"

#include "common/archives/tests/company_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using amb::archives::ExistenceSwitches;
using amb::archives::testing::CompanyFolder;

using Switches = CompanyFolder;

TEST_F(Switches, LinesAreReadTrimmedAndMissingOnesAreZero)
{
    putBytes("ambrelo.chm", " 1 \r\nx\r\n");
    vb::Err err;
    const auto s = ExistenceSwitches::read(path("ambrelo.chm"), err);
    EXPECT_FALSE(err);
    EXPECT_EQ(s.lines[0], "1");
    EXPECT_EQ(s.value(1), 1);
    EXPECT_EQ(s.value(2), 0); // not a number
    EXPECT_EQ(s.value(3), 0); // missing line
    EXPECT_EQ(s.value(0), 0);
    EXPECT_EQ(s.value(4), 0);
    const auto none = ExistenceSwitches::read(path("missing.chm"), err);
    EXPECT_FALSE(err) << "a missing file is every switch off, no failure";
    EXPECT_EQ(none.value(1), 0);
    EXPECT_EQ(none.lines[0], "");
}

TEST_F(Switches, AFileThatCannotBeReadIsAFailureNotThreeEmptyLines)
{
    // A folder under the file's name exists but cannot be read as a file.
    std::filesystem::create_directory(path("ambrelo.chm"));
    vb::Err err;
    const auto s = ExistenceSwitches::read(path("ambrelo.chm"), err);
    ASSERT_TRUE(err);
    EXPECT_EQ(err.file(), path("ambrelo.chm"));
    EXPECT_EQ(s.value(1), 0);
}

TEST_F(Switches, WritingOneLineKeepsTheOthersAsRead)
{
    putBytes("ambrelo.chm", "0\r\n 1\r\n");
    vb::Err err;
    const auto s = ExistenceSwitches::read(path("ambrelo.chm"), err);
    ASSERT_FALSE(err);
    ASSERT_TRUE(s.writeLine(path("ambrelo.chm"), 1, 1));
    EXPECT_EQ(lines("ambrelo.chm"), (std::vector<std::string>{"1", "1", ""}));
    ASSERT_TRUE(s.writeLine(path("ambrelo.chm"), 2, 0));
    EXPECT_EQ(lines("ambrelo.chm"), (std::vector<std::string>{"0", "0", ""}));
    EXPECT_FALSE(s.writeLine(path("ambrelo.chm"), 4, 1));
    // A file that cannot be written is said.
    EXPECT_FALSE(s.writeLine(path("no-such-folder/ambrelo.chm"), 1, 1));
}

} // namespace
