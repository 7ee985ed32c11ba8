// The window as laid out: every control that shows lies inside the window and no two of them
// cover each other.

#include "platform/testing/layout_check.h"
#include "reports/ambstmv/tests/ambstmv_fixture.h"

TEST_F(SoldGoodsTest, TheWindowKeepsItsControlsInsideWithoutCoveringEachOther)
{
    putArticle(1, "A1", 5);
    startProgram();
    EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{});
}
