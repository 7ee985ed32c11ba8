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

// Typed through the cells: on a sale price the first discount cell brings the supplier's two
// discounts, at purchase price Enter in the quantity goes straight to the price; a price typed
// in a row without VAT code shows the general default code, which cannot be changed here.
TEST_F(ReceiptQt, TheCellsFollowThePriceListAsTheyAreTyped)
{
    struct Case
    {
        const char* listino;
        bool toPrice;
        const char* sc1;
        const char* sc2;
        double prezzo;
    };
    const Case cases[] = {{"0", false, "10", "5", 3.42}, {"2", true, "", "", 4}};
    putArticle(1, "VITE", 0, [](amb::records::RecArticolo& a) { a.prezzo1 = 9; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listino);
        putSupplier(1, "ROSSI FORNITURE", [&](amb::records::RecFornitore& f) {
            f.tipoprezzo = c.listino;
            f.sconto1 = 10;
            f.sconto2 = 5;
        });
        setCount(Slot::MovimentiMagazzino, 0);
        startProgram("1");
        program->settings().generale.ivadefault = "04";
        ASSERT_NE(active(start()), nullptr);
        click(start().b_ins);
        QWidget* window = active(rows());
        ASSERT_NE(window, nullptr);
        amb::docedit::LineEditor& r = rows().righe;
        qthost::testing::typeText(host, r.artic[0], "vi");
        QTest::keyClick(host.widget(r.artic[0]), Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), host.widget(r.quantita[0]));
        QTest::keyClicks(host.widget(r.quantita[0]), "10");
        QTest::keyClick(host.widget(r.quantita[0]), Qt::Key_Return);
        if (!c.toPrice) {
            ASSERT_EQ(QApplication::focusWidget(), host.widget(r.sc1[0]));
            EXPECT_EQ(r.sc1[0].text(), c.sc1);
            EXPECT_EQ(r.sc2[0].text(), c.sc2);
            QTest::keyClick(host.widget(r.sc1[0]), Qt::Key_Return);
            QTest::keyClick(host.widget(r.sc2[0]), Qt::Key_Return);
        }
        ASSERT_EQ(QApplication::focusWidget(), host.widget(r.prezzo[0]));
        EXPECT_EQ(r.sc1[0].text(), c.sc1);
        qthost::testing::typeText(host, r.prezzo[0], "4");
        EXPECT_EQ(r.civ[0].text(), "04");
        // The VAT code is not chosen here: a click on its cell lands on the price.
        QTest::mouseClick(host.widget(r.civ[0]), Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), host.widget(r.prezzo[0]));
        EXPECT_FALSE(r.Combo1.visible());
        click(rows().comando[amb::docedit::righeConferma]);
        ASSERT_NE(active(start()), nullptr);
        ASSERT_EQ(counter(Slot::MovimentiMagazzino).count, 1);
        EXPECT_DOUBLE_EQ(movement(1).prezzo, c.prezzo);
        program.reset();
    }
}
