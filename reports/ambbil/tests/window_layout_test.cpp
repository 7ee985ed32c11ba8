// The window as laid out: every control that shows lies inside the window and inside the frame
// that holds it, and no two of them cover each other.

#include "platform/testing/layout_check.h"
#include "reports/ambbil/tests/ambbil_fixture.h"

TEST_F(BalanceTest, TheWindowKeepsItsControlsInsideWithoutCoveringEachOther)
{
    startProgram();
    EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{});
}
