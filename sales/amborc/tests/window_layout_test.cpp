// The windows as laid out: every control that shows lies inside the frame that holds it and
// inside the window, and no two of them cover each other.

#include "common/docheader/testing/new_header_check.h"
#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"
#include "sales/amborc/tests/amborc_fixture.h"

#include "common/ambpref/quote_pick.h"
#include "sales/amborc/amborca.h"
#include "sales/amborc/amborcc.h"
#include "sales/amborc/amborcm.h"
#include "sales/amborc/amborcr.h"
#include "sales/amborc/amborcs.h"
#include "sales/amborc/amborcx.h"

#include <string>
#include <vector>

using ambtest::layoutFaults;

TEST_F(OrderProgram, WindowsKeepTheirControlsInsideWithoutCoveringEachOther)
{
    putCustomer(1, "ROSSI MARIO");
    ASSERT_EQ(storeOrder(order("1", 1, "20240110", "PRIMO")), 1);
    startProgram();
    const auto expectLaidOut = [](const forms::Form& f) {
        SCOPED_TRACE(f.name());
        ASSERT_TRUE(f.visible());
        EXPECT_EQ(layoutFaults(f), std::vector<std::string>{});
    };
    expectLaidOut(list());
    for (int b = amborc::bottoneElenco; b <= amborc::bottoneSchedeArticoli; ++b) {
        list().bottone[b].click();
        expectLaidOut(program->report(b));
        program->report(b).bottone[0].click();
        ASSERT_TRUE(list().visible());
    }
    list().bottone[amborc::bottoneNuovo].click();
    expectLaidOut(program->amborcx());
    program->amborcx().bottone[1].click();
    expectLaidOut(program->amborcs());
    program->amborcs().comando[amborc::righeImportaPreventivo].click();
    expectLaidOut(program->amborcb());
    program->amborcb().bottone[0].click();
    program->amborcs().comando[amborc::righeChiudi].click();
    list().elenco.userClickCell(1, 1);
    expectLaidOut(program->amborcz());
    program->amborcz().comando[amborc::comandoCliente].click();
    expectLaidOut(program->amborcm());
    program->amborcm().userClose();
    program->amborcz().userClose();
    ASSERT_TRUE(list().visible());
    list().bottone[amborc::bottoneEvasione].click();
    expectLaidOut(program->amborcc());
    program->amborcc().bottone[1].click();
    expectLaidOut(program->amborcr());
    program->amborcr().elenco.userClickCell(1, amborc::colonnaOrdine);
    program->amborcr().bottone[1].click();
    expectLaidOut(program->amborca());
}

// The close boxes of a new order's rows and of a stored order's rows ask before they drop rows
// typed into them.
TEST_F(OrderProgram, NoCloseBoxDropsWhatWasTypedWithoutAsking)
{
    putCustomer(1, "ROSSI MARIO");
    ASSERT_EQ(storeOrder(order("1", 1, "20240110", "PRIMO")), 1);
    startProgram();
    list().bottone[amborc::bottoneNuovo].click();
    program->amborcx().bottone[1].click();
    ASSERT_TRUE(program->amborcs().visible());
    EXPECT_EQ(ambtest::closeBoxFaults(program->amborcs(), host), std::vector<std::string>{})
        << "new";
    host.answerNext(forms::MsgResult::Yes,
                    "I dati inseriti non sono stati memorizzati: uscire senza memorizzarli?");
    program->amborcs().comando[amborc::righeChiudi].click();
    ASSERT_TRUE(list().visible());
    list().elenco.userClickCell(1, 1);
    ASSERT_TRUE(program->amborcz().visible());
    EXPECT_EQ(ambtest::closeBoxFaults(program->amborcz(), host), std::vector<std::string>{})
        << "stored";
}

// The new order's header goes back to the register by its close box, asking first while its
// number, dates or references were typed; unasked when nothing was typed since it opened.
TEST_F(OrderProgram, TheNewHeaderCloseBoxAsksBeforeItDropsTypedReferences)
{
    putCustomer(1, "ROSSI MARIO");
    startProgram();
    EXPECT_EQ(ambtest::newHeaderCloseFaults(
                  program->amborcx(), list(), [&] { list().bottone[amborc::bottoneNuovo].click(); },
                  host),
              std::vector<std::string>{});
}
