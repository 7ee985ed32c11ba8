// The supplier orders' schedule and article cards opened from the register: the schedule's
// default period (today to 31 December), the suppliers' names in both, the cards' totals.

#include "purchases/amborf/tests/amborf_fixture.h"

#include "common/docedit/order_register.h"
#include "common/docreports/docreports.h"
#include "platform/vb/date.h"
#include "platform/vb/working_date.h"

#include <string>

namespace {

using amb::records::RecRigaOrd;

class SupplierReports : public SupplierOrderProgram
{
protected:
    void SetUp() override
    {
        SupplierOrderProgram::SetUp();
        vb::Err err;
        ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(17, 3, 2024)));
        putSupplier(1, "FORNITORE UNO SPA");
        putSupplier(2, "FORNITORE DUE SRL");
        putArticle(1, "VITE", 0);
        putArticle(2, "DADO", 0);
    }
    // Order n of `supplier`, due `evasione`: one row of `article`, 10 ordered, `evaso` received.
    void putOrder(long n, int16_t supplier, const std::string& evasione, int16_t article,
                  double evaso)
    {
        for (int k = 1; k <= 200; ++k) {
            RecRigaOrd r;
            r.numero = "F" + std::to_string(n);
            r.data = "20240301";
            r.dataevasione = evasione;
            r.cliente = supplier;
            r.testo1 = k == 1 ? "ORDINE " + std::to_string(n) : "";
            if (k == 1) {
                r.articolo = article;
                r.descrizione = "RIGA";
                r.quantita = 10;
                r.evaso = evaso;
            }
            writeRecord("ambrelo.orf", amb::archives::primorecordordine(n) + k - 1, r);
        }
        setCount(Slot::OrdiniFornitori, n);
    }
    static std::string at(const amb::docreports::DocReport& w, int r, int c)
    {
        return vb::trim(w.elenco.textMatrix(r, c));
    }
};

TEST_F(SupplierReports, TheScheduleListsTheOpenOrdersDueFromTodayToTheEndOfTheYear)
{
    putOrder(1, 1, "20240316", 1, 0);  // yesterday
    putOrder(2, 2, "20240317", 1, 0);  // today
    putOrder(3, 1, "20241231", 2, 4);  // 31 December
    putOrder(4, 1, "20240320", 2, 10); // received whole
    startProgram();
    list().bottone[amb::docedit::ordiniScadenziario].click();
    auto& scad = program->scadenziario();
    ASSERT_TRUE(scad.visible());
    EXPECT_EQ(scad.caption(), "Scadenziario ordini");
    EXPECT_EQ(scad.text2[0].value().text(), "17/03/2024");
    EXPECT_EQ(scad.text2[1].value().text(), "31/12/2024");
    EXPECT_EQ(scad.elenco.textMatrix(0, 4), "Fornitore");
    EXPECT_EQ(at(scad, 1, 0), "F2");
    EXPECT_EQ(at(scad, 1, 4), "FORNITORE DUE SRL");
    EXPECT_EQ(at(scad, 2, 0), "F3");
    EXPECT_EQ(at(scad, 2, 3), "31/12/2024");
    EXPECT_EQ(at(scad, 2, 4), "FORNITORE UNO SPA");
    EXPECT_EQ(at(scad, 3, 0), "");
    scad.Combo2.setListIndex(1); // "Analitico"
    EXPECT_EQ(at(scad, 2, 5), "DADO Articolo DADO");
    EXPECT_EQ(at(scad, 2, 6), "10,00");
    EXPECT_EQ(at(scad, 2, 7), "4,00");
    scad.bottone[0].click();
    EXPECT_TRUE(list().visible());
}

TEST_F(SupplierReports, TheArticleCardsTotalEachArticlesRowsWithTheirSuppliers)
{
    putOrder(1, 1, "20240316", 1, 3);
    putOrder(2, 2, "20240317", 1, 0);
    putOrder(3, 7, "20240317", 2, 0); // a supplier past the count: no name
    startProgram();
    list().bottone[amb::docedit::ordiniSchedeArticoli].click();
    auto& schede = program->schedeArticoli();
    ASSERT_TRUE(schede.visible());
    schede.bottone[4].click();
    EXPECT_EQ(schede.elenco.textMatrix(0, 4), "Fornitore");
    EXPECT_EQ(at(schede, 1, 0), "VITE Articolo VITE");
    EXPECT_EQ(at(schede, 1, 1), "F1");
    EXPECT_EQ(at(schede, 1, 4), "FORNITORE UNO SPA");
    EXPECT_EQ(at(schede, 2, 4), "FORNITORE DUE SRL");
    EXPECT_EQ(at(schede, 3, 3), "Totale");
    EXPECT_EQ(at(schede, 3, 5), "20,00");
    EXPECT_EQ(at(schede, 3, 6), "3,00");
    EXPECT_EQ(at(schede, 5, 0), "DADO Articolo DADO");
    EXPECT_EQ(at(schede, 5, 4), "");
    schede.bottone[0].click();
    EXPECT_TRUE(list().visible());
}

} // namespace
