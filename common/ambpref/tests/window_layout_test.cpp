// The import pick list as each program lays it out: every control inside the window, the
// hint readable, the four headed columns filling the grid exactly, so that the block
// numbers of column 4 lie past its edge.

#include "common/ambpref/ambpref.h"

#include "platform/testing/headless_host.h"
#include "platform/testing/layout_check.h"

#include <gtest/gtest.h>

namespace {

using amb::ambpref::Variante;

TEST(PickListLayout, EveryProgramsListIsLaidOutWithItsTextsAndColumns)
{
    struct Case
    {
        const Variante& v;
        std::array<int, 4> widths; // column 3: 14475 - 340 - the three before
    };
    const Case cases[] = {
        {amb::ambpref::preventivi, {1100, 1100, 5050, 6885}},
        {amb::ambpref::ordiniClienti, {1100, 1100, 5050, 6885}},
        {amb::ambpref::ordiniFornitori, {1100, 1100, 5050, 6885}},
        {amb::ambpref::lavorazioni, {1100, 1100, 5050, 6885}},
        {amb::ambpref::depositi, {1000, 1000, 4500, 7635}},
        {amb::ambpref::clienti, {4500, 4200, 940, 4495}},
        {amb::ambpref::fornitori, {4500, 4200, 940, 4495}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v.caption);
        ambtest::HeadlessHost host;
        host.setScreenSize({19200, 10800});
        forms::Application app(host);
        forms::Form caller(app, "caller", {0, 0, 3000, 3000});
        forms::Label numfat(caller, "numfat");
        std::string risposta;
        amb::records::RecGenerale generale;
        amb::ambpref::Ambpref list(app, c.v, generale, {}, risposta, numfat);
        app.start();
        list.show();
        EXPECT_EQ(list.caption(), c.v.caption);
        EXPECT_EQ(list.Label1.caption(), c.v.hint);
        EXPECT_EQ(ambtest::layoutFaults(list), std::vector<std::string>{});
        // Centred on the screen.
        EXPECT_EQ(list.left(), (19200 - 14910) / 2);
        EXPECT_EQ(list.top(), (10800 - 8520) / 2);
        ASSERT_EQ(list.elenco.cols(), 5);
        int sum = amb::ambpref::bordoGriglia;
        for (int col = 0; col < 4; ++col) {
            EXPECT_EQ(list.elenco.textMatrix(0, col), c.v.headings[static_cast<size_t>(col)]);
            EXPECT_EQ(list.elenco.colWidth(col), c.widths[static_cast<size_t>(col)]) << col;
            sum += list.elenco.colWidth(col);
        }
        EXPECT_EQ(sum, list.elenco.width());
        EXPECT_EQ(list.elenco.textMatrix(0, 4), "");
        EXPECT_EQ(list.elenco.rows(), amb::ambpref::righeMinime);
    }
}

} // namespace
