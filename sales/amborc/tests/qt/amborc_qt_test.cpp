// The order register on the Qt host, as a person goes through it: the list of the stored
// orders, a sort by a column, a deleted order refused, an order opened and left, and the
// compaction of the archive; the order valuation opened from the register, its filter
// changed from the list and the window closed back to the register.
#include "platform/qt/tests/reach_check.h"
#include "platform/qt/tests/test_qt_host.h"
#include "sales/amborc/tests/amborc_fixture.h"

#include "common/docreports/docreports.h"
#include "sales/amborc/amborcm.h"

#include <string>
#include <vector>

namespace {

using amb::archives::Ordine;
using qthost::testing::TestQtHost;

class OrderRegisterQt : public OrderProgramOn<TestQtHost>
{
protected:
    QWidget* active(forms::Form& form) { return qthost::testing::activate(host, form); }
    void click(forms::Control& c) { qthost::testing::click(host, c); }
};

} // namespace

TEST_F(OrderRegisterQt, TheRegisterListsSortsOpensAndCompactsTheOrders)
{
    putCustomer(1, "ROSSI MARIO");
    putCustomer(2, "BIANCHI SRL");
    // Block 1 ROSSI, 2 BIANCHI (deleted), 3 BIANCHI (fulfilled), 4 ROSSI.
    const int16_t customers[] = {1, 2, 2, 1};
    for (int b = 1; b <= 4; ++b) {
        Ordine o = order(std::to_string(10 * b), customers[b - 1], "2024031" + std::to_string(b),
                         "ORDINE " + std::to_string(b));
        ASSERT_EQ(storeOrder(o), b);
    }
    {
        vb::Err err;
        vb::Archive<amb::records::RecRigaOrd> orc(err);
        ASSERT_TRUE(orc.open(companyFile("ambrelo.orc")));
        ASSERT_EQ(amb::archives::eliminaordine(orc, 2), std::nullopt);
        amb::records::RecRigaOrd first = orc.get(amb::archives::primorecordordine(3));
        first.ordineevaso = 1;
        ASSERT_TRUE(orc.put(amb::archives::primorecordordine(3), first));
    }
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string& text) {
        return text != "Eliminare anche gli ordini evasi?";
    });
    startProgram();
    ASSERT_NE(active(list()), nullptr);
    EXPECT_EQ(cell(2, 3), "Ordine eliminato");
    EXPECT_EQ(cell(3, 5), "EVASO");
    EXPECT_EQ(cell(4, 2), "14/03/2024");

    // "Riordina" under "Cliente": BIANCHI first, the deleted mark between, ROSSI last.
    click(list().srx[3]);
    std::vector<std::string> names;
    for (int r = 1; r <= 4; ++r)
        names.push_back(cell(r, 3));
    EXPECT_EQ(names, (std::vector<std::string>{"BIANCHI SRL", "Ordine eliminato", "ROSSI MARIO",
                                               "ROSSI MARIO"}));

    // The deleted order is refused; the fulfilled one opens, and "Chiudi" brings the list back.
    qthost::testing::clickCell(host, list().elenco, 2, 1);
    EXPECT_EQ(asked, std::vector<std::string>{"Ordine annullato"});
    EXPECT_TRUE(list().visible());
    qthost::testing::clickCell(host, list().elenco, 1, 1);
    amborc::Amborcz& z = program->amborcz();
    ASSERT_TRUE(z.visible());
    EXPECT_FALSE(list().visible());
    ASSERT_NE(active(z), nullptr);
    EXPECT_EQ(program->amborcm().Text3[0].text(), "30");
    EXPECT_EQ(vb::trim(z.righe.ds[0].text()), "RIGA 30");
    click(z.comando[amborc::comandoChiudi]);
    EXPECT_FALSE(z.visible());
    ASSERT_TRUE(list().visible());
    ASSERT_NE(active(list()), nullptr);

    // The compaction link, No to the fulfilled ones: the deleted block goes, three stay.
    asked.clear();
    click(list().srtt[1]);
    EXPECT_EQ(asked, (std::vector<std::string>{"Eliminare anche gli ordini evasi?", "Confermi?"}));
    EXPECT_EQ(counter(Slot::OrdiniClienti).count, 3);
    std::vector<std::string> kept;
    for (int r = 1; r <= 4; ++r)
        kept.push_back(cell(r, 0) + ":" + cell(r, 1));
    EXPECT_EQ(kept, (std::vector<std::string>{"1:10", "2:30", "3:40", ":"}));
    EXPECT_TRUE(list().bottone[amborc::bottoneNuovo].visible());
    EXPECT_TRUE(list().enabled());
    program->endProgram();
}

TEST_F(OrderRegisterQt, TheValuationShowsOrderedThenOutstandingValuesAndGoesBack)
{
    putCustomer(1, "ROSSI MARIO");
    amb::archives::Ordine o = order("10", 1, "20240315", "ORDINE 10");
    o.righe[1].quantita = 4;
    ASSERT_EQ(storeOrder(o), 1);
    putFulfilled(1, 1);
    startProgram();
    ASSERT_NE(active(list()), nullptr);
    click(list().bottone[amborc::bottoneValorizzazione]);
    auto& v =
        dynamic_cast<amb::docreports::Ambstov&>(program->report(amborc::bottoneValorizzazione));
    ASSERT_TRUE(v.visible());
    EXPECT_FALSE(list().visible());
    ASSERT_NE(active(v), nullptr);
    const auto faults = qthost::testing::reachFaults(host, v);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    EXPECT_EQ(v.caption(), "Valorizzazione ordini");
    EXPECT_EQ(vb::trim(v.elenco.textMatrix(1, 0)), "10");
    EXPECT_EQ(v.elenco.textMatrix(1, 4), "40,00");
    v.Combo1.userSelect(1);
    EXPECT_EQ(v.elenco.textMatrix(1, 4), "30,00");
    EXPECT_EQ(v.elenco.textMatrix(2, 2), "Importo complessivo");
    EXPECT_EQ(v.elenco.textMatrix(2, 4), "30,00");
    click(v.bottone[0]);
    EXPECT_FALSE(v.visible());
    ASSERT_TRUE(list().visible());
    program->endProgram();
}
