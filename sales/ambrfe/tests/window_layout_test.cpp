// The windows as laid out: every control that shows lies inside the frame that holds it and
// inside the window, and no two of them cover each other.

#include "platform/testing/layout_check.h"
#include "sales/ambrfe/tests/ambrfe_fixture.h"

#include <string>
#include <vector>

TEST_F(ReceiptProgram, WindowsKeepTheirControlsInsideWithoutCoveringEachOther)
{
    putCustomer(1, "ROSSI SRL");
    putReceipt(1, "1", "20240101", 1);
    startProgram();
    for (bool choice : {false, true}) {
        SCOPED_TRACE(choice);
        if (choice)
            reg().bottone[ambrfe::bottoneRiordina].click();
        ASSERT_TRUE(reg().visible());
        EXPECT_EQ(ambtest::layoutFaults(reg()), std::vector<std::string>{});
    }
}
