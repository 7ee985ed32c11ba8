// The payment check of the suppliers: the suppliers' side of the shared window, over the
// received invoices, without the agent filter.

#include "common/records/invoice.h"
#include "common/report/print_file.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/layout_check.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "reports/ambstfp/program.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class SupplierCheck : public ambtest::ArchivesTest
{
protected:
    // Everything the check reads is in place before startModule, which comes last; the tests find
    // the program already started.
    void SetUp() override
    {
        ambtest::ArchivesTest::SetUp();
        vb::Err err;
        ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(5, 3, 2024)));
        putSupplier(1, "ALFA SRL", [](amb::records::RecFornitore& f) {
            f.indirizzo = "VIA ALFA 1";
            f.citta = "BARI";
        });
        // A deleted supplier that still has an invoice, F-8 below, to show that neither appears in
        // the list.
        putSupplier(2, "BETA SNC", [](amb::records::RecFornitore& f) { f.eliminato = 1; });
        amb::records::RecFattura h;
        h.numcli = 1;
        h.numero = "F-7";
        h.dataregistrazione = "20240202";
        h.dataemissione = "20240131";
        // Of the four instalments only the first has an amount, so the invoice's 90,00 is expected
        // on a single row.
        h.rata = {90, 0, 0, 0};
        writeRecord("ambrelo.ftr", 1, h);
        // The same record is reused, so F-8 keeps the dates and the 90 of F-7 and differs only in
        // supplier and number.
        h.numcli = 2;
        h.numero = "F-8";
        writeRecord("ambrelo.ftr", 2, h);
        // The invoices are written directly by record number, so the counter is set separately and
        // must match the two records.
        setCount(Slot::FattureRicevute, 2);
        ambtest::startModule(program, host, install());
    }
    amb::paystatus::PaymentCheck& w() { return program->ambstfp(); }
    std::string cell(int r, int c) { return vb::trim(w().elenco.textMatrix(r, c)); }

    ambtest::HeadlessHost host;
    std::unique_ptr<ambstfp::Program> program;
};

TEST_F(SupplierCheck, TheSuppliersAreCheckedOverTheReceivedInvoices)
{
    ASSERT_TRUE(w().visible());
    EXPECT_EQ(w().caption(), "Controllo pagamenti fornitori");
    EXPECT_EQ(w().elenco.textMatrix(0, 0), "Fornitore");
    EXPECT_EQ(w().Label4.caption(), "Dal fornitore");
    EXPECT_EQ(w().clipag.caption(), "Stampa un fornitore/pagina");
    EXPECT_FALSE(w().Text3.visible());
    EXPECT_EQ(ambtest::layoutFaults(w()), std::vector<std::string>{});
    // The hidden box is given a value on purpose: the supplier's row must still be listed, so the
    // text does not act as a filter.
    w().Text3.setText("4");
    w().bottone[4].click();
    const std::vector<std::string> first{cell(1, 0), cell(1, 1), cell(1, 2),
                                         cell(1, 4), cell(1, 5), cell(1, 6)};
    // The date shown is the issue date, 31 January, and not the registration date of 2 February.
    EXPECT_EQ(first,
              (std::vector<std::string>{"ALFA SRL", "F-7", "31/01/2024", "90,00", "90,00", "1"}));
    EXPECT_EQ(cell(2, 0), "- BARI");
    EXPECT_EQ(cell(2, 1), "Totale");
    EXPECT_EQ(cell(4, 0), "Totale complessivo");
    // Rows 0 to 4 are the heading, the invoice, the subtotal with the city, one row not checked
    // here and the grand total; an invoice of BETA would add to them.
    EXPECT_EQ(w().righe(), 5);
}

} // namespace
