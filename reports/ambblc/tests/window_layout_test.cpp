// The window as laid out: every control that shows lies inside the window and no two of them
// cover each other.

#include "platform/testing/layout_check.h"
#include "reports/ambblc/tests/ambblc_fixture.h"

TEST_F(StatementTest, TheWindowKeepsItsControlsInsideWithoutCoveringEachOther)
{
    startProgram();
    EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{});
}
