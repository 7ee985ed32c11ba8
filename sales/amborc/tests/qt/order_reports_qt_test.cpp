// The order valuation on the Qt host, as a person uses it: opened from the register's
// button, every control within reach, the filter changed from the list, the window closed
// back to the register.
#include "platform/qt/tests/reach_check.h"
#include "platform/qt/tests/test_qt_host.h"
#include "sales/amborc/tests/amborc_fixture.h"

#include "common/docreports/docreports.h"

#include <string>
#include <vector>

namespace {

using qthost::testing::TestQtHost;

class OrderReportsQt : public OrderProgramOn<TestQtHost>
{
protected:
    QWidget* active(forms::Form& form) { return qthost::testing::activate(host, form); }
    void click(forms::Control& c) { qthost::testing::click(host, c); }
};

} // namespace

TEST_F(OrderReportsQt, TheValuationShowsOrderedThenOutstandingValuesAndGoesBack)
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
