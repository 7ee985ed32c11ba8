// The windows as laid out: every control that shows lies inside the frame that holds it and
// inside the window, and no two of them cover each other.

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
