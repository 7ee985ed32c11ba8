// Both windows as laid out: every control that shows lies inside the window and no two of them
// cover each other.

#include "platform/testing/layout_check.h"
#include "reports/ambstmt/tests/ambstmt_fixture.h"

TEST_F(StatisticsTest, BothWindowsKeepTheirControlsInsideWithoutCoveringEachOther)
{
    putArticle(1, "A1", 5);
    for (auto s : {ambstmt::Statistica::Vendite, ambstmt::Statistica::Acquisti}) {
        startProgram(s);
        EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{});
    }
}
