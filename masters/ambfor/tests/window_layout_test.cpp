// The windows as laid out: every control that shows lies inside the frame that holds it and
// inside the window, no two of them cover each other and each caption fits.

#include "common/ambinc/ambinc.h"
#include "common/ambsel/ambsel.h"
#include "common/ambstis/ambstis.h"
#include "masters/ambfor/ambclii.h"
#include "masters/ambfor/ambclis.h"
#include "masters/ambfor/ambclis2.h"
#include "masters/ambfor/tests/ambfor_fixture.h"
#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"

#include <string>
#include <vector>

using ambtest::layoutFaults;

class WindowLayout : public SupplierProgram
{
protected:
    void SetUp() override
    {
        writeText(programFile("ambrelo.prg"), {"=FTR", "=PAG", "=PIA"});
        putSupplier(1, "ROSSI SPA");
        startProgram();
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
    form().b_lista.click();
    expectLaidOut(program->ambsel(), "");
    program->ambsel().indice.click();
    form().bottone[6].click();
    expectLaidOut(program->ambclis(), "");
    program->ambclis().righe.click();
    expectLaidOut(program->ambclis2(), "");
    program->ambclis2().dett.click();
    expectLaidOut(program->ambclis2(), "detail");
    program->ambclis2().indice.click();
    program->ambclis().bottone[0].click();
    form().bottone[5].click();
    expectLaidOut(program->ambclii(), "");
    program->importState.written = 1;
    program->ambclie().show();
    expectLaidOut(program->ambclie(), "");
    program->ambclie().unload();
    program->ambclii().bottone[0].click();
    form().bottone[7].click();
    expectLaidOut(program->ambinc(), "");
}

// The close box of the window asks before it drops the supplier being changed or entered anew.
TEST_F(WindowLayout, NoCloseBoxDropsWhatWasTypedWithoutAsking)
{
    EXPECT_EQ(ambtest::closeBoxFaults(form(), host), std::vector<std::string>{}) << "changed";
    form().bottone[8].click();
    form().bottone[1].click();
    EXPECT_EQ(ambtest::closeBoxFaults(form(), host), std::vector<std::string>{}) << "new";
}
