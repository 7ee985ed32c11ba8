// The supplier labels: the shared window on the suppliers, with the administrative office as
// the secondary address.
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/layout_check.h"
#include "platform/vb/strings.h"
#include "reports/ambstfe/program.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using amb::records::RecFornitore;

class SupplierLabelsTest : public ambtest::ArchivesTest
{
protected:
    // The program is built on a reference to the host, so the host is declared first and is
    // destroyed last.
    ambtest::HeadlessHost host;
    std::unique_ptr<ambstfe::Program> program;
};

TEST_F(SupplierLabelsTest, TheSuppliersOfTheFiltersWithTheirLabelsAddress)
{
    putSupplier(1, "FORNITORE UNO", [](RecFornitore& s) {
        s.citta = "MILANO";
        s.nomeamm = "UFFICIO AMMINISTRATIVO";
        s.cittaamm = "PAVIA";
        // This flag at "1" puts the administrative office on the label, so row 1 shows its name
        // and not FORNITORE UNO.
        s.etichettesecondario = "1";
    });
    putSupplier(2, "FORNITORE DUE", [](RecFornitore& s) { s.citta = "ROMA"; });
    ambtest::startModule(program, host, install());
    amb::labels::AddressLabels& w = program->ambstfe();
    EXPECT_EQ(w.caption(), "Etichette fornitori");
    EXPECT_EQ(w.Label1.caption(), "Dal fornitore");
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(1, 0)), "UFFICIO AMMINISTRATIVO");
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(2, 0)), "FORNITORE DUE");
    // Box 3 filters by city here, ignoring case: "ro" is found in ROMA but not in MILANO.
    w.Text1[3].setText("ro");
    w.bottone[4].click();
    // The count includes the heading row, so 2 means a single supplier is left.
    EXPECT_EQ(w.righe(), 2);
    EXPECT_EQ(vb::trim(w.elenco.textMatrix(1, 0)), "FORNITORE DUE");
    // The path names no label file, so the 19 fields do not depend on a stored layout. Field 5
    // must be the city of the administrative office, PAVIA.
    const auto f =
        amb::labels::campiFornitore(readRecord<RecFornitore>("ambrelo.for", 1),
                                    amb::layouts::readLabelFile("/nonexistent", 2).layout);
    ASSERT_EQ(f.size(), 19u);
    EXPECT_EQ(vb::trim(f[5]), "PAVIA");
    EXPECT_EQ(f[6], "");
    EXPECT_EQ(ambtest::layoutFaults(w), std::vector<std::string>{});
}

} // namespace
