// The ledger-movement window on the Qt host, as a person meets it at the end of issuing: the
// proposal on the screen, every box reached, a document reference typed and the movement
// stored with the store button.
#include "platform/qt/tests/test_qt_host.h"
#include "sales/ambemf/tests/ambemf_fixture.h"
#include "sales/ambemf/tests/qt/message_boxes.h"

#include "common/records/account.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "platform/qt/tests/reach_check.h"
#include "common/ambinc/ambxord.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

namespace {

using LedgerMovementQt = IssueProgramOn<qthost::testing::TestQtHost>;

} // namespace

// Walks one invoice through the real widgets: issuing it opens the movement window with its
// proposal, the store button closes that window, and the records on disk are read back. The
// figures hang together: taxable 100 at 22 per cent gives VAT 22, so 122 is debited to the
// customer.
TEST_F(LedgerMovementQt, TheProposalIsShownCheckedAndStoredThroughTheWidgets)
{
    writeTables([](amb::archives::CodeTables& t) {
        t.setVatCodeIssued(1, {"22", "", "", "", ""});
    });
    // The proposal takes its three accounts from the customer's record; the accounts put below
    // must carry the same codes for the descriptions to be found.
    putCustomer(1, "ROSSI MARIO", [](amb::records::RecCliente& c) {
        c.contocliente = "01020003";
        c.contoricavi = "05010001";
        c.contoiva = "02030004";
    });
    putArticle();
    putAccount(1, "01020003", "CLIENTI ITALIA");
    putAccount(2, "02030004", "IVA SU VENDITE");
    putAccount(3, "05010001", "RICAVI");
    QStringList boxes;
    // Set before issuing, since the boxes that come up on the way are answered through this
    // observer.
    declineEveryBox(host, boxes);
    compose(ambemf::bottoneFattura, 10, 0, "4");
    issue();

    ambemf::Ambxord& w = program->ambxord();
    ASSERT_TRUE(w.visible());
    QWidget* window = host.window(w);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(window->windowTitle().toStdString(), "Estremi movimento contabile");
    // A control without a line edit behind it reads as "(none)", so the comparison fails with a
    // readable text instead of a null pointer being followed.
    auto text = [&](forms::Control& box) {
        auto* edit = qobject_cast<QLineEdit*>(host.widget(box));
        return edit ? edit->text().toStdString() : std::string("(none)");
    };
    // The account code is spread over three boxes; only their joined text is checked.
    EXPECT_EQ(text(w.cn1[0]) + text(w.cn2[0]) + text(w.cn3[0]), "01020003");
    EXPECT_EQ(text(w.ds[0]), "CLIENTI ITALIA");
    EXPECT_EQ(text(w.dare[0]), "122");
    EXPECT_EQ(text(w.ds[1]), "RICAVI");
    EXPECT_EQ(text(w.avere[1]), "100");
    EXPECT_EQ(text(w.avere[2]), "22");
    EXPECT_FALSE(host.widget(w.Label4)->isVisible());
    EXPECT_FALSE(host.widget(w.Label1[7])->isVisible()); // the movement balances
    const std::vector<std::string> faults = qthost::testing::reachFaults(host, w);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);

    QWidget* documento = host.widget(w.Text1[1]);
    QTest::mouseClick(documento, Qt::LeftButton);
    QTest::keyClicks(documento, "FT 4");
    // Forgets the boxes answered while issuing, so that the check below counts just those raised
    // by storing.
    boxes.clear();
    QTest::mouseClick(host.widget(w.bottone[1]), Qt::LeftButton);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("; ").toStdString();
    EXPECT_FALSE(w.visible());
    EXPECT_TRUE(customers().visible());

    const auto m = read<amb::records::RecMovimento>("ambrelo.gio", 1);
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 1);
    EXPECT_EQ(vb::trim(m.documento), "FT 4");
    EXPECT_EQ(m.tipofattura, "1");
    // The movement is tied to its invoice by carrying the invoice's time stamp.
    EXPECT_DOUBLE_EQ(m.collegamento,
                     read<amb::records::RecFattura>("ambrelo.fte", 1).marcatempo);
    EXPECT_EQ(m.riga(1).conto, "01020003");
    EXPECT_DOUBLE_EQ(m.riga(1).importo, 122);
    // Account record 3 is the revenue account: its credit total grows by the taxable 100, without
    // the VAT.
    EXPECT_DOUBLE_EQ(read<amb::records::RecConto>("ambrelo.con", 3).progavere, 100);
    program->endProgram();
}
