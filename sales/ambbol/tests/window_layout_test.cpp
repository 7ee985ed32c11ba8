// The windows as laid out: every control that shows lies inside the frame that holds it and
// inside the window, and no two of them cover each other.

#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"
#include "sales/ambbol/tests/ambbol_fixture.h"

#include "common/ambsel/ambsel.h"

#include <string>
#include <vector>

TEST_F(IssueProgram, WindowsKeepTheirControlsInsideWithoutCoveringEachOther)
{
    putCustomer(1, "ROSSI SRL");
    putArticle(1, "VITE", 5);
    startProgram();
    const auto expectLaidOut = [](const forms::Form& f) {
        SCOPED_TRACE(f.name());
        ASSERT_TRUE(f.visible());
        EXPECT_EQ(ambtest::layoutFaults(f), std::vector<std::string>{});
    };
    expectLaidOut(start());
    start().b_lista.click();
    expectLaidOut(program->ambsel());
    program->ambsel().indice.click();
    start().bottone[ambbol::bottoneContinua].click();
    expectLaidOut(rows());
}

// The close box of the rows asks before it drops rows typed and not confirmed.
TEST_F(IssueProgram, NoCloseBoxDropsWhatWasTypedWithoutAsking)
{
    putCustomer(1, "ROSSI SRL");
    putArticle(1, "VITE", 5);
    startProgram();
    start().b_lista.click();
    program->ambsel().indice.click();
    start().bottone[ambbol::bottoneContinua].click();
    ASSERT_TRUE(rows().visible());
    EXPECT_EQ(ambtest::closeBoxFaults(rows(), host), std::vector<std::string>{});
}

// The start window's close box ends the program as "Fine lavoro" does, asking first while the
// new DDT's boxes were changed since the DDT was proposed, or the customer's since it was shown;
// No keeps the window as it is. Unchanged, another customer chosen, it closes unasked.
TEST_F(IssueProgram, TheStartCloseBoxAsksBeforeItDropsTheDdtHeaderTyped)
{
    putCustomer(1, "ROSSI SRL");
    putCustomer(2, "VERDI SPA");
    putArticle(1, "VITE", 5);
    for (int box : {3, 8}) {
        SCOPED_TRACE(box);
        startProgram();
        forms::TextBox& typed = box == 8 ? start().Text2[8] : start().Text3[box];
        EXPECT_EQ(ambtest::closeBoxFaults(start(), typed, host), std::vector<std::string>{});
    }

    // Another customer chosen is no change of the new DDT.
    startProgram();
    start().HScroll1.setValue(2);
    ASSERT_EQ(start().numerocliente(), 2);
    host.clearMessages();
    start().userClose();
    EXPECT_FALSE(start().visible());
    EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
}
