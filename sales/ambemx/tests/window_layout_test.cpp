// The window as laid out: every control that shows lies inside the window, and no two of them
// cover each other.

#include "platform/testing/layout_check.h"
#include "sales/ambemx/tests/ambemx_fixture.h"

#include <string>
#include <vector>

TEST_F(EmxProgram, TheWindowsControlsStayInsideItWithoutCoveringEachOther)
{
    startProgram();
    ASSERT_TRUE(window().visible());
    EXPECT_EQ(window().width(), 14910);
    EXPECT_EQ(window().height(), 8520);
    EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{});
}
