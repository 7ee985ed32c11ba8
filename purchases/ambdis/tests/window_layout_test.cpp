// The bill-of-materials program's windows as laid out in each of their states: every control
// that shows lies inside the frame that holds it and inside the window, and no two of them
// cover each other.

#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"
#include "purchases/ambdis/ambdisa.h"
#include "purchases/ambdis/ambdisc.h"
#include "purchases/ambdis/ambdisd.h"
#include "purchases/ambdis/ambdise.h"
#include "purchases/ambdis/ambdisp.h"
#include "purchases/ambdis/ambdiss.h"
#include "purchases/ambdis/ambdisx.h"
#include "purchases/ambdis/tests/ambdis_fixture.h"

namespace {

class WindowLayout : public DisProgram
{
protected:
    void expectLaidOut(forms::Form& f, const std::string& state)
    {
        SCOPED_TRACE(state);
        ASSERT_TRUE(f.visible());
        EXPECT_EQ(ambtest::layoutFaults(f), std::vector<std::string>{});
    }
};

TEST_F(WindowLayout, EachWindowAndStateShowsItsControlsWithoutCoveringEachOther)
{
    putArticles({{"P"}, {"A"}});
    const int32_t s = sheet(1, {{2, 1, 0, ""}});
    startProgram();
    expectLaidOut(form(), "no selection");
    select(s);
    expectLaidOut(form(), "product selected");
    const std::pair<int, forms::Form*> windows[] = {
        {3, &program->ambdisc()}, {4, &program->ambdiss()}, {5, &program->ambdisa()},
        {6, &program->ambdisd()}, {1, &program->ambdise()}, {2, &program->ambdisp()}};
    for (auto [button, window] : windows) {
        form().bottone[button].click();
        expectLaidOut(*window, window->name());
    }
    form().bottone[7].click();
    expectLaidOut(program->ambdisx(), "production");
}

// The production run's close box goes back to the bill of materials as "Fine lavoro" does,
// asking first when its description or pieces were typed.
TEST_F(WindowLayout, TheProductionRunsCloseBoxAsksBeforeItDropsWhatWasTyped)
{
    putArticles({{"P"}, {"A"}});
    const int32_t s = sheet(1, {{2, 1, 0, ""}});
    startProgram();
    select(s);
    form().bottone[7].click();
    ASSERT_TRUE(program->ambdisx().visible());
    EXPECT_EQ(ambtest::closeBoxFaults(program->ambdisx(), form(), host),
              std::vector<std::string>{});
}

} // namespace
