// The windows as laid out: every control that shows lies inside the frame that holds it and
// inside the window, and no two of them cover each other.

#include "platform/testing/layout_check.h"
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

TEST_F(WindowLayout, TheFinalisationOfAnElectronicInvoiceWithItsSummaryPanel)
{
    putCustomer(1, "COMUNE DI PRATO", [](amb::records::RecCliente& c) { c.pa = "1"; });
    startProgram();
    startDocument(ambemf::bottoneFatturaPA);
    rows().comando[ambemf::comandoAvanti].click();
    expectLaidOut(finish(), "electronic invoice");
    finish().ccomando[0].click();
    expectLaidOut(finish(), "summary panel");
}
