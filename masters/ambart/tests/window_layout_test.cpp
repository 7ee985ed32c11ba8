// The article window as laid out in each of its states: every control that shows lies inside
// the frame that holds it and inside the window, and no two of them cover each other.

#include "masters/ambart/ambarti.h"
#include "masters/ambart/ambartr.h"
#include "masters/ambart/article_reports.h"
#include "masters/ambart/tests/ambart_fixture.h"
#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"

#include <string>
#include <vector>

namespace {

// Drives the article window by clicks from one state to the next and asks ambtest for the layout
// faults, which come back as strings and must be an empty list, so a failure prints the faults
// themselves. The code tables and one article are written before the program starts, so it opens
// on data already there. Each test then works on one running program, where a click depends on the
// state left by the clicks before it.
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
        // A failed ASSERT leaves only this helper, not the test that called it: the layout is not
        // measured, but the test goes on to its next state.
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

TEST_F(WindowLayout, SideWindowsShowTheirControlsWithoutCoveringEachOther)
{
    form().bottone[5].click();
    // EXPECT with a closing word lets one run report the faults of all five windows, each under
    // its own name.
    EXPECT_EQ(ambtest::layoutFaults(program->ambarti()), std::vector<std::string>{}) << "import";
    program->ambarti().text2[0].setText(companyFile("none.txt"));
    writeBytes(companyFile("one.txt"), "A1\r\n");
    program->ambarti().text2[0].setText(companyFile("one.txt"));
    program->ambarti().text2[1].setText("10");
    // The answers are queued before the click, because the questions come up while the click is
    // being handled.
    host.answerNext(forms::MsgResult::Yes, "Test completo?");
    host.answerNext(forms::MsgResult::Yes, "Iniziare il test?");
    program->ambarti().bottone[2].click();
    // Without the review window there is nothing to measure, so the test stops here.
    ASSERT_TRUE(program->ambarte().visible());
    EXPECT_EQ(ambtest::layoutFaults(program->ambarte()), std::vector<std::string>{}) << "review";
    program->ambarte().bottone[0].click();
    program->ambarti().bottone[0].click();
    form().bottone[11].click();
    form().selpre.command3d6[5].click();
    EXPECT_EQ(ambtest::layoutFaults(program->ambartr()), std::vector<std::string>{}) << "prices";
    program->ambartr().bottone[0].click();
    form().selpre.command3d6[3].click();
    form().bottone[6].click();
    EXPECT_EQ(ambtest::layoutFaults(program->ambstms()), std::vector<std::string>{}) << "card";
    form().bottone[7].click();
    EXPECT_EQ(ambtest::layoutFaults(program->ambarta()), std::vector<std::string>{}) << "sales";
}

// The close box of the window asks before it drops the article being changed or entered anew.
TEST_F(WindowLayout, NoCloseBoxDropsWhatWasTypedWithoutAsking)
{
    EXPECT_EQ(ambtest::closeBoxFaults(form(), host), std::vector<std::string>{}) << "changed";
    form().bottone[8].click();
    form().bottone[1].click();
    EXPECT_EQ(ambtest::closeBoxFaults(form(), host), std::vector<std::string>{}) << "new";
}

} // namespace
