// The yearly takings files: the names only a four-digit year gives, the making of a missing
// year that never replaces a file, and the days read and written.

#include "common/archives/takings_file.h"

#include "platform/testing/failing_reads.h"
#include "platform/testing/fixture.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/files.h"

#include <string>

namespace {

using amb::archives::TakingsKind;

class TakingsFiles : public ambtest::InstallationTest
{
};

TEST(TakingsFileName, OnlyAFourDigitYearNamesAFile)
{
    EXPECT_EQ(amb::archives::takingsFileName("2024", TakingsKind::ConIva), "amb2024.cor");
    EXPECT_EQ(amb::archives::takingsFileName(" 2024 ", TakingsKind::SenzaIva), "amb2024.crr");
    for (const char* text : {"", "24", "20245", "20a4", "-202", "2 24", "../x"})
        EXPECT_EQ(amb::archives::takingsFileName(text, TakingsKind::ConIva), std::nullopt) << text;
}

TEST(TakingsDayRecord, EveryMonthOwnsThirtyOneRecordsAndOnlyRealDaysHaveOne)
{
    struct Case
    {
        int year, month, day;
        std::optional<int> record;
    } cases[] = {
        {2024, 5, 15, 139},          {2024, 1, 1, 1},
        {2024, 12, 31, 372},         {2024, 2, 29, 60},
        {2023, 2, 29, std::nullopt}, {2024, 2, 30, std::nullopt},
        {2024, 4, 31, std::nullopt}, {2024, 13, 1, std::nullopt},
        {2024, 5, 0, std::nullopt},  {24, 5, 15, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(amb::archives::takingsDayRecord(c.year, c.month, c.day), c.record)
            << c.day << "/" << c.month << "/" << c.year;
}

TEST_F(TakingsFiles, AMissingYearIsMadeAs372EmptyRecordsAndAnExistingOneIsKept)
{
    writeBytes(companyFile("amb2024.crr"), "kept");
    vb::Err err;
    ASSERT_TRUE(amb::archives::ensureTakingsYear(err, install(), 0, 2024));
    const std::string cor = readBytes(companyFile("amb2024.cor"));
    ASSERT_EQ(cor.size(), 38688u);
    std::string record(64, '\0');
    record += std::string(40, ' ');
    EXPECT_EQ(cor.substr(0, 104), record);
    EXPECT_EQ(cor.substr(38688 - 104), record);
    EXPECT_EQ(readBytes(companyFile("amb2024.crr")), "kept");
}

TEST_F(TakingsFiles, AYearThatCannotBeMadeIsSaidNamingTheFile)
{
    vb::Err err;
    EXPECT_FALSE(amb::archives::ensureTakingsYear(err, root() + "/nessuna/cartella", 2024));
    EXPECT_NE(err.file().find("amb2024.cor"), std::string::npos) << err.file();
}

TEST_F(TakingsFiles, ADayIsWrittenAtItsRecordAndReadBack)
{
    vb::Err err;
    ASSERT_TRUE(amb::archives::ensureTakingsYear(err, install(), 0, 2024));
    amb::archives::TakingsFile f(err);
    ASSERT_TRUE(f.open(companyFile("amb2024.cor")));
    amb::records::RecCorrispettivo d;
    d.importo[0] = 122;
    d.annotazioni = "MERCATO";
    ASSERT_TRUE(f.putDay(3, 31, d));
    EXPECT_EQ(f.day(3, 31).importo[0], 122);
    EXPECT_EQ(f.day(4, 1).importo[0], 0);
    f.close();
    EXPECT_EQ(readBytes(companyFile("amb2024.cor")).substr((2 * 31 + 31 - 1) * 104 + 64, 7),
              "MERCATO");
}

// Months read in one run give each day as a read of the day gives it, also in a file cut short
// inside a day; a run that cannot be read records nothing, for the days to be read one by one.
TEST_F(TakingsFiles, TheDaysOfARunAreTheDaysReadOneByOneAndAFailedRunRecordsNothing)
{
    vb::Err err;
    ASSERT_TRUE(amb::archives::ensureTakingsYear(err, install(), 0, 2024));
    const std::string path = companyFile("amb2024.cor");
    {
        amb::archives::TakingsFile f(err);
        ASSERT_TRUE(f.open(path));
        for (int d = 1; d <= 31; ++d) {
            amb::records::RecCorrispettivo r;
            for (size_t k = 0; k < 8; ++k)
                r.importo[k] = d * 10.0 + static_cast<double>(k);
            r.annotazioni = "GIORNO " + std::to_string(d);
            ASSERT_TRUE(f.putDay(2, d, r));
        }
    }
    // The file ends 20 bytes into 5 February: two amounts and a half of that day are there.
    writeBytes(path, readBytes(path).substr(0, (31 + 4) * 104 + 20));
    amb::archives::TakingsFile f(err);
    ASSERT_TRUE(f.open(path, vb::Access::Read));
    std::string run;
    ASSERT_TRUE(f.tryReadMonths(2, 3, run));
    for (int m = 2; m <= 3; ++m)
        for (int d = 1; d <= 31; ++d) {
            const amb::records::RecCorrispettivo one = f.day(m, d);
            const amb::records::RecCorrispettivo fromRun =
                amb::archives::TakingsFile::dayIn(run, (m - 2) * 31 + d - 1);
            EXPECT_EQ(fromRun.importo, one.importo) << d << "/" << m;
            EXPECT_EQ(fromRun.annotazioni, one.annotazioni) << d << "/" << m;
        }
    EXPECT_EQ(amb::archives::TakingsFile::dayIn(run, 4).importo[1], 51);
    ambtest::failReads(f.archive().file());
    EXPECT_FALSE(f.tryReadMonths(1, 12, run));
    EXPECT_FALSE(err);
}

TEST_F(TakingsFiles, TwoProgramsMakingOneYearAtOnceLeaveOneFileWithTheDayWrittenMeanwhile)
{
    const std::string path = companyFile("amb2025.cor");
    amb::records::RecCorrispettivo d;
    d.importo[0] = 50;
    // Both start together on a missing year: the first makes it and writes 15 May at once,
    // the second makes it too; whichever file stands, the day must be in it.
    const auto done = ambtest::inTwoProcesses([&](int process) {
        vb::Err err;
        if (!amb::archives::ensureTakingsYear(err, install(), 0, 2025))
            return false;
        if (process == 1) {
            amb::archives::TakingsFile f(err);
            return f.open(path) && f.putDay(5, 15, d);
        }
        for (int round = 0; round < 50; ++round)
            if (!amb::archives::ensureTakingsYear(err, install(), 0, 2025))
                return false;
        return true;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    EXPECT_EQ(readBytes(path).size(), 38688u);
    vb::Err err;
    amb::archives::TakingsFile f(err);
    ASSERT_TRUE(f.open(path));
    EXPECT_EQ(f.day(5, 15).importo[0], 50);
    vb::Err listed;
    const auto names = vb::listFolder(listed, install().companyFolder(0), "*2025*");
    EXPECT_EQ(names, (std::vector<std::string>{"amb2025.cor", "amb2025.crr"}));
}

} // namespace
