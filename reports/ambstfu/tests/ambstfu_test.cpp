// The overdue received invoices: what fell due to the suppliers, without the agent box.

#include "common/invoicelists/testing/invoice_fixture.h"
#include "platform/testing/layout_check.h"
#include "reports/ambstfu/program.h"

namespace {

using amb::invoicelists::Lato;

class ReceivedOverdueTest : public ambtest::InvoiceProgramTest<ambstfu::Program>
{
};

TEST_F(ReceivedOverdueTest, ListsWhatFellDueToTheSuppliers)
{
    putSupplier(1, "FORNITORE UNO");
    auto f = ambtest::fattura("20240105", 1, 0, 0);
    // Due dates are written day first, unlike the invoice date above: 300 falls due on 5 February
    // and 200 on 5 March.
    f.scadenza = {"05022024", "05032024", "", ""};
    f.rata = {300, 200, 0, 0};
    putDocument(Lato::Ricevute, 1, f);
    startProgram();
    EXPECT_FALSE(window().Text3.visible());
    // The limit lies between the two due dates, so only the first instalment is overdue.
    window().text1[0].setText("10/02/2024");
    window().bottone[4].click();
    EXPECT_EQ(cell(1, 4), "05/02/2024");
    // The invoice's row shows both instalments, 300 + 200 = 500, while the total below takes only
    // the 300 already due.
    EXPECT_EQ(cell(1, 3), "500,00");
    EXPECT_EQ(cell(2, 2), "Totale");
    EXPECT_EQ(cell(2, 5), "300,00");
    EXPECT_NE(requestPdf().find("fatturericevutescadute.pdf"), std::string::npos);
    EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{});
}

} // namespace
