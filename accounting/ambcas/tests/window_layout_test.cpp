// The window as laid out: every control that shows lies inside the window, and no two of them
// cover each other.

#include "accounting/ambcas/tests/ambcas_fixture.h"
#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"

#include <string>
#include <vector>

TEST_F(CashBookProgram, TheWindowsControlsStayInsideItWithoutCoveringEachOther)
{
    startProgram();
    ASSERT_TRUE(window().visible());
    EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{});
}

// The close box asks before it drops a movement being typed.
TEST_F(CashBookProgram, NoCloseBoxDropsWhatWasTypedWithoutAsking)
{
    startProgram();
    EXPECT_EQ(ambtest::closeBoxFaults(window(), host), std::vector<std::string>{});
}
