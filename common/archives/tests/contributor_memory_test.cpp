// The F24 contributor memory: made empty with 12 lines, read with a missing 13th line empty,
// written whole with 13 lines; a missing file is told apart from an unreadable one.

#include "common/archives/contributor_memory.h"

#include "common/archives/tests/company_folder.h"
#include "platform/vb/files.h"

#include <gtest/gtest.h>

namespace {

using namespace amb::archives;

class ContributorMemory : public amb::archives::testing::CompanyFolder
{
protected:
    std::string chk() const { return fileContribuente(install(), 0); }
};

TEST_F(ContributorMemory, AMissingMemoryIsMadeWithTwelveEmptyLinesAndReadsAllEmpty)
{
    vb::Err err;
    ASSERT_TRUE(predisponiContribuente(err, install(), 0));
    EXPECT_EQ(readBytes(chk()), "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    ContributorLines lines;
    lines[3] = "stale";
    ASSERT_TRUE(leggiContribuente(err, chk(), lines));
    EXPECT_EQ(lines, ContributorLines{});
}

TEST_F(ContributorMemory, AnExistingMemoryIsLeftAsItIs)
{
    vb::Err err;
    ASSERT_TRUE(vb::makeFolders(err, cartellaF24(install(), 0)));
    writeBytes(chk(), "RSSMRA80A01H501U\r\n");
    ASSERT_TRUE(predisponiContribuente(err, install(), 0));
    EXPECT_EQ(readBytes(chk()), "RSSMRA80A01H501U\r\n");
}

TEST_F(ContributorMemory, ThirteenLinesAreWrittenWholeAndReadBackInBoxOrder)
{
    vb::Err err;
    ASSERT_TRUE(predisponiContribuente(err, install(), 0));
    ContributorLines lines = {"RSSMRA80A01H501U", "X", "ROSSI", "MARIO", "01011980", "M", "ROMA",
                              "RM", "MILANO", "MI", "VIA ROMA 1", "", "AB"};
    ASSERT_TRUE(scriviContribuente(err, chk(), lines));
    EXPECT_EQ(readBytes(chk()), "RSSMRA80A01H501U\r\nX\r\nROSSI\r\nMARIO\r\n01011980\r\nM\r\n"
                                "ROMA\r\nRM\r\nMILANO\r\nMI\r\nVIA ROMA 1\r\n\r\nAB\r\n");
    ContributorLines back;
    ASSERT_TRUE(leggiContribuente(err, chk(), back));
    EXPECT_EQ(back, lines);

    // The boxes land in their record fields: sex before the birth date, street before the
    // municipality.
    amb::records::RecF24 r;
    for (int k = 0; k < righeContribuente; ++k)
        campoContribuente(r, k) = back[static_cast<size_t>(k)];
    EXPECT_EQ(r.sesso, "M");
    EXPECT_EQ(r.datanascita, "01011980");
    EXPECT_EQ(r.indirizzo, "VIA ROMA 1");
    EXPECT_EQ(r.comune, "MILANO");
    EXPECT_EQ(r.codiceidentificativo, "AB");
}

TEST_F(ContributorMemory, AMissingFileIsNotAnUnreadableOne)
{
    vb::Err err;
    ContributorLines lines;
    EXPECT_FALSE(leggiContribuente(err, chk(), lines));
    EXPECT_EQ(err.code(), vb::ErrorCode::FileNotFound);
    err.dismiss("looked at");

    // A folder where the file should be cannot be read, and is not taken for a missing file.
    ASSERT_TRUE(vb::makeFolders(err, chk()));
    EXPECT_FALSE(leggiContribuente(err, chk(), lines));
    EXPECT_TRUE(err);
    EXPECT_NE(err.code(), vb::ErrorCode::FileNotFound);
    err.dismiss("looked at");
    // Nor can the memory be made there.
    EXPECT_FALSE(scriviContribuente(err, chk(), lines));
    err.dismiss("looked at");
}

} // namespace
