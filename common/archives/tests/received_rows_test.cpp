// The received-invoice rows file against lines laid out by hand: the writer must give them byte
// for byte, with the decimal comma whatever the process locale; the reader must take quantity
// and price with a comma or a point, and texts trimmed and cut to their widths.

#include "common/archives/received_rows.h"
#include "common/archives/tests/company_folder.h"
#include "platform/vb/files.h"

#include <gtest/gtest.h>

#include <locale>
#include <string>
#include <vector>

namespace {

using namespace amb::archives;

class ReceivedRows : public amb::archives::testing::CompanyFolder
{
};

const std::string blank15(15, ' ');
const std::string blank60(60, ' ');

// The ten lines of an empty row.
std::vector<std::string> emptyBlock()
{
    return {" 0 ", blank15, blank15, blank60, "  ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 "};
}

std::vector<RigaFtr> twoRows()
{
    std::vector<RigaFtr> rows(2);
    rows[0] = {12, "RIF7", "8001234567890", "Vite M6 perché", "pz", 10, 5, 1, 2.5, 0.5};
    rows[1] = {0, "", "", "Trasporto", "", 0, 0, 13, 0, -3.25};
    return rows;
}

// The file of twoRows() as laid out by hand.
const std::string twoRowsFile = std::string(AMB_ARCHIVES_TEST_DATA) + "/ftr1234_two_rows";

// Its lines, without their CR LF.
std::vector<std::string> twoRowsLines()
{
    vb::Err err;
    const std::string all = vb::readFile(err, twoRowsFile);
    EXPECT_FALSE(err) << twoRowsFile;
    std::vector<std::string> out;
    for (size_t from = 0, at; (at = all.find("\r\n", from)) != std::string::npos; from = at + 2)
        out.push_back(all.substr(from, at - from));
    return out;
}

// A C++ global locale whose decimal separator is a point and one whose separator is a comma:
// the file is the same under both.
class PointDecimals : public std::numpunct<char>
{
protected:
    char do_decimal_point() const override { return '.'; }
};
class CommaDecimals : public std::numpunct<char>
{
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(ReceivedRows, WritesTwoThousandLinesWithTheDecimalCommaUnderAnyLocale)
{
    for (std::numpunct<char>* punct :
         std::initializer_list<std::numpunct<char>*>{new PointDecimals, new CommaDecimals}) {
        const std::locale before = std::locale::global(std::locale(std::locale::classic(), punct));
        vb::Err err;
        const bool written = writeReceivedRows(err, path("1234.ftr"), twoRows());
        std::locale::global(before);
        ASSERT_TRUE(written) << err.description();
        // 2,000 lines, every one ended by CR LF, in single-byte characters.
        const std::string expected = readBytes(twoRowsFile);
        ASSERT_EQ(expected.size(), 26009u);
        EXPECT_EQ(bytes("1234.ftr"), expected);
    }
}

TEST_F(ReceivedRows, NoRowsWriteTwoHundredEmptyBlocks)
{
    vb::Err err;
    ASSERT_TRUE(writeReceivedRows(err, path("1.ftr"), {}));
    const std::vector<std::string> got = lines("1.ftr");
    ASSERT_EQ(got.size(), 2000u);
    for (size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i], emptyBlock()[i % 10]) << "line " << i + 1;
}

TEST_F(ReceivedRows, ReadsBackWhatWasWritten)
{
    vb::Err err;
    ASSERT_TRUE(writeReceivedRows(err, path("1234.ftr"), twoRows()));
    const std::vector<RigaFtr> back = readReceivedRows(err, path("1234.ftr"));
    ASSERT_FALSE(err) << err.description();
    ASSERT_EQ(back.size(), 200u);
    const RigaFtr& a = back[0];
    EXPECT_EQ(a.numart, 12);
    EXPECT_EQ(a.riferimento, "RIF7");
    EXPECT_EQ(a.codice, "8001234567890");
    EXPECT_EQ(a.descrizione, "Vite M6 perché");
    EXPECT_EQ(a.um, "pz");
    EXPECT_EQ(a.sconto1, 10);
    EXPECT_EQ(a.sconto2, 5);
    EXPECT_EQ(a.iva, 1);
    EXPECT_EQ(a.quantita, 2.5);
    EXPECT_EQ(a.prezzo, 0.5);
    EXPECT_EQ(back[1].iva, 13);
    EXPECT_EQ(back[1].prezzo, -3.25);
    EXPECT_EQ(back[199].descrizione, "");
    EXPECT_EQ(back[199].prezzo, 0);
}

TEST_F(ReceivedRows, ReadsNumbersWrittenWithAPointOrAGroupedCommaAndCutsLongTexts)
{
    std::vector<std::string> file = twoRowsLines();
    struct Case
    {
        size_t line; // 1-based
        std::string text;
    };
    const Case cases[] = {
        {9, "2.5"},        // a point as separator
        {10, " 1.234,5 "}, // thousands points and the comma
        {4, "  " + std::string(70, 'X') + "  "},
        {1, " 12.6 "}, // the article number rounds
        {8, "99999"},  // out of the integer range: 0
    };
    for (const Case& c : cases)
        file[c.line - 1] = c.text;
    std::string all;
    for (const std::string& l : file)
        all += l + "\r\n";
    putBytes("5.ftr", all);
    vb::Err err;
    const std::vector<RigaFtr> back = readReceivedRows(err, path("5.ftr"));
    ASSERT_EQ(back.size(), 200u);
    EXPECT_EQ(back[0].quantita, 2.5);
    EXPECT_EQ(back[0].prezzo, 1234.5);
    EXPECT_EQ(back[0].descrizione, std::string(60, 'X'));
    EXPECT_EQ(back[0].numart, 13);
    EXPECT_EQ(back[0].iva, 0);
}

TEST_F(ReceivedRows, AMissingFileGivesNoRowsAndAShortFileTheRowsItReaches)
{
    vb::Err err;
    EXPECT_TRUE(readReceivedRows(err, path("9.ftr")).empty());
    EXPECT_TRUE(err);

    std::string shortFile;
    const std::vector<std::string> file = twoRowsLines();
    for (size_t i = 0; i < 13; ++i)
        shortFile += file[i] + "\r\n";
    putBytes("9.ftr", shortFile);
    vb::Err again;
    const std::vector<RigaFtr> back = readReceivedRows(again, path("9.ftr"));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].quantita, 2.5);
    EXPECT_EQ(back[1].codice, "");
    EXPECT_EQ(back[1].prezzo, 0);
}

TEST_F(ReceivedRows, AFailedWriteNamesTheFile)
{
    vb::Err err;
    const std::string where = path("missing-folder") + "/1.ftr";
    EXPECT_FALSE(writeReceivedRows(err, where, twoRows()));
    EXPECT_TRUE(err);
    EXPECT_NE(err.file().find("1.ftr"), std::string::npos);
    EXPECT_FALSE(exists(where));
}

TEST(ReceivedRowsName, IsTheLinkAsAWholeNumber)
{
    const std::pair<float, const char*> cases[] = {{1234.0f, "1234.ftr"},
                                                   {1.0f, "1.ftr"},
                                                   {16777216.0f, "16777216.ftr"},
                                                   {99999.0f, "99999.ftr"}};
    for (const auto& [link, name] : cases)
        EXPECT_EQ(receivedRowsFile(link), name);
}

} // namespace
