// The suppliers' account codes check: the supplier archive through its own name index, the
// code the supplier record names looked up in the chart.

#include "common/records/account.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/strings.h"
#include "reports/ambstfk/program.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class SupplierCodes : public ambtest::ArchivesTest
{
protected:
    ambtest::HeadlessHost host;
    // Declared after host, so it is destroyed first, while the host it was started on still
    // exists.
    std::unique_ptr<ambstfk::Program> program;
};

TEST_F(SupplierCodes, TheSuppliersAreListedWithTheirAccountsAndACustomerIsNot)
{
    amb::records::RecConto a;
    // Ten characters, two of them spaces, whereas the supplier's code is given as eight; VERDI's
    // description below shows that the lookup still matches.
    a.codice = "08010001  ";
    a.descrizione = "FORNITORE VERDI";
    writeRecord("ambrelo.con", 1, a);
    setCount(Slot::Conti, 1);
    // The customer names an account that is in the chart, so reading the wrong archive would show
    // ROSSI with a description.
    putCustomer(1, "ROSSI", [](amb::records::RecCliente& c) { c.contocliente = "08010001"; });
    // This code is missing from the chart: ALFA must still be listed, with its code grouped as
    // 08.01.0002 and an empty description.
    putSupplier(1, "ALFA", [](amb::records::RecFornitore& f) { f.contofornitore = "08010002"; });
    putSupplier(2, "VERDI", [](amb::records::RecFornitore& f) { f.contofornitore = "08010001"; });
    ambtest::startModule(program, host, install());
    auto& w = program->ambstfk();
    ASSERT_TRUE(w.visible());
    EXPECT_EQ(w.caption().find("Controllo codici contabili fornitori") != std::string::npos, true)
        << w.caption();
    EXPECT_EQ(w.elenco.textMatrix(0, 0), "Fornitore");
    EXPECT_EQ(w.Label1.caption(), "Dal fornitore");
    // The heading row counts too: 1 + 2 suppliers = 3, which leaves no row for the customer.
    EXPECT_EQ(w.righe(), 3);
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(1, 0)), "ALFA");
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(1, 1)), "08.01.0002");
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(1, 2)), "");
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(2, 0)), "VERDI");
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(2, 2)), "FORNITORE VERDI");
}

} // namespace
