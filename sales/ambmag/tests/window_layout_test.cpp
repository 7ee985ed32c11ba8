// The windows as laid out: every control that shows lies inside the frame that holds it and
// inside the window, and no two of them cover each other.

#include "platform/testing/layout_check.h"
#include "sales/ambmag/tests/ambmag_fixture.h"

#include <string>
#include <vector>

TEST_F(RegisterProgram, WindowsKeepTheirControlsInsideWithoutCoveringEachOther)
{
    startProgram();
    ASSERT_TRUE(list().visible());
    EXPECT_EQ(ambtest::layoutFaults(list()), std::vector<std::string>{});
}
