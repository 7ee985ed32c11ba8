/*
 * Runs the category table against a real file in the test company folder: lines are put there with
 * the fixture's helpers, read into a table, changed, written back and compared. The tests share
 * only the path, so each sets up its own file. They fix that a table holds 500 lines, a short or
 * missing file being filled out with blanks, and that a folder in the file's place fails both
 * ways.
 */
#include "common/archives/category_table.h"

#include "platform/testing/fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using amb::archives::CategoryTable;

class CategoryFile : public ambtest::InstallationTest
{
protected:
    std::string path() const { return companyFile("ambrelo.tb2"); }
};

TEST_F(CategoryFile, KeepsAllFiveHundredLinesAsRead)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= 500; ++i)
        lines.push_back("Riga " + std::to_string(i));
    writeText(path(), lines);
    vb::Err err;
    CategoryTable t = CategoryTable::read(err, path());
    EXPECT_FALSE(err);
    EXPECT_EQ(t.lines[0], "Riga 1");
    EXPECT_EQ(t.lines[499], "Riga 500");
    t.lines[0] = "Bulloni";
    ASSERT_TRUE(t.write(err, path()));
    lines[0] = "Bulloni";
    std::string expected;
    for (const std::string& l : lines)
        expected += l + "\r\n";
    // The comparison is on bytes so that the CR LF after each line, the last included, is checked
    // too.
    EXPECT_EQ(readBytes(path()), expected);
}

TEST_F(CategoryFile, AShortOrMissingFileReadsBlankLines)
{
    vb::Err err;
    CategoryTable missing = CategoryTable::read(err, path());
    EXPECT_FALSE(err) << "a missing file is an empty table";
    EXPECT_FALSE(missing.unreadable);
    EXPECT_EQ(missing.lines[0], "");
    writeText(path(), std::vector<std::string>(200, "X"));
    // Indexes 199 and 200 are the two sides of the end of the 200-line file.
    CategoryTable shortFile = CategoryTable::read(err, path());
    EXPECT_EQ(shortFile.lines[199], "X");
    EXPECT_EQ(shortFile.lines[200], "");
    ASSERT_TRUE(shortFile.write(err, path()));
    EXPECT_EQ(readText(path()).size(), 500u) << "written whole";
}

TEST_F(CategoryFile, AFolderInItsPlaceIsUnreadableAndCannotBeWritten)
{
    std::filesystem::create_directories(path());
    vb::Err err;
    CategoryTable t = CategoryTable::read(err, path());
    EXPECT_TRUE(err);
    EXPECT_TRUE(t.unreadable);
    vb::Err writeErr;
    EXPECT_FALSE(t.write(writeErr, path()));
    EXPECT_TRUE(writeErr);
}

} // namespace
