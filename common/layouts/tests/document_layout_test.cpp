#include "common/layouts/document_layout.h"

#include "common/layouts/default_grids.h"
#include "platform/testing/fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using amb::layouts::layoutval::position;

class DocumentLayout : public ambtest::InstallationTest
{
protected:
    std::string file(const char* name) const { return companyFile(name); }
    // A layout file of `lines` lines whose positions are "050050".
    void writeLines(const std::string& path, int lines)
    {
        std::vector<std::string> v;
        for (int i = 0; i < lines; ++i)
            v.push_back(i % 6 == 0 ? "050050" : i % 6 == 2 ? "Arial" : "0");
        writeText(path, v);
    }
};

TEST_F(DocumentLayout, AWholeFileIsUsedAsRead)
{
    writeLines(file("ambrelo.lyf"), 600);
    const amb::layouts::Layout l = amb::layouts::caricalayout(file("ambrelo.lyf"), 1);
    EXPECT_EQ(l.record(1)[position], "050050");
    EXPECT_EQ(l.record(100)[position], "050050");
}

TEST_F(DocumentLayout, AMissingOrShortFileGivesTheKindsDefaultPositionsNotBlankPages)
{
    writeLines(file("ambrelo.lyf"), 599);
    for (const char* name : {"ambrelo.lyf", "ambrelo.lyx"}) {
        const amb::layouts::Layout l = amb::layouts::caricalayout(file(name), 1);
        EXPECT_NE(l.record(1)[position], "050050") << name;
        EXPECT_NE(l.record(1)[position], "000000") << name; // the company name is placed
        EXPECT_EQ(l.record(18)[position], "110055") << name;
        EXPECT_EQ(l.record(99)[position], "000000") << name;
    }
    const amb::layouts::Layout fee = amb::layouts::caricalayout(file("ambrelo.lyp"), 3);
    EXPECT_EQ(fee.record(18)[position], "110055");
    EXPECT_EQ(fee.record(75)[amb::layouts::layoutval::size], "10");
}

TEST_F(DocumentLayout, AMissingGridFileGivesTheKindsDefaultGrid)
{
    const amb::layouts::Grid g = amb::layouts::leggelayout(install(), 0, 1);
    EXPECT_EQ(g, amb::layouts::defaultGrid(1).value());
    EXPECT_GT(g.count(), 0);
    EXPECT_EQ(amb::layouts::leggelayout(install(), 0, 3), amb::layouts::defaultGrid(3).value());
}

TEST_F(DocumentLayout, TheGridOfEachKindComesFromItsOwnFile)
{
    // A whole file of one line item for the quote; the invoice's file is missing.
    amb::layouts::Grid quote;
    quote.append({1, 10, 20.5, 200, 20.5, 255, 0, 0, 0});
    vb::Err err;
    ASSERT_TRUE(amb::layouts::writeGrid(err, file("ambrelo.lkv"), quote,
                                        amb::layouts::NumberForm::Window));
    EXPECT_EQ(amb::layouts::leggelayout(install(), 0, 7), quote);
    EXPECT_NE(amb::layouts::leggelayout(install(), 0, 1), quote);
    // Kinds without a grid file draw nothing.
    for (int kind : {0, 4, 12, -1})
        EXPECT_EQ(amb::layouts::leggelayout(install(), 0, kind).count(), 0) << kind;
}

TEST_F(DocumentLayout, AShortGridFileIsNotUsedHalfRead)
{
    amb::layouts::Grid quote;
    quote.append({1, 10, 20, 200, 20, 0, 0, 0, 0});
    vb::Err err;
    ASSERT_TRUE(amb::layouts::writeGrid(err, file("ambrelo.lkv"), quote,
                                        amb::layouts::NumberForm::Window));
    std::string bytes = readBytes(file("ambrelo.lkv"));
    bytes.resize(bytes.size() / 2);
    std::ofstream(file("ambrelo.lkv"), std::ios::binary) << bytes;
    const amb::layouts::Grid g = amb::layouts::leggelayout(install(), 0, 7);
    EXPECT_EQ(g, amb::layouts::defaultGrid(7).value_or(amb::layouts::Grid{}));
}

} // namespace
