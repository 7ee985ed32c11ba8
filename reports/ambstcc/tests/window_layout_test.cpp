// The window as laid out: every control that shows lies inside the window and no two of them
// cover each other.

#include "platform/testing/layout_check.h"
#include "reports/ambstcc/tests/ambstcc_fixture.h"

TEST_F(CustomerListTest, TheWindowKeepsItsControlsInsideWithoutCoveringEachOther)
{
    putCustomer(1, "ROSSI");
    startProgram();
    EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{});
}
