// The window as laid out, for both analyses: every control that shows lies inside the window
// and no two of them cover each other.

#include "platform/testing/layout_check.h"
#include "reports/ambstmr/tests/ambstmr_fixture.h"

TEST_F(StockAnalysisTest, TheWindowKeepsItsControlsInsideWithoutCoveringEachOther)
{
    putArticle(1, "A1", 5);
    startProgram();
    EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{});
    window().Combo1.setListIndex(1);
    EXPECT_FALSE(window().ordcli[0].visible());
    EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{});
}
