// The window as laid out in its two views, on its front page and with its folder panel open:
// every control that shows lies inside the frame that holds it and inside the window, no two
// cover each other, and every caption fits.
#include "tax/ambdope/tests/ambdope_fixture.h"

#include "platform/testing/layout_check.h"

#include <string>
#include <vector>

using ambtest::DopeProgram;

TEST_F(DopeProgram, BothViewsKeepTheirControlsInsideWithoutCoveringEachOther)
{
    startProgram();
    EXPECT_EQ(ambtest::layoutFaults(form()), std::vector<std::string>{});
    form().Combo4.setListIndex(1);
    EXPECT_EQ(ambtest::layoutFaults(form()), std::vector<std::string>{});
    form().bottone[ambdope::bottoneFrontespizio].click();
    EXPECT_EQ(ambtest::layoutFaults(form()), std::vector<std::string>{});
    form().bottone[ambdope::bottoneIndietro].click();
    // The folder panel opened by "Sfoglia".
    form().xbottone[0].click();
    ASSERT_TRUE(form().pan.visible());
    EXPECT_EQ(ambtest::layoutFaults(form()), std::vector<std::string>{});
}
