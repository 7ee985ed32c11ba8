// The windows as laid out: every control that shows lies inside the frame that holds it and
// inside the window, and no two of them cover each other.

#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"
#include "sales/ambacq/tests/ambacq_fixture.h"

#include "common/ambsel/ambsel.h"

#include <string>
#include <vector>

TEST_F(ReceiptProgram, WindowsKeepTheirControlsInsideWithoutCoveringEachOther)
{
    putSupplier(1, "ROSSI FORNITURE");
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
    start().b_ins.click();
    expectLaidOut(rows());
}

// The close box of the rows asks before it drops rows typed and not confirmed.
TEST_F(ReceiptProgram, NoCloseBoxDropsWhatWasTypedWithoutAsking)
{
    putSupplier(1, "ROSSI FORNITURE");
    putArticle(1, "VITE", 5);
    startProgram();
    start().b_lista.click();
    program->ambsel().indice.click();
    start().b_ins.click();
    ASSERT_TRUE(rows().visible());
    EXPECT_EQ(ambtest::closeBoxFaults(rows(), host), std::vector<std::string>{});
}
