// The windows as laid out: every control that shows lies inside the frame that holds it and
// inside the window, and no two of them cover each other.

#include "platform/testing/layout_check.h"
#include "sales/ambemf/ambemff.h"
#include "sales/ambemf/ambemfr.h"
#include "sales/ambemf/tests/ambemf_fixture.h"

#include <string>
#include <vector>

using ambtest::layoutFaults;

class WindowLayout : public IssueProgram
{
protected:
    void expectLaidOut(const forms::Form& f, const std::string& state)
    {
        SCOPED_TRACE(f.name() + " " + state);
        ASSERT_TRUE(f.visible());
        EXPECT_EQ(layoutFaults(f), std::vector<std::string>{});
    }
};

TEST_F(WindowLayout, ControlsStayInsideTheirFramesAndTheWindowWithoutCoveringEachOther)
{
    putCustomer(1, "COMUNE DI PRATO", [](amb::records::RecCliente& c) { c.pa = "1"; });
    setCount(Slot::DocumentiTrasporto, 1);
    setCount(Slot::RicevuteFiscali, 1);
    startProgram();
    expectLaidOut(customers(), "customer");
    startDocument(ambemf::bottoneFattura);
    expectLaidOut(rows(), "new invoice");
    rows().comando[ambemf::comandoAvanti].click();
    expectLaidOut(finish(), "finalisation");
}

TEST_F(WindowLayout, TheImportSelectorsAreLaidOut)
{
    putCustomer(1, "ROSSI SRL");
    setCount(Slot::DocumentiTrasporto, 1);
    setCount(Slot::RicevuteFiscali, 1);
    startProgram();
    startDocument(ambemf::bottoneFattura);
    struct Case
    {
        int button;
        forms::Form& selector;
        forms::ImageButton& leave;
    };
    for (const Case& c :
         {Case{ambemf::comandoDdt, program->ambemfb(), program->ambemfb().bottone[0]},
          Case{ambemf::comandoRicevute, program->ambemfr(), program->ambemfr().bottone[0]},
          Case{ambemf::comandoFattura, program->ambemff(), program->ambemff().bottone[0]},
          Case{ambemf::comandoPreventivo, program->ambemfp(), program->ambemfp().bottone[0]}}) {
        rows().comando[c.button].click();
        expectLaidOut(c.selector, "selector");
        c.leave.click();
        ASSERT_TRUE(rows().visible());
    }
}
