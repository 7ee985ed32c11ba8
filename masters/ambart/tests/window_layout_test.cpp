// The article window as laid out in each of its states: every control that shows lies inside
// the frame that holds it and inside the window, and no two of them cover each other.

#include "masters/ambart/tests/ambart_fixture.h"
#include "platform/testing/layout_check.h"

#include <string>
#include <vector>

namespace {

class WindowLayout : public ArticleProgram
{
protected:
    void SetUp() override
    {
        writeCodeTables();
        putArticle(1, "VITE-M4", "8001234567890");
        startProgram();
    }
    void expectLaidOut(const std::string& state)
    {
        SCOPED_TRACE(state);
        ASSERT_TRUE(form().visible());
        EXPECT_EQ(ambtest::layoutFaults(form()), std::vector<std::string>{});
    }
};

TEST_F(WindowLayout, EachStateShowsItsControlsWithoutCoveringEachOther)
{
    expectLaidOut("browsing");
    form().bottone[2].click();
    expectLaidOut("editing");
    form().bottone[10].click();
    expectLaidOut("extended description");
    form().dsagg.chiudi.click();
    form().bottone[8].click();
    form().bottone[11].click();
    expectLaidOut("utilities panel");
    form().selpre.command3d6[3].click();
    expectLaidOut("browsing again");
}

} // namespace
