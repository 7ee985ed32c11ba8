// The windows as laid out: every control that shows lies inside the frame that holds it and
// inside the window, and no two of them cover each other.

#include "sales/ambscp/tests/ambscp_fixture.h"

#include "platform/testing/close_box_check.h"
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

// The services table's and the sheet's close boxes go back to the customer window as their "Esci"
// and "Chiudi" do, asking first when what was typed is not stored; a sheet stored goes unasked.
TEST_F(ServiceSheetsWindows, TheTableAndSheetCloseBoxesAskBeforeTheyDropWhatWasTyped)
{
    threeCustomers();
    startProgram();
    main().bottone[ambscp::bottoneTabella].click();
    ASSERT_TRUE(table().visible());
    EXPECT_EQ(ambtest::closeBoxFaults(table(), main(), host), std::vector<std::string>{})
        << "table";

    openSheet(1);
    EXPECT_EQ(ambtest::closeBoxFaults(sheet(), main(), host), std::vector<std::string>{})
        << "sheet";

    openSheet(1);
    sheet().ds[0].setText("VISURA");
    sheet().comando[ambscp::comandoSchedaMemorizza].click();
    ASSERT_FALSE(sheet().visible()) << host.lastMessage().text;
    openSheet(1);
    ASSERT_EQ(sheet().ds[0].text(), "VISURA");
    const size_t before = host.messages().size();
    sheet().userClose();
    EXPECT_FALSE(sheet().visible());
    EXPECT_EQ(host.messages().size(), before) << host.lastMessage().text;
}
