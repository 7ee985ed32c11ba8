/*
 * Checks what loading an invoice layout or grid gives when its file is whole, one line short or
 * absent. A whole layout file is used as read; otherwise the defaults of the document kind, passed
 * as the second argument, come back.
 */
#include "sales/ambfte/invoice_layout.h"

#include "common/layouts/default_grids.h"
#include "platform/testing/fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using amb::layouts::layoutval::position;

class InvoiceLayout : public ambtest::InstallationTest
{
protected:
    std::string file(const char* name) const { return companyFile(name); }
    // A layout file of `lines` lines whose positions are "050050".
    void writeLines(const std::string& path, int lines)
    {
        std::vector<std::string> v;
        // Six lines make a record, with the position first and the font third, so 600 lines fill
        // records 1 to 100.
        for (int i = 0; i < lines; ++i)
            v.push_back(i % 6 == 0 ? "050050" : i % 6 == 2 ? "Arial" : "0");
        writeText(path, v);
    }
};

TEST_F(InvoiceLayout, AWholeFileIsUsedAsRead)
{
    writeLines(file("ambrelo.lyf"), 600);
    const amb::layouts::Layout l = ambfte::caricalayout(file("ambrelo.lyf"), 1);
    EXPECT_EQ(l.record(1)[position], "050050");
    EXPECT_EQ(l.record(100)[position], "050050");
}

TEST_F(InvoiceLayout, AMissingOrShortFileGivesTheKindsDefaultPositionsNotBlankPages)
{
    // One line short: only record 100 is incomplete, yet record 1 must come from the defaults too,
    // so a cut file is not used in part. The .lyx file is not written at all and stands for the
    // missing case.
    writeLines(file("ambrelo.lyf"), 599);
    for (const char* name : {"ambrelo.lyf", "ambrelo.lyx"}) {
        const amb::layouts::Layout l = ambfte::caricalayout(file(name), 1);
        EXPECT_NE(l.record(1)[position], "050050") << name;
        EXPECT_NE(l.record(1)[position], "000000") << name; // the company name is placed
        EXPECT_EQ(l.record(18)[position], "110055") << name;
        EXPECT_EQ(l.record(99)[position], "000000") << name;
    }
    const amb::layouts::Layout fee = ambfte::caricalayout(file("ambrelo.lyp"), 3);
    EXPECT_EQ(fee.record(18)[position], "110055");
    EXPECT_EQ(fee.record(75)[amb::layouts::layoutval::size], "10");
}

TEST_F(InvoiceLayout, AMissingGridFileGivesTheKindsDefaultGrid)
{
    const amb::layouts::Grid g = ambfte::leggegriglia(file("ambrelo.lkf"), 1);
    EXPECT_EQ(g, amb::layouts::defaultGrid(1).value());
    EXPECT_GT(g.count(), 0);
    EXPECT_EQ(ambfte::leggegriglia(file("ambrelo.lkp"), 3), amb::layouts::defaultGrid(3).value());
}

} // namespace
