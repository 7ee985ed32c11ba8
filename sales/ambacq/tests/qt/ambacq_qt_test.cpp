// The goods receipt on the Qt host, as a person goes through it: the supplier found by name,
// "Continua", one row at cost and "Conferma".
#include "platform/qt/tests/test_qt_host.h"
#include "sales/ambacq/tests/ambacq_fixture.h"

#include <string>
#include <vector>

namespace {

using qthost::testing::TestQtHost;

class ReceiptQt : public ReceiptProgramOn<TestQtHost>
{
protected:
    QWidget* active(forms::Form& form) { return qthost::testing::activate(host, form); }
    void click(forms::Control& c) { qthost::testing::click(host, c); }
};

} // namespace

TEST_F(ReceiptQt, APurchaseAtCostRaisesTheStockAndTheAverageValue)
{
    putSupplier(1, "BIANCHI SPA");
    putSupplier(2, "ROSSI FORNITURE", [](amb::records::RecFornitore& f) { f.tipoprezzo = "2"; });
    putArticle(1, "VITE", 10, [](amb::records::RecArticolo& a) { a.valoremedio = 2; });
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    startProgram("1");
    ASSERT_NE(active(start()), nullptr);
    EXPECT_EQ(start().caption(), "Carico di magazzino (carico per acquisto)");
    qthost::testing::typeText(host, start().nome, "ROSSI");
    click(start().b_cerca);
    EXPECT_EQ(start().Text2[0].text(), "ROSSI FORNITURE");
    click(start().b_ins);
    ASSERT_NE(active(rows()), nullptr);
    enterRow(0, "vi", "10", "4");
    click(rows().comando[amb::docedit::righeConferma]);
    ASSERT_NE(active(start()), nullptr);
    EXPECT_TRUE(asked.empty());
    const amb::records::RecArticolo a = article(1);
    EXPECT_DOUBLE_EQ(a.disponibile, 20);
    EXPECT_DOUBLE_EQ(a.valoremedio, 3);
    EXPECT_DOUBLE_EQ(a.prezzoacquisto, 4);
    EXPECT_EQ(movement(1).anagrafica, 2);
}
