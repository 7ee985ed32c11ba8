// The issuing windows on the Qt host, as a person goes through them: a customer found by name,
// a new invoice, an article taken by a click in the stored-articles list, its quantity typed,
// forward to the finalisation and the issue that stores it.
#include "platform/qt/tests/test_qt_host.h"
#include "sales/ambemf/tests/ambemf_fixture.h"

#include "common/records/invoice.h"

#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QAbstractButton>
#include <QTest>

namespace {

class IssueWindowsQt : public IssueProgramOn<qthost::testing::TestQtHost>
{
protected:
    QWidget* active(forms::Form& form)
    {
        QWidget* window = host.window(form);
        EXPECT_NE(window, nullptr);
        if (!window)
            return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }
};

} // namespace

TEST_F(IssueWindowsQt, AnInvoiceFromTheCustomerToItsSave)
{
    writeTables([](amb::archives::CodeTables& t) { t.setVatCodeIssued(1, {"22", "", "", "", ""}); });
    putCustomer(1, "ALFA SRL");
    putCustomer(2, "BETA SPA");
    amb::records::RecArticolo a;
    a.codice = "VITE10";
    a.descrizione = "VITE DA 10";
    a.um = "PZ";
    a.codiceiva = 1;
    a.prezzo1 = 2.5;
    writeRecord("ambrelo.art", 1, a);
    setCount(Slot::Articoli, 1);
    startProgram();
    ASSERT_NE(active(customers()), nullptr);
    QWidget* nome = host.widget(customers().nome);
    QTest::mouseClick(nome, Qt::LeftButton);
    QTest::keyClicks(nome, "BETA");
    QTest::keyClick(nome, Qt::Key_Return);
    EXPECT_EQ(customers().Text2[0].text(), "BETA SPA");
    QTest::mouseClick(host.widget(customers().bottone[ambemf::bottoneFattura]), Qt::LeftButton);
    ASSERT_TRUE(rows().visible());
    EXPECT_EQ(doc().numcliente, 2);
    ASSERT_NE(active(rows()), nullptr);

    auto* list = qobject_cast<QListWidget*>(host.widget(rows().righe.List1));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    QTest::mouseClick(host.widget(rows().righe.artic[0]), Qt::LeftButton);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(rows().righe.ds[0].text(), "VITE DA 10");
    EXPECT_EQ(QApplication::focusWidget(), host.widget(rows().righe.quantita[0]));
    QTest::keyClicks(QApplication::focusWidget(), "4");
    EXPECT_EQ(rows().tota[0].caption(), "10,00 ");

    QTest::mouseClick(host.widget(rows().comando[ambemf::comandoAvanti]), Qt::LeftButton);
    ASSERT_TRUE(finish().visible());
    ASSERT_NE(active(finish()), nullptr);
    EXPECT_EQ(finish().total[3].caption(), "12,20 ");
    QStringList boxes;
    host.setDialogObserver([&boxes](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        ASSERT_NE(box, nullptr);
        boxes << box->text();
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == QMessageBox::NoRole || b->text() == QStringLiteral("No")) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
    });
    QTest::mouseClick(host.widget(finish().comando[ambemf::comandoEmetti]), Qt::LeftButton);
    // The print is declined; nothing else asks anything.
    EXPECT_EQ(boxes, (QStringList{"Iniziare la stampa?", "Stampa altra copia"}));
    EXPECT_TRUE(customers().visible());
    vb::Err err;
    vb::Archive<amb::records::RecFattura> fte(err);
    fte.open(companyFile("ambrelo.fte"));
    const amb::records::RecFattura h = fte.get(1);
    EXPECT_EQ(h.numcli, 2);
    EXPECT_DOUBLE_EQ(h.imponibile[0], 10);
    EXPECT_DOUBLE_EQ(h.imposta[0], 2.2);
    program->endProgram();
}
