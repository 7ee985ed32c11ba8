// The window as laid out with each of its sections: every control that shows lies inside the
// picture that holds it and inside the window, and no two of them cover each other.

#include "tax/ambkf24/tests/ambkf24_fixture.h"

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
