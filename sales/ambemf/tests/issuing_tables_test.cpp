// The tables loaded when the composition window loads: the PDF folder and background of issued
// invoices, and the sales flags of the VAT-register settings.

#include "platform/vb/textfile.h"
#include "sales/ambemf/tests/ambemf_fixture.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class IssuingTables : public IssueProgram
{
protected:
    void putLines(const std::string& file, const std::vector<std::string>& lines)
    {
        vb::Err err;
        ASSERT_TRUE(vb::writeTextFile(err, companyFile(file), lines));
    }
    void load()
    {
        putCustomer(1, "ROSSI SRL");
        startProgram();
        startDocument();
    }
};

TEST_F(IssuingTables, ThePdfFolderOfIssuedInvoicesIsTrimmedAndCDriveWhenEmpty)
{
    std::vector<std::string> pdf(84, "");
    pdf[6] = "  D:\\pdf  ";
    pdf[7] = "\\sfondi\\carta.pdf";
    putLines("ambrelo.pdf", pdf);
    load();
    EXPECT_EQ(program->settings().config[7], "D:\\pdf");
    EXPECT_EQ(program->impostazionipdf.element(1, 3), "\\sfondi\\carta.pdf");
    program.reset();

    pdf[6] = "   ";
    putLines("ambrelo.pdf", pdf);
    load();
    EXPECT_EQ(program->settings().config[7], "C:");
    program.reset();

    std::remove(companyFile("ambrelo.pdf").c_str());
    load();
    EXPECT_EQ(program->settings().config[7], "C:");
}

TEST_F(IssuingTables, TheSalesFlagsOfTheTwelvePositionsComeFromTheRegisterSettings)
{
    // Position n holds lines 4n - 3 to 4n: amounts without VAT shown on sales and purchases,
    // exemption class of sales and purchases. The issuing takes the first and the third.
    std::vector<std::string> ilx(96, "0");
    ilx[0] = "1";   // position 1, sales without VAT shown
    ilx[1] = "7";   // position 1, purchases: not taken
    ilx[2] = "2";   // position 1, sales exemption class
    ilx[44] = " 1"; // position 12
    ilx[46] = "1";
    ilx[48] = "9"; // position 13: past the twelve
    putLines("ambrelo.ilx", ilx);
    load();
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(program->flagilx1[1], "1");
    EXPECT_EQ(program->flagilx2[1], "2");
    EXPECT_EQ(program->flagilx1[2], "0");
    EXPECT_EQ(program->flagilx1[12], " 1");
    EXPECT_EQ(program->flagilx2[12], "1");
    EXPECT_EQ(program->flagilx1[13], "");
    program.reset();

    // No file: every flag empty, nothing said.
    std::remove(companyFile("ambrelo.ilx").c_str());
    load();
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(program->flagilx1[1], "");
    EXPECT_EQ(program->flagilx2[12], "");
    program.reset();

    // A file that cannot be read is said naming it; its flags stay empty.
    std::filesystem::create_directory(companyFile("ambrelo.ilx"));
    load();
    ASSERT_FALSE(host.messages().empty());
    EXPECT_NE(host.messages().front().text.find("ambrelo.ilx"), std::string::npos)
        << host.messages().front().text;
    EXPECT_EQ(program->flagilx1[1], "");
}

} // namespace
