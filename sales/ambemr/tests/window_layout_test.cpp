// The windows as laid out: every control that shows lies inside the frame that holds it and
// inside the window, and no two of them cover each other.

#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"
#include "sales/ambemr/tests/ambemr_fixture.h"

#include "common/ambsel/ambsel.h"

#include <string>
#include <vector>

TEST_F(ReceiptProgram, WindowsKeepTheirControlsInsideWithoutCoveringEachOther)
{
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
    toHeader();
    expectLaidOut(rows());
    enterRow(0, "vi", "1");
    rows().comando[amb::docedit::righeConferma].click();
    expectLaidOut(header());
}

// The close boxes of the receipt's rows and header ask before they drop the receipt being issued.
TEST_F(ReceiptProgram, NoCloseBoxDropsWhatWasTypedWithoutAsking)
{
    startProgram();
    toHeader();
    EXPECT_EQ(ambtest::closeBoxFaults(rows(), host), std::vector<std::string>{}) << "rows";
    rows().comando[amb::docedit::righeAnnulla].click();
    ASSERT_TRUE(start().visible());
    start().b_lista.click();
    program->ambsel().indice.click();
    toHeader();
    enterRow(0, "vi", "1");
    rows().comando[amb::docedit::righeConferma].click();
    ASSERT_TRUE(header().visible());
    EXPECT_EQ(ambtest::closeBoxFaults(header(), host), std::vector<std::string>{});
}

// The start window's close box ends the program as "Fine lavoro" does, asking first while the
// transport data or the movements' description were changed since the receipt was proposed; No
// keeps the window as it is. Unchanged it closes unasked.
TEST_F(ReceiptProgram, TheStartCloseBoxAsksBeforeItDropsTheReceiptHeaderTyped)
{
    for (bool packages : {true, false}) {
        SCOPED_TRACE(packages ? "the packages" : "the movements' description");
        startProgram();
        forms::TextBox& typed = packages ? start().Text3[2] : start().magazzino;
        EXPECT_EQ(ambtest::closeBoxFaults(start(), typed, host), std::vector<std::string>{});
    }

    startProgram();
    host.clearMessages();
    start().userClose();
    EXPECT_FALSE(start().visible());
    EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
}
