// The products program's windows as laid out in each of their states: every control that shows
// lies inside the frame that holds it and inside the window, and no two of them cover each
// other.

#include "masters/ambpro/ambprov.h"
#include "masters/ambpro/tests/ambpro_fixture.h"
#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"

#include <string>
#include <vector>

namespace {

class WindowLayout : public ProductProgram
{
protected:
    void SetUp() override
    {
        putArticle(1, "VITE-M4", 1, "8001234567890");
        startProgram();
    }
    void expectLaidOut(forms::Form& f, const std::string& state)
    {
        SCOPED_TRACE(state);
        ASSERT_TRUE(f.visible());
        EXPECT_EQ(ambtest::layoutFaults(f), std::vector<std::string>{});
    }
};

TEST_F(WindowLayout, EachWindowAndStateShowsItsControlsWithoutCoveringEachOther)
{
    expectLaidOut(form(), "browsing");
    host.answerNext(forms::MsgResult::No);
    form().bottone[2].click();
    expectLaidOut(form(), "recalculation panel");
    form().selpre.command3d6[3].click();
    expectLaidOut(form(), "browsing again");
    form().bottone[1].click();
    expectLaidOut(editor(), "editor");
    editor().comando[4].click();
    expectLaidOut(editor(), "duplication panel");
    editor().comando[0].click();
    editor().comando[0].click();
    form().bottone[4].click();
    expectLaidOut(program->ambprov(), "usage check");
}

// The close box of the composition sheet asks before it drops the lines typed into it.
TEST_F(WindowLayout, NoCloseBoxDropsWhatWasTypedWithoutAsking)
{
    form().bottone[1].click();
    ASSERT_TRUE(editor().visible());
    EXPECT_EQ(ambtest::closeBoxFaults(editor(), host), std::vector<std::string>{});
}

} // namespace
