// The windows as laid out: every control that shows lies inside the frame that holds it and
// inside the window, and no two of them cover each other.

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
    list().bottone[amb::docedit::ordiniNuovo].click();
    ASSERT_TRUE(program->amborcx().visible());
    const size_t asked = host.messages().size();
    EXPECT_EQ(ambtest::closeBoxFaults(program->amborcx(), list(), host), std::vector<std::string>{});
    EXPECT_GT(host.messages().size(), asked) << "the references were typed into";

    list().bottone[amb::docedit::ordiniNuovo].click();
    ASSERT_TRUE(program->amborcx().visible());
    EXPECT_EQ(program->amborcx().Text3[3].text(), "") << "a new order starts afresh";
    const size_t before = host.messages().size();
    program->amborcx().userClose();
    EXPECT_FALSE(program->amborcx().visible());
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(host.messages().size(), before) << "nothing typed, nothing asked";
}

} // namespace
