// The windows as laid out: every control that shows lies inside the frame that holds it and
// inside the window, and no two of them cover each other.

#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"
#include "sales/ambrfe/tests/ambrfe_fixture.h"

#include "sales/ambrfe/ambftea.h"
#include "sales/ambrfe/ambftem.h"
#include "sales/ambrfe/ambftex.h"

#include "common/ambsel/ambsel.h"

#include <string>
#include <vector>

TEST_F(ReceiptProgram, WindowsKeepTheirControlsInsideWithoutCoveringEachOther)
{
    putCustomer(1, "ROSSI SRL");
    putReceipt(1, "1", "20240101", 1);
    startProgram();
    for (bool choice : {false, true}) {
        SCOPED_TRACE(choice);
        if (choice)
            reg().bottone[ambrfe::bottoneRiordina].click();
        ASSERT_TRUE(reg().visible());
        EXPECT_EQ(ambtest::layoutFaults(reg()), std::vector<std::string>{});
    }
    reg().bottone[ambrfe::bottonePerNumero].setVisible(false);
    reg().bottone[ambrfe::bottonePerData].setVisible(false);
    reg().bottone[ambrfe::bottoneRiordina].setVisible(true);
    reg().elenco.userClickCell(1, 2);
    ASSERT_TRUE(program->ambftea().visible());
    EXPECT_EQ(ambtest::layoutFaults(program->ambftea()), std::vector<std::string>{});
    program->ambftea().bottone[ambrfe::editorRighe].click();
    ASSERT_TRUE(program->ambftex().visible());
    EXPECT_EQ(ambtest::layoutFaults(program->ambftex()), std::vector<std::string>{});
    program->ambftex().comando[0].click();
    program->ambftea().bottone[ambrfe::editorCliente].click();
    ASSERT_TRUE(program->ambftem().visible());
    EXPECT_EQ(ambtest::layoutFaults(program->ambftem()), std::vector<std::string>{});
    program->ambftem().b_lista.click();
    ASSERT_TRUE(program->ambsel().visible());
    EXPECT_EQ(ambtest::layoutFaults(program->ambsel()), std::vector<std::string>{});
}

// The close boxes of the editor and of the windows it opens ask before they drop a receipt or
// rows being changed; those windows go back to the editor.
TEST_F(ReceiptProgram, NoCloseBoxDropsWhatWasTypedWithoutAsking)
{
    putCustomer(1, "ROSSI SRL");
    putReceipt(1, "1", "20240101", 1);
    startProgram();
    reg().elenco.userClickCell(1, 2);
    ASSERT_TRUE(program->ambftea().visible());
    program->ambftea().bottone[ambrfe::editorRighe].click();
    ASSERT_TRUE(program->ambftex().visible());
    EXPECT_EQ(ambtest::closeBoxFaults(program->ambftex(), program->ambftea(), host),
              std::vector<std::string>{})
        << "rows";
    ASSERT_TRUE(program->ambftea().visible());
    program->ambftea().bottone[ambrfe::editorCliente].click();
    ASSERT_TRUE(program->ambftem().visible());
    EXPECT_EQ(ambtest::closeBoxFaults(program->ambftem(), program->ambftea(), host),
              std::vector<std::string>{})
        << "customer";
    ASSERT_TRUE(program->ambftea().visible());
    EXPECT_EQ(ambtest::closeBoxFaults(program->ambftea(), host), std::vector<std::string>{})
        << "editor";
}
