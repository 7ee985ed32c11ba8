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
// customer or the new DDT's boxes were changed since the DDT was proposed; No keeps the window
// as it is. Unchanged it closes unasked.
TEST_F(IssueProgram, TheStartCloseBoxAsksBeforeItDropsTheDdtHeaderTyped)
{
    putCustomer(1, "ROSSI SRL");
    putCustomer(2, "VERDI SPA");
    putArticle(1, "VITE", 5);
    const struct
    {
        const char* what;
        std::function<void(ambbol::Ambbol&)> change;
    } changes[] = {
        {"the weight", [](ambbol::Ambbol& w) { w.Text3[3].setText("12"); }},
        {"the destination", [](ambbol::Ambbol& w) { w.Text2[8].setText("VIA ROMA 1"); }},
        {"the customer", [](ambbol::Ambbol& w) { w.HScroll1.setValue(2); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        startProgram();
        ASSERT_TRUE(start().visible());
        c.change(start());
        host.clearMessages();
        host.answerNext(forms::MsgResult::No,
                        "I dati inseriti non sono stati memorizzati: uscire senza memorizzarli?");
        start().userClose();
        EXPECT_EQ(host.messages().size(), 1u);
        EXPECT_TRUE(start().visible());
        host.answerNext(forms::MsgResult::Yes,
                        "I dati inseriti non sono stati memorizzati: uscire senza memorizzarli?");
        start().userClose();
        EXPECT_FALSE(start().visible());
    }

    startProgram();
    host.clearMessages();
    start().userClose();
    EXPECT_FALSE(start().visible());
    EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
}
