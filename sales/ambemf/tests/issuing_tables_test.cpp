// The tables loaded when the composition window loads: the invoice layout (the company's when
// whole, else the defaults) and the PDF folder and background of issued invoices.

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
    std::vector<std::string> layoutLines(size_t count)
    {
        std::vector<std::string> lines;
        for (size_t i = 0; i < count; ++i)
            lines.push_back(std::to_string(i + 1));
        return lines;
    }
    void load()
    {
        putCustomer(1, "ROSSI SRL");
        startProgram();
        startDocument();
    }
};

TEST_F(IssuingTables, AWholeLayoutIsTakenAsItIs)
{
    putLines("ambrelo.lyf", layoutLines(600));
    load();
    EXPECT_EQ(program->layoutfattura.record(1)[0], "1");
    EXPECT_EQ(program->layoutfattura.record(98)[2], "585");
    EXPECT_EQ(program->layoutfattura.record(100)[5], "600");
}

TEST_F(IssuingTables, AShortOrMissingLayoutGivesTheDefaultsEverywhere)
{
    for (size_t lines : {599u, 0u}) {
        SCOPED_TRACE(lines);
        if (lines > 0)
            putLines("ambrelo.lyf", layoutLines(lines));
        else
            std::remove(companyFile("ambrelo.lyf").c_str());
        load();
        const auto& l = program->layoutfattura;
        EXPECT_EQ(l.record(1), (amb::layouts::LayoutRecord{"000000", "9", "Arial", "0", "0", " 0"}));
        EXPECT_EQ(l.record(100), l.record(1));
        EXPECT_EQ(l.record(98), (amb::layouts::LayoutRecord{"", "", "", "0", "0", " 0"}));
        program.reset();
    }
}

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
