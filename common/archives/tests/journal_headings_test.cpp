// The journal book's heading lines: three lines as typed, read back as stored.

#include "common/archives/journal_headings.h"

#include "platform/testing/fixture.h"
#include "platform/vb/optional_file.h"

#include <gtest/gtest.h>

namespace {

using namespace amb::archives;

class JournalHeadings : public ambtest::InstallationTest
{
};

// Commas and quotes stay as typed, empty lines are written, the file is three CR LF lines.
TEST_F(JournalHeadings, ThreeLinesAreStoredAsTypedAndReadBack)
{
    vb::Err err;
    const std::string path = companyFile("ambrelo.itg");
    ASSERT_TRUE(scriviintestazionigiornale(err, path, {"ROSSI, \"SRL\"", "", " VIA ROMA 1 "}));
    EXPECT_EQ(readBytes(path), "ROSSI, \"SRL\"\r\n\r\n VIA ROMA 1 \r\n");
    const auto back = leggiintestazionigiornale(err, path);
    EXPECT_FALSE(err);
    EXPECT_EQ(back, (std::vector<std::string>{"ROSSI, \"SRL\"", "", " VIA ROMA 1 "}));
    ASSERT_TRUE(scriviintestazionigiornale(err, path, {"", "", ""}));
    EXPECT_EQ(readBytes(path), "\r\n\r\n\r\n");
}

// A file of two lines gives two; a missing file is told apart from an unreadable one.
TEST_F(JournalHeadings, AShortFileGivesItsLinesAndAMissingOneIsMissing)
{
    vb::Err err;
    const std::string path = companyFile("ambrelo.itg");
    writeText(path, {"PRIMA", "SECONDA"});
    EXPECT_EQ(leggiintestazionigiornale(err, path).size(), 2u);
    EXPECT_FALSE(err);
    EXPECT_TRUE(leggiintestazionigiornale(err, companyFile("ambrelo.nul")).empty());
    EXPECT_EQ(err.code(), vb::ErrorCode::FileNotFound);
    vb::clearIfMissing(err);
    EXPECT_FALSE(err);
}

} // namespace
