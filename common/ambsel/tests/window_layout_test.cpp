// The selection list as laid out for each kind of list: every column headed, the visible
// columns within the grid, the sort buttons under their columns.

#include "common/ambsel/ambsel.h"

#include "platform/testing/headless_host.h"
#include "platform/testing/layout_check.h"

#include <gtest/gtest.h>

namespace {

using amb::ambsel::Ambsel;
using amb::ambsel::ListKind;

TEST(SelectionListLayout, EveryKindOfListIsLaidOutWithItsHeadings)
{
    for (ListKind kind : {ListKind::Clienti, ListKind::Fornitori, ListKind::Agenti,
                          ListKind::Articoli, ListKind::Soggetti}) {
        SCOPED_TRACE(amb::ambsel::captionOf(kind));
        ambtest::HeadlessHost host;
        forms::Application app(host);
        int16_t chiamante = 0;
        amb::records::RecGenerale generale;
        Ambsel list(app, chiamante, generale, kind, amb::ambsel::ListSource{});
        app.start();
        list.show();
        ASSERT_TRUE(list.visible());
        EXPECT_EQ(ambtest::layoutFaults(list), std::vector<std::string>{});
        // The record numbers of the last column are kept out of view.
        EXPECT_TRUE(list.elenco.colHidden(5));
    }
}

} // namespace
