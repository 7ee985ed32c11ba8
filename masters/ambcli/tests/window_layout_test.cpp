// The windows as laid out: every control that shows lies inside the frame that holds it and
// inside the window, and no two of them cover each other.

#include "common/ambinc/ambinc.h"
#include "common/ambinc/ambinca.h"
#include "common/ambinc/ambincc.h"
#include "common/ambstis/ambstis.h"
#include "masters/ambcli/ambclii.h"
#include "masters/ambcli/ambclis.h"
#include "masters/ambcli/ambstcb.h"
#include "masters/ambcli/tests/ambcli_fixture.h"
#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"

#include <string>
#include <vector>

using ambtest::layoutFaults;

class WindowLayout : public CustomerProgram
{
protected:
    void SetUp() override
    {
        writeText(programFile("ambrelo.prg"), {"=FTE", "=INC", "=PIA"});
        putCustomer(1, "ROSSI SPA");
        putAccounts({{"05030001  ", ""}});
        startProgram();
    }
    // Invoice 7 of customer 1 in two instalments of 610, listed from the customer window.
    void toInvoiceList()
    {
        amb::records::RecFattura f;
        f.numcli = 1;
        f.numero = "7";
        f.rata = {610, 610, 0, 0};
        writeRecord("ambrelo.fte", 1, f);
        setCount(Slot::FattureEmesse, 1);
        form().bottone[7].click();
    }
    // That invoice's collection typed and taken on to its journal entry.
    void toCollectionEntry()
    {
        toInvoiceList();
        program->ambinc().elenco.userClickCell(1, 0);
        program->ambinca().dver[0].setText("15/03/2024");
        program->ambinca().ver[0].setText("610");
        program->ambinca().bottone[1].click();
    }
    void expectLaidOut(const forms::Form& f, const std::string& state)
    {
        SCOPED_TRACE(f.name() + " " + state);
        ASSERT_TRUE(f.visible());
        EXPECT_EQ(layoutFaults(f), std::vector<std::string>{});
    }
};

TEST_F(WindowLayout, ControlsStayInsideTheirFramesAndTheWindowWithoutCoveringEachOther)
{
    expectLaidOut(form(), "browsing");
    form().bottone[2].click();
    expectLaidOut(form(), "editing");
    form().bottone[8].click();

    form().bottone[5].click();
    expectLaidOut(program->ambclii(), "");
    program->ambclii().bottone[0].click();
    form().bottone[6].click();
    expectLaidOut(program->ambclis(), "");
    program->ambclis().dett.click();
    expectLaidOut(program->ambclis(), "detail");
    program->ambclis().bottone[0].click();
    form().bottone[11].click();
    expectLaidOut(program->ambstis(), "");
    program->ambstis().bottone[0].click();
    form().bottone[13].click();
    expectLaidOut(program->ambstcb(), "");
}

TEST_F(WindowLayout, InvoiceListCollectionAndEntryWindows)
{
    toInvoiceList();
    expectLaidOut(program->ambinc(), "");
    program->ambinc().elenco.userClickCell(1, 0);
    expectLaidOut(program->ambinca(), "");
    program->ambinca().dver[0].setText("15/03/2024");
    program->ambinca().ver[0].setText("610");
    program->ambinca().bottone[1].click();
    expectLaidOut(program->ambincc(), "");
}

// The close box of a window in which a record is being typed asks before it drops it: the
// customer being changed or entered anew, and the entry of a collection being typed.
TEST_F(WindowLayout, NoCloseBoxDropsWhatWasTypedWithoutAsking)
{
    using ambtest::closeBoxFaults;
    EXPECT_EQ(closeBoxFaults(form(), host), std::vector<std::string>{}) << "changed";
    form().bottone[8].click();
    form().bottone[1].click();
    ASSERT_EQ(form().modo(), amb::masters::Modo::New);
    EXPECT_EQ(closeBoxFaults(form(), host), std::vector<std::string>{}) << "new";
    form().bottone[8].click();

    toCollectionEntry();
    ASSERT_TRUE(program->ambincc().visible());
    EXPECT_EQ(closeBoxFaults(program->ambincc(), host), std::vector<std::string>{});
}
