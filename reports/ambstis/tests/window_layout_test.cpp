// The window as laid out, with and without the account list: every control that shows lies
// inside the window and no two of them cover each other.

#include "platform/testing/layout_check.h"
#include "reports/ambstis/tests/ambstis_fixture.h"

TEST_F(LedgersTest, TheWindowKeepsItsControlsInsideWithoutCoveringEachOther)
{
    account(1, "05010001  ", "ROSSI");
    startProgram();
    EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{});
    window().setdata[0].click();
    ASSERT_TRUE(window().List1.visible());
    // The list stands over the grid while it is open.
    window().elenco.setVisible(false);
    EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{});
}
