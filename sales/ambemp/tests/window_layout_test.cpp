// The windows as laid out: every control that shows lies inside the frame that holds it and
// inside the window, and no two of them cover each other.

#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"
#include "sales/ambemp/ambempt.h"
#include "sales/ambemp/ambempx.h"
#include "sales/ambemp/tests/ambemp_fixture.h"

#include <string>
#include <vector>

namespace {

using ambtest::layoutFaults;

class FeeWindowLayout : public FeeProgram
{
};

TEST_F(FeeWindowLayout, ControlsStayInsideTheirFramesAndTheWindowWithoutCoveringEachOther)
{
    putCustomer(1, "*ROSSI MARIO", [](amb::records::RecCliente& c) { c.eliminato = 1; });
    startProgram();
    ASSERT_TRUE(customers().visible());
    ASSERT_TRUE(customers().label2.visible());
    EXPECT_EQ(layoutFaults(customers()), std::vector<std::string>{});
}

// The customer window's close box ends the program as "Fine lavoro" does, asking first while the
// engagement's lines or the VAT regimes typed or chosen, or the customer's boxes changed since
// it was shown, would be dropped; as set up, another customer chosen, it ends unasked.
TEST_F(FeeWindowLayout, TheCustomerCloseBoxAsksBeforeItDropsTheEngagementTyped)
{
    putCustomer(1, "ROSSI MARIO");
    putCustomer(2, "VERDI SPA");
    for (bool card : {false, true}) {
        startProgram();
        forms::TextBox& box = card ? customers().Text2[8] : customers().Text3[0];
        EXPECT_EQ(ambtest::closeBoxFaults(customers(), box, host), std::vector<std::string>{});
    }

    startProgram();
    customers().ivaant.setListIndex(1);
    EXPECT_EQ(ambtest::changedCloseBoxFaults(
                  customers(), host, [this] { return customers().ivaant.listIndex() == 1; }),
              std::vector<std::string>{});

    // Another customer chosen is no change.
    startProgram();
    customers().HScroll1.setValue(2);
    host.clearMessages();
    customers().userClose();
    EXPECT_FALSE(customers().visible());
    EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
}

TEST_F(FeeWindowLayout, TheRowsAndTheHeaderOfAFeeNote)
{
    putCustomer(1, "ROSSI MARIO");
    startProgram();
    customers().bottone[ambemp::bottoneParcella].click();
    ambemp::Ambempx& rows = program->ambempx();
    ASSERT_TRUE(rows.visible());
    EXPECT_EQ(layoutFaults(rows), std::vector<std::string>{});
    rows.prezzo[0].setText("100");
    rows.comando[ambemp::comandoConferma].click();
    ambemp::Ambempt& header = program->ambempt();
    ASSERT_TRUE(header.visible());
    EXPECT_EQ(layoutFaults(header), std::vector<std::string>{});
}

TEST_F(FeeWindowLayout, TheProformaStoreDialogs)
{
    putCustomer(1, "ROSSI MARIO");
    startProgram();
    customers().bottone[ambemp::bottoneProforma].click();
    for (const char* name : {"ambempb", "ambemps"})
        host.whenModal(name, [name](forms::Form& f) {
            SCOPED_TRACE(name);
            EXPECT_EQ(layoutFaults(f), std::vector<std::string>{});
            f.hide();
        });
    program->ambempx().leggeproforma();
    program->ambempx().salvaproforma();
}

// The rows' and the header's close boxes go back to the customer choice as "Annulla" does, asking
// first when rows were typed; unasked while the rows are as the window set them up.
TEST_F(FeeWindowLayout, TheRowsAndHeaderCloseBoxesAskBeforeTheyDropTypedRows)
{
    putCustomer(1, "ROSSI MARIO");
    startProgram();
    customers().bottone[ambemp::bottoneParcella].click();
    ambemp::Ambempx& rows = program->ambempx();
    ASSERT_TRUE(rows.visible());
    EXPECT_EQ(ambtest::closeBoxFaults(rows, customers(), host), std::vector<std::string>{});

    const size_t before = host.messages().size();
    customers().bottone[ambemp::bottoneParcella].click();
    ASSERT_TRUE(rows.visible());
    rows.userClose();
    EXPECT_FALSE(rows.visible());
    EXPECT_TRUE(customers().visible());
    EXPECT_EQ(host.messages().size(), before) << "nothing typed, nothing asked";

    customers().bottone[ambemp::bottoneParcella].click();
    rows.prezzo[0].setText("100");
    rows.comando[ambemp::comandoConferma].click();
    ASSERT_TRUE(program->ambempt().visible());
    EXPECT_EQ(ambtest::closeBoxFaults(program->ambempt(), customers(), host),
              std::vector<std::string>{})
        << "header";
}

} // namespace
