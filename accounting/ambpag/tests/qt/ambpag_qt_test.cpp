// The payments program on the Qt host: the view chosen with the mouse, the list sorted by a
// button, the instalments of an invoice shown by a click on "Scoperto", the exit.
#include "platform/qt/tests/test_qt_host.h"

#include "common/incpag/tests/incpag_fixture.h"

#include <QApplication>
#include <QTest>

namespace {

using qthost::testing::TestQtHost;

class PaymentsQt : public PaymentsProgramOn<TestQtHost>
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
};

} // namespace

TEST_F(PaymentsQt, ThePersonChoosesTheViewSortsAndOpensTheInstalments)
{
    putParty(Side::Payments, 1, "ZETA SRL");
    putParty(Side::Payments, 2, "ALFA SPA");
    for (long n = 1; n <= 30; ++n)
        putInvoice(Side::Payments, n, invoice(n % 2 ? 1 : 2, std::to_string(n), 10.0 * n));
    setInvoiceCount(Side::Payments, 30);
    startProgram(Side::Payments);
    ASSERT_NE(qthost::testing::activate(host, list()), nullptr);
    EXPECT_EQ(list().elenco.topRow(), 1);

    click(list().visua[1]); // from the last
    EXPECT_EQ(list().elenco.topRow(), 31 - 22);
    EXPECT_EQ(readBytes(companyFile("ambrelo.gnr")).substr(2, 2), std::string("\x0a\x00", 2));

    click(list().srx[5]); // by the supplier's name
    EXPECT_EQ(cell(1, 5), "ALFA SPA");
    EXPECT_EQ(cell(15, 5), "ALFA SPA");
    EXPECT_EQ(cell(16, 5), "ZETA SRL");

    list().elenco.setTopRow(1);
    qthost::testing::clickCell(host, list().elenco, 1, 7); // "Scoperto"
    EXPECT_TRUE(list().Picture2.visible());
    EXPECT_EQ(list().iscad[0].caption(), cell(1, 6));

    click(list().bottone[0]);
    EXPECT_TRUE(program->app().quitting());
}
