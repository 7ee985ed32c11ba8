// The window as laid out: every control that shows lies inside the window, and no two of them
// cover each other.

#include "platform/testing/layout_check.h"
#include "sales/ambcor/tests/ambcor_fixture.h"

#include <string>
#include <vector>

TEST_F(TakingsProgram, TheWindowsControlsStayInsideItWithoutCoveringEachOther)
{
    startProgram();
    ASSERT_TRUE(window().visible());
    EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{});
}
