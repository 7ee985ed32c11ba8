// The windows as laid out: every control that shows lies inside the frame that holds it and
// inside the window, and no two of them cover each other.

#include "common/ambnote/ambnote.h"
#include "common/ambsel/ambsel.h"
#include "masters/ambage/ambagec.h"
#include "masters/ambage/ambagee.h"
#include "masters/ambage/ambagef.h"
#include "masters/ambage/ambagep.h"
#include "masters/ambage/tests/ambage_fixture.h"
#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"

#include <string>
#include <vector>

using ambtest::layoutFaults;

TEST_F(AgentProgram, EveryWindowKeepsItsControlsInsideWithoutCoveringEachOther)
{
    putAgent(1, "ROSSI", "1");
    startProgram();
    auto expectLaidOut = [](const forms::Form& f, const std::string& state) {
        SCOPED_TRACE(f.name() + " " + state);
        ASSERT_TRUE(f.visible());
        EXPECT_EQ(layoutFaults(f), std::vector<std::string>{});
    };
    expectLaidOut(form(), "browsing");
    form().bottone[2].click();
    expectLaidOut(form(), "editing");
    form().bottone[8].click();
    form().b_lista.click();
    expectLaidOut(program->ambsel(), "");
    program->ambsel().indice.click();
    const std::vector<std::pair<int, forms::Form*>> windows = {{5, &program->ambagee()},
                                                               {6, &program->ambagec()},
                                                               {7, &program->ambagep()},
                                                               {11, &program->ambagef()}};
    form().bottone[10].click();
    expectLaidOut(program->ambnote(), "");
    program->ambnote().unload();
    for (const auto& [button, window] : windows) {
        form().bottone[button].click();
        expectLaidOut(*window, "");
        window->unload();
    }
}

// The close box of the window asks before it drops the agent being changed or entered anew.
TEST_F(AgentProgram, NoCloseBoxDropsWhatWasTypedWithoutAsking)
{
    putAgent(1, "ROSSI", "1");
    startProgram();
    EXPECT_EQ(ambtest::closeBoxFaults(form(), host), std::vector<std::string>{}) << "changed";
    form().bottone[8].click();
    form().bottone[1].click();
    EXPECT_EQ(ambtest::closeBoxFaults(form(), host), std::vector<std::string>{}) << "new";
}
