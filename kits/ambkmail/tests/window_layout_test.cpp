// The kit's windows as laid out: every control that shows lies inside the window, no two of
// them cover each other and every caption fits.

#include "kits/ambkmail/tests/ambkmail_fixture.h"
#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class WindowLayout : public KitProgram
{
protected:
    // `byDesign`: faults the window has on purpose.
    void expectLaidOut(const forms::Form& f, const std::vector<std::string>& byDesign = {})
    {
        SCOPED_TRACE(f.name());
        ASSERT_TRUE(f.visible());
        std::vector<std::string> faults = ambtest::layoutFaults(f);
        std::erase_if(faults, [&](const std::string& s) {
            return std::find(byDesign.begin(), byDesign.end(), s) != byDesign.end();
        });
        EXPECT_EQ(faults, std::vector<std::string>{});
    }
};

TEST_F(WindowLayout, MainWindowEditorAndChoiceList)
{
    putCustomers({customer("ROSSI", "rossi@example.it")});
    startProgram();
    // The second name line shares the heading "Nominativo" of the first.
    expectLaidOut(form(), {"elenco column 1 has no heading"});
    form().bottone[1].click();
    expectLaidOut(program->ambnote());
    program->ambnote().bottone[1].click();
    expectLaidOut(program->ambsel());
}

// The close box of the notes editor asks before it drops a note being typed.
TEST_F(WindowLayout, NoCloseBoxDropsWhatWasTypedWithoutAsking)
{
    putCustomers({customer("ROSSI", "rossi@example.it")});
    startProgram();
    form().bottone[1].click();
    EXPECT_EQ(ambtest::closeBoxFaults(program->ambnote(), host), std::vector<std::string>{});
}

} // namespace
