// The ledger-movement window of the issued-invoice program on the Qt host, as a person meets
// it after saving a new invoice.
#include "platform/qt/tests/test_qt_host.h"
#include "common/records/account.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/tests/qt_app.h"
#include "platform/qt/tests/reach_check.h"
#include "sales/ambfte/ambftec.h"
#include "sales/ambfte/tests/ambfte_fixture.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

using qthost::testing::TestQtHost;

using InvoiceProgramQt = InvoiceProgramOn<TestQtHost>;

} // namespace

TEST_F(InvoiceProgramQt, TheLedgerWindowAfterANewInvoiceShowsTheProposalAndEveryBoxIsReached)
{
    std::vector<std::string> tab(930);
    tab[0] = "22";
    writeText(companyFile("ambrelo.tab"), tab);
    putCustomer(1, "ROSSI MARIO");
    // Read back and rewritten, so the record keeps what putCustomer stored and only the three
    // account codes change.
    amb::records::RecCliente c = readRecord<amb::records::RecCliente>("ambrelo.cli", 1);
    c.contocliente = "05030001";
    c.contoricavi = "60010001";
    c.contoiva = "28030001";
    writeRecord("ambrelo.cli", 1, c);
    // The codes repeat those just given to the customer; the descriptions are what the window is
    // later expected to show beside them.
    const char* accounts[][2] = {
        {"05030001", "ROSSI MARIO"}, {"60010001", "RICAVI"}, {"28030001", "IVA VENDITE"}};
    // Record numbers start at 1 and the array at 0, hence n - 1: record 2 holds 60010001, RICAVI.
    for (long n = 1; n <= 3; ++n) {
        amb::records::RecConto a;
        a.codice = accounts[n - 1][0];
        a.descrizione = accounts[n - 1][1];
        writeRecord("ambrelo.con", n, a);
    }
    // The count must agree with the three account records written above.
    setCount(Slot::Conti, 3);
    startProgram();
    doc().nuovo(1, 0);
    browser().hide();
    editor().show();
    // The figures balance: 100 taxable plus 22 of tax makes the single instalment of 122, the
    // amount expected in debit.
    editor().impon[0].setText("100");
    editor().dsca[0].setText("15/04/2024");
    editor().sca[0].setText("122");
    editor().bottone[1].click();

    ambfte::Ambftec& w = program->ambftec();
    ASSERT_TRUE(w.visible());
    QWidget* window = host.window(w);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    // The activation brings up the account list, so the reach check below has to come after this
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // What the window shows on the screen: the proposal's amounts, no cash warning.
    auto* debit = qobject_cast<QLineEdit*>(host.widget(w.dare[0]));
    ASSERT_NE(debit, nullptr);
    EXPECT_EQ(debit->text().toStdString(), "122");
    auto* credit = qobject_cast<QLineEdit*>(host.widget(w.avere[2]));
    ASSERT_NE(credit, nullptr);
    EXPECT_EQ(credit->text().toStdString(), "22");
    // A control with no line edit behind it yields "(none)", so the comparison fails with a
    // readable value instead of dereferencing null.
    auto text = [&](forms::Control& box) {
        auto* edit = qobject_cast<QLineEdit*>(host.widget(box));
        return edit ? edit->text().toStdString() : std::string("(none)");
    };
    // Row 1 is the revenue account: 60010001 shows 60 in its first box and 0001 in its last.
    EXPECT_EQ(text(w.cn1[1]), "60");
    EXPECT_EQ(text(w.cn3[1]), "0001");
    EXPECT_EQ(text(w.ds[1]), "RICAVI");
    EXPECT_EQ(text(w.ds[2]), "IVA VENDITE");
    EXPECT_FALSE(host.widget(w.Label4)->isVisible());
    // The account list, shown by the activation, has its place in the Tab order too.
    const std::vector<std::string> faults = qthost::testing::reachFaults(host, w);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    EXPECT_TRUE(host.widget(w.bottone[1])->isVisible());
}
