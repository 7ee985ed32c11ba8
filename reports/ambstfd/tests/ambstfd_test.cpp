// The received-invoice schedule: the instalments owed to the suppliers, without the agent box.

#include "common/invoicelists/testing/invoice_fixture.h"
#include "platform/testing/layout_check.h"
#include "reports/ambstfd/program.h"

namespace {

using amb::invoicelists::Lato;

class ReceivedScheduleTest : public ambtest::InvoiceProgramTest<ambstfd::Program>
{
};

// One instalment of 300 with 100 already paid must be listed with the 200,00 still open, followed
// directly by the total row.
TEST_F(ReceivedScheduleTest, ListsWhatIsOwedToTheSuppliers)
{
    putSupplier(1, "FORNITORE UNO");
    auto f = ambtest::fattura("20240105", 1, 0, 0);
    // The due date is written with the year last, unlike the invoice date passed to fattura above,
    // which has it first. It falls inside the range typed below, so the instalment is listed.
    f.scadenza[0] = "05022024";
    f.rata[0] = 300;
    f.pagato[0] = 100;
    putDocument(Lato::Ricevute, 1, f);
    startProgram();
    EXPECT_FALSE(window().Text3.visible());
    EXPECT_EQ(window().Label1.caption(), "Fornitore");
    window().text1[0].setText("01/01/2024");
    window().text1[1].setText("31/12/2024");
    window().bottone[4].click();
    EXPECT_EQ(cell(1, 2), "FORNITORE UNO");
    EXPECT_EQ(cell(1, 5), "200,00");
    EXPECT_EQ(cell(2, 2), "Totale");
    EXPECT_NE(requestPdf().find("scadenziariofatturericevute.pdf"), std::string::npos);
    EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{});
}

} // namespace
