// The windows as laid out: every control that shows lies inside the frame that holds it and
// inside the window, and no two of them cover each other.

#include "common/docheader/testing/new_header_check.h"
#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"
#include "purchases/amblav/tests/amblav_fixture.h"

#include "common/ambpref/ambpref.h"
#include "purchases/amblav/amborca.h"
#include "purchases/amblav/amborcc.h"
#include "purchases/amblav/amborcm.h"
#include "purchases/amblav/amborcr.h"
#include "purchases/amblav/ambstoc.h"

#include <string>
#include <vector>

using ambtest::layoutFaults;

TEST_F(LavProgram, WindowsKeepTheirControlsInsideWithoutCoveringEachOther)
{
    putCustomer(1, "ROSSI MARIO");
    putArticle(1, "STAMPO", 0);
    startProgram();
    const auto expectLaidOut = [](const forms::Form& f) {
        SCOPED_TRACE(f.name());
        ASSERT_TRUE(f.visible());
        EXPECT_EQ(layoutFaults(f), std::vector<std::string>{});
    };
    expectLaidOut(list());
    list().bottone[amblav::bottoneCarico].click();
    expectLaidOut(header());
    header().Text3[5].setText("DDT 1");
    header().bottone[1].click();
    expectLaidOut(rows());
    host.whenModal("ambpref", [&](forms::Form& f) {
        expectLaidOut(f);
        static_cast<amb::ambpref::Ambpref&>(f).bottone[0].click();
    });
    rows().comando[amblav::comandoImporta].click();
    putRow(rows(), 1, 1, "STAMPO", 2);
    rows().comando[amblav::comandoConferma].click();
    openEntry(1);
    expectLaidOut(entry());
    entry().comando[amblav::modificaCliente].click();
    expectLaidOut(program->amborcm());
    program->amborcm().userClose();
    entry().userClose();
    ASSERT_TRUE(list().visible());
    list().bottone[amblav::bottoneScaduto].click();
    expectLaidOut(program->ambstoc());
    program->ambstoc().bottone[0].click();
    list().bottone[amblav::bottoneScarico].click();
    expectLaidOut(program->amborcc());
    program->amborcc().bottone[1].click();
    expectLaidOut(program->amborcr());
    program->amborcr().elenco.userClickCell(1, amb::fulfilment::colonnaOrdine);
    program->amborcr().bottone[1].click();
    expectLaidOut(program->amborca());
}

// The close boxes of a new work order's rows and of a stored one's ask before they drop rows
// typed into them.
TEST_F(LavProgram, NoCloseBoxDropsWhatWasTypedWithoutAsking)
{
    putCustomer(1, "ROSSI MARIO");
    putArticle(1, "STAMPO", 0);
    startProgram();
    list().bottone[amblav::bottoneCarico].click();
    header().bottone[1].click();
    ASSERT_TRUE(rows().visible());
    size_t asked = host.messages().size();
    EXPECT_EQ(ambtest::closeBoxFaults(rows(), host), std::vector<std::string>{}) << "new";
    EXPECT_GT(host.messages().size(), asked) << "the rows were typed into";
    putRow(rows(), 1, 1, "STAMPO", 2);
    rows().comando[amblav::comandoConferma].click();
    openEntry(1);
    ASSERT_TRUE(entry().visible()) << host.lastMessage().text;
    asked = host.messages().size();
    EXPECT_EQ(ambtest::closeBoxFaults(entry(), host), std::vector<std::string>{}) << "stored";
    EXPECT_GT(host.messages().size(), asked) << "the entry was typed into";
}

// The new entry's header goes back to the register by its close box, asking first while its
// number, dates or references were typed; unasked when nothing was typed since it opened.
TEST_F(LavProgram, TheNewHeaderCloseBoxAsksBeforeItDropsTypedReferences)
{
    putCustomer(1, "ROSSI MARIO");
    startProgram();
    EXPECT_EQ(ambtest::newHeaderCloseFaults(
                  header(), list(), [&] { list().bottone[amblav::bottoneCarico].click(); }, host),
              std::vector<std::string>{});
}
