// The purchases from suppliers: the shared window turned towards loads.
#include "common/records/movement.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/layout_check.h"
#include "platform/vb/strings.h"
#include "reports/ambstfm/program.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class PurchaseAnalysisTest : public ambtest::ArchivesTest
{
protected:
    // Movements differ only in type, supplier and quantity; date, article 1 and price 2 are fixed,
    // so an amount is twice the quantity.
    void movement(int tipo, int fornitore, double quantita)
    {
        amb::records::RecMovMag m;
        m.data = "20240110";
        m.progressivi = 1;
        m.articolo = 1;
        m.anagrafica = static_cast<int16_t>(fornitore);
        m.quantita = quantita;
        m.prezzo = 2;
        m.tipo = static_cast<int16_t>(tipo);
        putMovement(m);
    }
    // Call it after the records are put, because it also fills the list through button 4. The
    // period covers all of 2024, so the movements of 10 January fall inside it.
    void startProgram()
    {
        ambtest::startModule(program, host, install());
        window().text1[0].setText("01/01/2024");
        window().text1[1].setText("31/12/2024");
        window().bottone[4].click();
    }
    amb::partysales::PartySales& window() { return program->ambstfm(); }
    std::string cell(int r, int c) { return vb::trim(window().elenco.textMatrix(r, c)); }

    ambtest::HeadlessHost host;
    std::unique_ptr<ambstfm::Program> program;
};

TEST_F(PurchaseAnalysisTest, ALoadFromTheSupplierCountsAndAnIssueDoesNot)
{
    putSupplier(1, "FORNITORE UNO");
    putArticle(1, "A1", 0);
    movement(0, 1, 4);
    // Same supplier, article and day as the load, so only its type can keep it out; counted, it
    // would raise the total from 4 x 2 = 8 to 26.
    movement(1, 1, 9);
    startProgram();
    EXPECT_EQ(window().caption(), "Analisi acquisti da fornitori");
    EXPECT_EQ(window().elenco.textMatrix(0, 0), "Fornitore");
    EXPECT_EQ(window().Label3.caption(), "Dal fornitore");
    EXPECT_EQ(cell(1, 0), "FORNITORE UNO");
    EXPECT_EQ(cell(1, 3), "4,00");
    EXPECT_EQ(cell(2, 2), "Totale");
    EXPECT_EQ(cell(2, 5), "8,00");
    // Heading, one movement and the total fill rows 0 to 2, and one further row follows; a second
    // movement would make the count larger.
    EXPECT_EQ(window().righe(), 4);
    EXPECT_EQ(ambtest::layoutFaults(window()), std::vector<std::string>{});
}

} // namespace
