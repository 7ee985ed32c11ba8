// The window as laid out: every control that shows lies inside the window, and no two of them
// cover each other.

#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"
#include "sales/ambcor/tests/ambcor_fixture.h"

#include <string>
#include <vector>

TEST_F(TakingsProgram, TheWindowsControlsStayInsideItWithoutCoveringEachOther)
{
    startProgram();
    ASSERT_TRUE(window().visible());
    EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{});
}

// The close box ends the program as "Fine lavoro" does, asking first while the day's takings
// were typed and not stored; a stored day goes unasked.
TEST_F(TakingsProgram, TheCloseBoxAsksBeforeItDropsTheDaysTypedTakings)
{
    startProgram();
    ASSERT_TRUE(window().visible());
    EXPECT_EQ(ambtest::closeBoxFaults(window(), host), std::vector<std::string>{});

    window().importoiva[0].setText("100");
    window().bottone[ambcor::bottoneSalva].click();
    const size_t before = host.messages().size();
    window().userClose();
    EXPECT_FALSE(window().visible());
    EXPECT_EQ(host.messages().size(), before) << host.lastMessage().text;
}
