// The window as laid out in both orders: every control that shows lies inside the window and
// no two of them cover each other.

#include "platform/testing/layout_check.h"
#include "reports/ambstip/tests/ambstip_fixture.h"

TEST_F(ChartListTest, TheWindowKeepsItsControlsInsideWithoutCoveringEachOther)
{
    startProgram();
    EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{});
    window().orga[1].setValue(true);
    EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{});
}
