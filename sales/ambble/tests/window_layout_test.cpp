// The windows as laid out: every control that shows lies inside the frame that holds it and
// inside the window, and no two of them cover each other.

#include "sales/ambble/tests/ambble_fixture.h"

#include "common/ambsel/ambsel.h"
#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"

#include <string>
#include <vector>

TEST_F(DdtProgram, WindowsKeepTheirControlsInsideWithoutCoveringEachOther)
{
    putCustomer(1, "ROSSI SRL");
    putArticle(1, "VITE", 5);
    putDdt(1, 45, "20240316", 1, 3);
    putBody("b3", heading(), 1, 3, 10);
    startProgram();
    const auto expectLaidOut = [](const forms::Form& f) {
        SCOPED_TRACE(f.name());
        ASSERT_TRUE(f.visible());
        EXPECT_EQ(ambtest::layoutFaults(f), std::vector<std::string>{});
    };
    expectLaidOut(registro());
    clickRecord(1);
    expectLaidOut(testata());
    testata().b_lista.click();
    expectLaidOut(program->ambsel());
    program->ambsel().indice.click();
    testata().b_ins.click();
    expectLaidOut(righe());
    righe().comando[ambble::comandoEsci].click();
    registro().indice[ambble::indiceStampa].click();
    expectLaidOut(program->ambbles());
}

// The close box of a stored DDT's rows goes back unasked while they are as opened, and asks
// before it drops rows typed or changed in them.
TEST_F(DdtProgram, NoCloseBoxDropsWhatWasTypedWithoutAsking)
{
    putCustomer(1, "ROSSI SRL");
    putArticle(1, "VITE", 5);
    putDdt(1, 45, "20240316", 1, 3);
    putBody("b3", heading(), 1, 3, 10);
    startProgram();
    clickRecord(1);
    testata().b_ins.click();
    ASSERT_TRUE(righe().visible());
    righe().userClose();
    EXPECT_FALSE(righe().visible());
    EXPECT_TRUE(registro().visible());
    EXPECT_TRUE(host.messages().empty());
    clickRecord(1);
    testata().b_ins.click();
    ASSERT_TRUE(righe().visible());
    EXPECT_EQ(ambtest::closeBoxFaults(righe(), host), std::vector<std::string>{});
}

// The header dialog of a stored DDT goes back to the register by its close box, asking first
// while its boxes or lists were changed since they were read from the body file; the next
// opening reads them again and closes unasked.
TEST_F(DdtProgram, TheHeaderCloseBoxAsksBeforeItDropsTheHeaderTyped)
{
    putCustomer(1, "ROSSI SRL");
    putArticle(1, "VITE", 5);
    putDdt(1, 45, "20240316", 1, 3);
    putBody("b3", heading(), 1, 3, 10);
    startProgram();
    const auto closesUnasked = [this](const char* when) {
        SCOPED_TRACE(when);
        clickRecord(1);
        ASSERT_TRUE(testata().visible());
        const size_t before = host.messages().size();
        testata().userClose();
        EXPECT_FALSE(testata().visible());
        EXPECT_TRUE(registro().visible());
        EXPECT_EQ(host.messages().size(), before) << host.lastMessage().text;
    };
    closesUnasked("as read");
    for (int box : {ambble::casellaPeso, 8}) {
        SCOPED_TRACE(box);
        clickRecord(1);
        forms::TextBox& typed = box == 8 ? testata().Text2[8] : testata().Text3[box];
        EXPECT_EQ(ambtest::closeBoxFaults(testata(), typed, registro(), host),
                  std::vector<std::string>{});
        closesUnasked("the next opening");
    }

    clickRecord(1);
    testata().Combo2.setListIndex(1);
    EXPECT_EQ(ambtest::changedCloseBoxFaults(testata(), registro(), host,
                                             [this] { return testata().Combo2.listIndex() == 1; }),
              std::vector<std::string>{});
}
