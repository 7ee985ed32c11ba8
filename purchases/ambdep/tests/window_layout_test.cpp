// The windows as laid out: every control that shows lies inside the frame that holds it and
// inside the window, and no two of them cover each other.

#include "common/docheader/testing/new_header_check.h"
#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"
#include "purchases/ambdep/tests/ambdep_fixture.h"

#include "common/ambpref/ambpref.h"
#include "purchases/ambdep/amborccc.h"
#include "purchases/ambdep/amborcm.h"
#include "purchases/ambdep/amborcrr.h"

#include <string>
#include <vector>

using ambtest::layoutFaults;

TEST_F(DepositProgram, WindowsKeepTheirControlsInsideWithoutCoveringEachOther)
{
    startProgram();
    const auto expectLaidOut = [](const forms::Form& f) {
        SCOPED_TRACE(f.name());
        ASSERT_TRUE(f.visible());
        EXPECT_EQ(layoutFaults(f), std::vector<std::string>{});
    };
    expectLaidOut(list());
    list().bottone[ambdep::bottoneNuovo].click();
    expectLaidOut(header());
    header().HScroll1.setValue(2);
    header().bottone[1].click();
    expectLaidOut(rows());
    host.whenModal("ambpref", [&](forms::Form& f) {
        expectLaidOut(f);
        static_cast<amb::ambpref::Ambpref&>(f).bottone[0].click();
    });
    rows().comando[ambdep::comandoImporta].click();
    host.answerNext(forms::MsgResult::No, "Stampare il documento di trasporto?");
    rows().comando[ambdep::comandoConferma].click();
    list().elenco.userClickCell(1, 1);
    expectLaidOut(editor());
    editor().comando[ambdep::modificaCliente].click();
    expectLaidOut(program->amborcm());
    program->amborcm().userClose();
    editor().userClose();
    ASSERT_TRUE(list().visible());
    list().bottone[ambdep::bottoneEstinzione].click();
    expectLaidOut(program->amborccc());
    program->amborccc().HScroll1.setValue(2);
    program->amborccc().bottone[1].click();
    expectLaidOut(program->amborcrr());
    program->amborcrr().bottone[0].click();
    ASSERT_TRUE(list().visible());
}

// The close boxes of a new deposit's rows and of a stored one's ask before they drop rows typed
// into them.
TEST_F(DepositProgram, NoCloseBoxDropsWhatWasTypedWithoutAsking)
{
    startProgram();
    list().bottone[ambdep::bottoneNuovo].click();
    header().HScroll1.setValue(2);
    header().bottone[1].click();
    ASSERT_TRUE(rows().visible());
    EXPECT_EQ(ambtest::closeBoxFaults(rows(), host), std::vector<std::string>{}) << "new";
    host.whenModal("ambpref", [&](forms::Form& f) {
        static_cast<amb::ambpref::Ambpref&>(f).bottone[0].click();
    });
    rows().comando[ambdep::comandoImporta].click();
    host.answerNext(forms::MsgResult::No, "Stampare il documento di trasporto?");
    rows().comando[ambdep::comandoConferma].click();
    ASSERT_TRUE(list().visible());
    list().elenco.userClickCell(1, 1);
    ASSERT_TRUE(editor().visible());
    EXPECT_EQ(ambtest::closeBoxFaults(editor(), host), std::vector<std::string>{}) << "stored";
}

// The new deposit's header goes back to the register by its close box, asking first while its
// number, dates or references were typed; unasked when nothing was typed since it opened.
TEST_F(DepositProgram, TheNewHeaderCloseBoxAsksBeforeItDropsTypedReferences)
{
    startProgram();
    EXPECT_EQ(ambtest::newHeaderCloseFaults(
                  header(), list(), [&] { list().bottone[ambdep::bottoneNuovo].click(); }, host),
              std::vector<std::string>{});
}

// The extinction's header goes back to the register by its close box, asking first while the
// load's date, description or reference were typed; unasked when nothing was typed since it
// opened, each opening starting afresh.
TEST_F(DepositProgram, TheExtinctionHeaderCloseBoxAsksBeforeItDropsTheLoadsData)
{
    startProgram();
    ambdep::Amborccc& h = program->amborccc();
    const auto open = [&] { list().bottone[ambdep::bottoneEstinzione].click(); };
    open();
    ASSERT_TRUE(h.visible());
    EXPECT_EQ(ambtest::closeBoxFaults(h, list(), host), std::vector<std::string>{}) << "typed";

    open();
    ASSERT_TRUE(h.visible());
    EXPECT_EQ(h.descrizione(), "");
    EXPECT_EQ(h.documento(), "");
    size_t asked = host.messages().size();
    h.userClose();
    EXPECT_EQ(host.messages().size(), asked) << "asks when nothing was typed";
    EXPECT_FALSE(h.visible());
    EXPECT_TRUE(list().visible());

    // The date alone, picked in its calendar, is typed work too.
    open();
    ASSERT_TRUE(h.visible());
    h.text.userPick(forms::Date{2020, 5, 4});
    asked = host.messages().size();
    host.answerNext(forms::MsgResult::No,
                    "I dati inseriti non sono stati memorizzati: uscire senza memorizzarli?");
    h.userClose();
    EXPECT_EQ(host.messages().size(), asked + 1);
    EXPECT_TRUE(h.visible()) << "goes after No";
    EXPECT_EQ(h.datareso(), "20200504");
}
