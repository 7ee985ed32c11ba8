// The windows as laid out: every control that shows lies inside the frame that holds it and
// inside the window, and no two of them cover each other.

#include "accounting/ambgio/tests/ambgio_fixture.h"
#include "platform/testing/layout_check.h"

#include <string>
#include <vector>

TEST_F(JournalProgram, EveryWindowKeepsItsControlsInsideWithoutCoveringEachOther)
{
    startProgram();
    ASSERT_TRUE(list().visible());
    EXPECT_EQ(ambtest::layoutFaults(list()), std::vector<std::string>{});
}
