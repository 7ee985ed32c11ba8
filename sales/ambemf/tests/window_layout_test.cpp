// The windows as laid out: every control that shows lies inside the frame that holds it and
// inside the window, and no two of them cover each other.

#include "platform/testing/layout_check.h"
#include "sales/ambemf/ambxord.h"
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

TEST_F(WindowLayout, TheLedgerMovementWindowWithAndWithoutItsImbalance)
{
    writeTables([](amb::archives::CodeTables& t) {
        t.setVatCodeIssued(1, {"22", "", "", "", ""});
    });
    putCustomer(1, "ROSSI MARIO");
    putArticle();
    compose(ambemf::bottoneFattura, 1, 0, "1");
    issue();
    ambemf::Ambxord& w = program->ambxord();
    EXPECT_EQ(w.width(), 14910);
    EXPECT_EQ(w.height(), 8520);
    expectLaidOut(w, "proposal");
    w.dare[0].setText("100");
    w.calcolasbilancio();
    ASSERT_TRUE(w.Label1[5].visible());
    expectLaidOut(w, "imbalance");
}
