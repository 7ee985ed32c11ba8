// The window as laid out: every control that shows lies inside the window and no two of them
// cover each other.

#include "platform/testing/layout_check.h"
#include "reports/ambstfc/tests/ambstfc_fixture.h"

TEST_F(SupplierListTest, TheWindowKeepsItsControlsInsideWithoutCoveringEachOther)
{
    putSupplier(1, "ROSSI");
    startProgram();
    EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{});
}
