// The window as laid out, in browsing and with each edit frame open: every control that shows
// lies inside the frame that holds it and inside the window, and no two of them cover each
// other; the ledger card too.

#include "accounting/ambpia/tests/ambpia_fixture.h"
#include "common/ambstis/ambstis.h"
#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"

#include <string>
#include <vector>

TEST_F(ChartProgram, EveryFormKeepsItsControlsInsideWithoutCoveringEachOther)
{
    putName(2, 0, "ATTIVO CIRCOLANTE");
    putName(2, 6, "CASSA E BANCHE");
    putChart({"02060001"});
    startProgram();
    auto expectLaidOut = [](const forms::Form& f, const std::string& state) {
        SCOPED_TRACE(f.name() + " " + state);
        ASSERT_TRUE(f.visible());
        EXPECT_EQ(ambtest::layoutFaults(f), std::vector<std::string>{});
    };
    ambpia::Ambpia& w = window();
    expectLaidOut(w, "browsing");
    struct Case
    {
        int row, col;
        const char* state;
        int cancel;
    };
    const int account = rowOf(2, "02.06.0001");
    for (const Case& k :
         {Case{rowOf(0, "Aggiungi un nuovo gruppo"), 0, "new group", ambpia::annullaNuovoGruppo},
          Case{account, 0, "group", ambpia::annullaGruppo},
          Case{rowOf(1, "Aggiungi un nuovo mastro nel gruppo 02"), 1, "new ledger",
               ambpia::annullaNuovoMastro},
          Case{account, 1, "ledger", ambpia::annullaMastro},
          Case{rowOf(3, "Aggiungi un nuovo conto nel mastro 02.06"), 3, "new account",
               ambpia::annullaConto},
          Case{account, 3, "account", ambpia::annullaConto}}) {
        clickCell(k.row, k.col);
        ASSERT_FALSE(w.menu.visible()) << k.state;
        expectLaidOut(w, k.state);
        if (std::string(k.state) == "account") {
            w.xbottone[ambpia::mastrinoConto].click();
            expectLaidOut(program->ambstis(), "ledger card");
        }
        w.xbottone[k.cancel].click();
    }
    EXPECT_TRUE(host.messages().empty());
}

// The close box asks before it drops an account being typed.
TEST_F(ChartProgram, NoCloseBoxDropsWhatWasTypedWithoutAsking)
{
    putName(2, 0, "ATTIVO CIRCOLANTE");
    putName(2, 6, "CASSA E BANCHE");
    putChart({"02060001"});
    startProgram();
    clickCell(rowOf(2, "02.06.0001"), 3);
    EXPECT_EQ(ambtest::closeBoxFaults(window(), host), std::vector<std::string>{});
}
