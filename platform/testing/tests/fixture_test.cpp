/*
 * Checks the temporary installation other tests run in: the folders it makes, the exact bytes of
 * its companies list, and the text helpers' encoding and line ends.
 */
#include "platform/testing/fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using FixtureTest = ambtest::InstallationTest;

TEST_F(FixtureTest, MakesProgramFolderCompaniesListAndCompanyFolder)
{
    EXPECT_EQ(install().programFolder(), root() + "/ambwin/ambwin");
    EXPECT_TRUE(exists(install().companyFolder(0)));
    const std::string azi = readBytes(programFile("ambrelo.azi"));
    // The name fills 200 bytes, here 16 of text and 184 spaces, and the year follows it.
    const std::string first = std::string("AZIENDA DI PROVA") + std::string(184, ' ') + "2024\r\n";
    ASSERT_EQ(azi.substr(0, first.size()), first);
    // The other 999 companies are a line of three bytes each, an asterisk with CR and LF, which
    // makes 1000 lines in all.
    EXPECT_EQ(azi.size(), first.size() + 999u * 3u);
    EXPECT_EQ(azi.substr(azi.size() - 3), "*\r\n");
    EXPECT_EQ(readText(programFile("ambrelo.azi")).size(), 1000u);
}

TEST_F(FixtureTest, TextHelpersUseWindows1252AndCrLf)
{
    writeText(companyFile("ambrelo.int"), {"Società Cooperativa", "Forlì"});
    EXPECT_EQ(readBytes(companyFile("ambrelo.int")), "Societ\xE0 Cooperativa\r\nForl\xEC\r\n");
    EXPECT_EQ(readText(companyFile("ambrelo.int")),
              (std::vector<std::string>{"Società Cooperativa", "Forlì"}));
    writeBytes(companyFile("ambrelo.tot", 5), std::string(600, '\0'));
    EXPECT_EQ(readBytes(root() + "/ambwin/ambwin/ambaz0.005/ambrelo.tot").size(), 600u);
}

TEST(TestInstallation, AddedCompanyIsListedWithItsPaddedNameAndRootIsRemoved)
{
    std::string root;
    {
        ambtest::TestInstallation t;
        root = t.root();
        t.addCompany(12, "Caffè Rossi", 2025);
        const std::vector<std::string> lines = t.readText(t.programFile("ambrelo.azi"));
        ASSERT_EQ(lines.size(), 1000u);
        // The accented letter is one byte in the file though two in this source, so the name
        // counts 11 and takes 189 spaces to reach 200.
        EXPECT_EQ(lines[12], "Caffè Rossi" + std::string(189, ' ') + "2025");
        EXPECT_EQ(lines[11], "*");
        EXPECT_TRUE(t.exists(t.install().companyFolder(12)));
    }
    EXPECT_FALSE(std::filesystem::exists(root));
}

} // namespace
