// The turnover analysis by supplier: the received invoices summed per supplier in the order of
// the suppliers' name index.

#include "common/invoicelists/testing/invoice_fixture.h"
#include "platform/testing/layout_check.h"
#include "reports/ambstfa/program.h"

namespace {

using amb::invoicelists::Lato;

class SupplierTurnoverTest : public ambtest::InvoiceProgramTest<ambstfa::Program>
{
};

TEST_F(SupplierTurnoverTest, SumsTheReceivedInvoicesPerSupplier)
{
    putSupplier(1, "ZETA FORNITURE");
    putSupplier(2, "ALFA FORNITURE");
    // The index in name order: ALFA first.
    putNameIndex("ambrelo.srf", 1, "ALFA FORNITURE", 2);
    putNameIndex("ambrelo.srf", 2, "ZETA FORNITURE", 1);
    putDocument(Lato::Ricevute, 1, ambtest::fattura("20240110", 1, 200, 44));
    putDocument(Lato::Ricevute, 2, ambtest::fattura("20240110", 2, 100, 22));
    // An issued invoice is not the supplier's.
    putCustomer(1, "CLIENTE");
    putDocument(Lato::Emesse, 1, ambtest::fattura("20240110", 1, 999, 0));
    startProgram();
    EXPECT_EQ(window().Label2[1].caption(), "Dal fornitore");
    window().text1[0].setText("01/01/2024");
    window().text1[1].setText("31/12/2024");
    window().bottone[4].click();
    EXPECT_EQ(cell(1, 0), "ALFA FORNITURE");
    EXPECT_EQ(cell(1, 4), "122,00");
    EXPECT_EQ(cell(2, 0), "ZETA FORNITURE");
    EXPECT_EQ(cell(2, 4), "244,00");
    EXPECT_EQ(cell(3, 0), "Totale");
    EXPECT_EQ(cell(3, 4), "366,00");
    EXPECT_NE(requestPdf().find("fatturatofornitori.pdf"), std::string::npos);
    // The supplier side's captions fit the window as the customer side's do.
    EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{});
}

} // namespace
