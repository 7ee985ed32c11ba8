// The windows as laid out: every control that shows lies inside the frame that holds it and
// inside the window, and no two of them cover each other.

#include "common/docheader/testing/new_header_check.h"
#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"
#include "purchases/amborf/tests/amborf_fixture.h"

#include "purchases/amborf/amborcm.h"
#include "purchases/amborf/amborcs.h"
#include "purchases/amborf/amborcx.h"
#include "purchases/amborf/amborcz.h"

#include <string>
#include <vector>

namespace {

TEST_F(SupplierOrderProgram, WindowsKeepTheirControlsInsideWithoutCoveringEachOther)
{
    putSupplier(1, "FORNITORE UNO SPA");
    putOrders(1);
    startProgram();
    const auto laidOut = [](const forms::Form& f) {
        SCOPED_TRACE(f.name());
        ASSERT_TRUE(f.visible());
        EXPECT_EQ(ambtest::layoutFaults(f), std::vector<std::string>{});
    };
    laidOut(list());
    list().bottone[amb::docedit::ordiniNuovo].click();
    laidOut(program->amborcx());
    program->amborcx().bottone[1].click();
    laidOut(program->amborcs());
    program->amborcs().comando[amb::orders::righeChiudi].click();
    list().elenco.userClickCell(1, 1);
    laidOut(program->amborcz());
    program->amborcz().comando[amb::orders::comandoControparte].click();
    laidOut(program->amborcm());
}

// The close boxes of a new order's rows and of a stored order ask before they drop what was
// typed into them.
TEST_F(SupplierOrderProgram, NoCloseBoxDropsWhatWasTypedWithoutAsking)
{
    putSupplier(1, "FORNITORE UNO SPA");
    putOrders(1);
    startProgram();
    list().bottone[amb::docedit::ordiniNuovo].click();
    program->amborcx().bottone[1].click();
    ASSERT_TRUE(program->amborcs().visible());
    EXPECT_EQ(ambtest::closeBoxFaults(program->amborcs(), host), std::vector<std::string>{})
        << "new rows";
    host.answerNext(forms::MsgResult::Yes,
                    "I dati inseriti non sono stati memorizzati: uscire senza memorizzarli?");
    program->amborcs().comando[amb::orders::righeChiudi].click();
    ASSERT_TRUE(list().visible());
    list().elenco.userClickCell(1, 1);
    ASSERT_TRUE(program->amborcz().visible());
    EXPECT_EQ(ambtest::closeBoxFaults(program->amborcz(), host), std::vector<std::string>{})
        << "rows";
    program->amborcz().comando[amb::orders::comandoControparte].click();
    EXPECT_EQ(ambtest::closeBoxFaults(program->amborcm(), host), std::vector<std::string>{})
        << "header";
}

// The new order's header goes back to the register by its close box, asking first while its
// number, dates or references were typed; unasked when nothing was typed since it opened.
TEST_F(SupplierOrderProgram, TheNewHeaderCloseBoxAsksBeforeItDropsTypedReferences)
{
    putSupplier(1, "FORNITORE UNO SPA");
    startProgram();
    EXPECT_EQ(ambtest::newHeaderCloseFaults(
                  program->amborcx(), list(),
                  [&] { list().bottone[amb::docedit::ordiniNuovo].click(); }, host),
              std::vector<std::string>{});
}

} // namespace
