// The margins saved in the listing style file reach the page of every listing printed
// afterwards: the edges of the frame and the places of its texts, in twips on the page.
#include "saved_listing.h"

#include "platform/testing/fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <variant>

namespace shelltest {
namespace {

struct Extent
{
    double left = std::numeric_limits<double>::max();
    double top = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();
    double bottom = std::numeric_limits<double>::lowest();
};

// Where the lines of a page reach: no band and no row rule is set, so all of them are the
// frame's.
Extent linesOf(const forms::PrintPage& page)
{
    Extent e;
    for (const forms::PrintOp& op : page.ops)
        if (const auto* l = std::get_if<forms::LineOp>(&op)) {
            e.left = std::min({e.left, l->x1, l->x2});
            e.right = std::max({e.right, l->x1, l->x2});
            e.top = std::min({e.top, l->y1, l->y2});
            e.bottom = std::max({e.bottom, l->y1, l->y2});
        }
    return e;
}

const forms::TextOp* textOp(const forms::PrintPage& page, const std::string& text)
{
    for (const forms::PrintOp& op : page.ops)
        if (const auto* t = std::get_if<forms::TextOp>(&op); t && t->text == text)
            return t;
    return nullptr;
}

class ListingMarginsTest : public ambtest::InstallationTest
{
protected:
    ListingMarginsTest()
    {
        app.start();
        host.setAutoAcknowledge(true);
        writeText(companyFile("ambrelo.int"), {"ROSSI SRL", "VIA ROMA 1", "MILANO"});
    }
    ambtest::HeadlessHost host;
    forms::Application app{host};
    amb::tables::StandaloneMainWindow main{app, install()};
};

TEST_F(ListingMarginsTest, TheSavedDefaultMarginsPlaceTheFrameOnTheA4Page)
{
    // Grid kind 2 runs the frame down to the bottom edge, so all four edges show.
    const forms::PrintJob job = printSavedListing(host, app, main, 2);
    ASSERT_EQ(job.pages.size(), 1u);
    const std::vector<std::string> tbl = readText(programFile("ambrelo.tbl"));
    ASSERT_GE(tbl.size(), 5u);
    EXPECT_EQ(tbl[0], " 30 ");
    EXPECT_EQ(tbl[1], " 950 ");
    EXPECT_EQ(tbl[2], " 30 ");
    EXPECT_EQ(tbl[3], " 950 ");
    EXPECT_EQ(tbl[4], " 2 ");
    EXPECT_EQ(job.pageWidth, 11906);
    EXPECT_EQ(job.pageHeight, 16838);

    const forms::PrintPage& page = job.pages[0];
    const Extent frame = linesOf(page);
    EXPECT_EQ(frame.left, a4Left);
    EXPECT_EQ(frame.right, a4Right);
    EXPECT_EQ(frame.top, a4Top);
    EXPECT_EQ(frame.bottom, a4Bottom);
    // The title 50 twips in from the left edge and 250 below the top edge; the first row
    // 1300 below the top edge, its first cell 50 in.
    const forms::TextOp* title = textOp(page, "Elenco prove");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->x, a4Left + 50);
    EXPECT_EQ(title->y, a4Top + 250);
    const forms::TextOp* firstRow = textOp(page, "Riga 1");
    ASSERT_NE(firstRow, nullptr);
    EXPECT_EQ(firstRow->y, a4Top + 1300);
}

TEST_F(ListingMarginsTest, GridToTheTextEndsTheFrameUnderTheLastRowNotAtTheBottomEdge)
{
    // The window's own default grid kind 1: the frame runs only as far as the rows, so its
    // bottom is no margin: 1000 twips and one row more than printed below the top, each row
    // 265 twips high by the window's step 5 ("1.00").
    const forms::PrintJob job = printSavedListing(host, app, main, 1);
    ASSERT_EQ(job.pages.size(), 1u);
    const Extent frame = linesOf(job.pages[0]);
    EXPECT_EQ(frame.left, a4Left);
    EXPECT_EQ(frame.right, a4Right);
    EXPECT_EQ(frame.top, a4Top);
    EXPECT_EQ(frame.bottom, a4Top + 1000 + 265 * (savedListingRows + 1));
}

} // namespace
} // namespace shelltest
