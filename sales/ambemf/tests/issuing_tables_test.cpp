// The PDF settings loaded when the composition window loads: the PDF folder and background of
// issued invoices.

#include "platform/vb/textfile.h"
#include "sales/ambemf/tests/ambemf_fixture.h"

#include <cstdio>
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

} // namespace
