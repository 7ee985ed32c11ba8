// The windows as laid out: every control that shows lies inside the frame that holds it and
// inside the window, and no two of them cover each other.

#include "sales/ambscp/tests/ambscp_fixture.h"

#include "platform/testing/layout_check.h"

#include <string>
#include <vector>

using ServiceSheetsWindows = ambtest::ServiceSheetsTest;

TEST_F(ServiceSheetsWindows, EveryWindowKeepsItsControlsInsideWithoutCoveringEachOther)
{
    threeCustomers();
    startProgram();
    auto expectLaidOut = [](const forms::Form& f) {
        SCOPED_TRACE(f.name());
        ASSERT_TRUE(f.visible());
        EXPECT_EQ(ambtest::layoutFaults(f), std::vector<std::string>{});
    };
    expectLaidOut(main());
    main().b_lista.click();
    expectLaidOut(program->ambsel());
    program->ambsel().elenco.userClickCell(1, 0);
    main().bottone[ambscp::bottoneTabella].click();
    expectLaidOut(table());
    table().comando[ambscp::comandoChiudi].click();
    openSheet(1);
    expectLaidOut(sheet());
}
