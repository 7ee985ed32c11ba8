// The window as laid out with each of its sections: every control that shows lies inside the
// picture that holds it and inside the window, and no two of them cover each other.

#include "tax/ambkf24/tests/ambkf24_fixture.h"

#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"

#include <string>
#include <vector>

using ambtest::F24Program;

TEST_F(F24Program, EverySectionKeepsItsControlsInsideWithoutCoveringEachOther)
{
    startProgram();
    for (int k = 0; k < 5; ++k) {
        form().comandoo[k].click();
        SCOPED_TRACE("section " + std::to_string(k));
        ASSERT_TRUE(form().visible());
        EXPECT_EQ(ambtest::layoutFaults(form()), std::vector<std::string>{});
    }
}

// The close box ends the program, asking first while the form holds data typed and not saved; a
// form with nothing typed ends unasked.
TEST_F(F24Program, TheCloseBoxAsksBeforeItDropsTheTypedForm)
{
    startProgram();
    ASSERT_TRUE(form().visible());
    const size_t before = host.messages().size();
    EXPECT_EQ(ambtest::closeBoxFaults(form(), host), std::vector<std::string>{});
    EXPECT_GT(host.messages().size(), before) << "the form was typed into";

    host.answerNext(forms::MsgResult::No); // the save offer "Nuovo" makes for the typing
    form().comando[ambkf24::comandoNuovo].click();
    ASSERT_TRUE(form().visible());
    const size_t asked = host.messages().size();
    form().userClose();
    EXPECT_FALSE(form().visible());
    EXPECT_EQ(host.messages().size(), asked) << host.lastMessage().text;
}
