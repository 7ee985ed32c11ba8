// The issuing windows on the Qt host, as a person goes through them: a customer found by name,
// a new invoice, an article taken by a click in the stored-articles list, its quantity typed,
// forward to the finalisation and the issue that stores it.
#include "platform/qt/tests/reach_check.h"
#include "platform/qt/tests/test_qt_host.h"
#include "sales/ambemf/tests/fatturapa_issue_fixture.h"
#include "sales/ambemf/tests/qt/message_boxes.h"

#include "common/archives/article_indexes.h"
#include "common/fatturapa/testing/fatturapa_check.h"
#include "common/invoices/invoice_store.h"
#include "common/records/invoice.h"
#include "platform/testing/outside_tools.h"
#include "common/ambinc/ambxord.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>

#include <filesystem>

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
    // A new invoice (or the document of `button`) of one row, 1 x 100 at code 1, forward to
    // its finalisation window.
    void toFinalisation(int button = ambemf::bottoneFattura)
    {
        startProgram();
        ASSERT_NE(active(customers()), nullptr);
        QTest::mouseClick(host.widget(customers().bottone[button]), Qt::LeftButton);
        ASSERT_TRUE(rows().visible());
        amb::docedit::RigaDoc& l = row(1);
        l.descrizione = "CONSULENZA";
        l.quantita = 1;
        l.prezzo = 100;
        l.iva = 1;
        QTest::mouseClick(host.widget(rows().comando[ambemf::comandoAvanti]), Qt::LeftButton);
        ASSERT_TRUE(finish().visible());
        ASSERT_NE(active(finish()), nullptr);
    }
};

} // namespace

TEST_F(IssueWindowsQt, AnInvoiceFromTheCustomerToItsSave)
{
    writeTables([](amb::archives::CodeTables& t) {
        t.setVatCodeIssued(1, {"22", "", "", "", ""});
    });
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
    declineEveryBox(host, boxes);
    QTest::mouseClick(host.widget(finish().comando[ambemf::comandoEmetti]), Qt::LeftButton);
    // The print is declined; nothing else asks anything.
    EXPECT_EQ(boxes, QStringList{"Iniziare la stampa?"});
    // The ledger movement of the invoice follows.
    EXPECT_TRUE(program->ambxord().visible());
    vb::Err err;
    vb::Archive<amb::records::RecFattura> fte(err);
    fte.open(companyFile("ambrelo.fte"));
    const amb::records::RecFattura h = fte.get(1);
    EXPECT_EQ(h.numcli, 2);
    EXPECT_DOUBLE_EQ(h.imponibile[0], 10);
    EXPECT_DOUBLE_EQ(h.imposta[0], 2.2);
    program->endProgram();
}

// The customer window shows each of its boxes after its caption, as the screen shows them:
// a shown label with the caption's text on the box's row and left of it (just above it for the
// note lines).
TEST_F(IssueWindowsQt, TheCustomerWindowShowsTheCaptionOfEachBox)
{
    putCustomer(1, "ALFA SRL");
    startProgram();
    QWidget* window = active(customers());
    ASSERT_NE(window, nullptr);
    ambemf::Ambemf& w = customers();
    const struct
    {
        forms::Control* box;
        const char* caption;
        bool above;
    } cases[] = {
        {&w.Text2[0], "Intestazione", false},
        {&w.Text2[2], "Indirizzo", false},
        {&w.Text2[3], "CAP Città", false},
        {&w.Text2[5], "Codice fiscale", false},
        {&w.Text2[6], "Partita iva", false},
        {&w.Text2[8], "Intestazione", false},
        {&w.Text2[10], "Indirizzo", false},
        {&w.Text2[11], "CAP Città", false},
        {&w.Text2[13], "Recapiti telefonici", false},
        {&w.Text2[16], "E Mail", false},
        {&w.Text2[17], "Vettore usuale", false},
        {&w.Text2[20], "Note da stampare sui documenti", true},
        {&w.Combo1, "Causale trasporto", false},
        {&w.Combo2, "Aspetto dei beni", false},
        {&w.Text3[0], "DDT", false},
        {&w.Text3[1], "Ordine", false},
        {&w.Text3[2], "Numero colli", false},
        {&w.Text3[3], "Peso", false},
        {&w.Text3[4], "Inizio trasporto", false},
        {&w.Text3[5], "Ora", false},
        {&w.Text3[6], "Descrizione magazzino", false},
        {&w.sped[0], "Spedizione a mezzo:", false},
        {&w.Combo3, "Vettori", false},
    };
    auto onWindow = [window](const QWidget* c) {
        return QRect(c->mapTo(window, QPoint(0, 0)), c->size());
    };
    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        QWidget* box = host.widget(*c.box);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisibleTo(window));
        const QRect b = onWindow(box);
        bool found = false;
        for (const QLabel* l : labels) {
            if (!l->isVisibleTo(window) || l->text().trimmed() != QString::fromUtf8(c.caption))
                continue;
            const QRect r = onWindow(l);
            const bool sameRow = r.top() < b.bottom() && b.top() < r.bottom();
            const bool sideBySide = r.left() < b.right() && b.left() < r.right();
            if (c.above ? sideBySide && r.bottom() <= b.top() && b.top() - r.bottom() < b.height()
                        : sameRow && r.right() <= b.left())
                found = true;
        }
        EXPECT_TRUE(found) << "no shown label \"" << c.caption << "\" by " << c.box->name();
    }
    program->endProgram();
}

// The customer window's picture buttons are reached with Tab and pressed with Enter, and the
// pressed look moves a button only a little from where it lies, so that it stays under the
// pointer and the first click counts.
TEST_F(IssueWindowsQt, TheCustomerWindowsPictureButtonsTakeTheFocusAndStayUnderThePointer)
{
    putCustomer(1, "ALFA SRL");
    startProgram();
    ASSERT_NE(active(customers()), nullptr);
    const auto faults = qthost::testing::reachFaults(host, customers());
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    QWidget* nome = host.widget(customers().nome);
    QTest::mouseClick(nome, Qt::LeftButton);
    QTest::keyClicks(nome, "ALFA");
    QTest::keyClick(nome, Qt::Key_Return);
    ASSERT_EQ(customers().Text2[0].text(), "ALFA SRL");

    forms::ImageButton& fattura = customers().bottone[ambemf::bottoneFattura];
    const int lies = fattura.top();
    QWidget* button = host.widget(fattura);
    ASSERT_NE(button, nullptr);
    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_EQ(fattura.top(), lies + 20);
    QTest::mouseRelease(button, Qt::LeftButton);
    EXPECT_EQ(fattura.top(), lies);
    ASSERT_TRUE(rows().visible());

    QTest::mouseClick(host.widget(rows().comando[ambemf::comandoIndietro]), Qt::LeftButton);
    ASSERT_TRUE(customers().visible());
    ASSERT_NE(active(customers()), nullptr);
    button->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), button);
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_TRUE(rows().visible());
    program->endProgram();
}

// The customer found by name stays chosen when the person goes back from the rows window: the
// next invoice is made for that customer, not for the first one of the list.
TEST_F(IssueWindowsQt, BackFromTheRowsKeepsTheCustomerFoundByName)
{
    putCustomer(1, "ALBERGO DELLE DOLOMITI SRL");
    putCustomer(2, "GRECO SARA");
    startProgram();
    ASSERT_NE(active(customers()), nullptr);
    QWidget* nome = host.widget(customers().nome);
    QTest::mouseClick(nome, Qt::LeftButton);
    QTest::keyClicks(nome, "GRECO");
    QTest::keyClick(nome, Qt::Key_Return);
    ASSERT_EQ(customers().Text2[0].text(), "GRECO SARA");
    QTest::mouseClick(host.widget(customers().bottone[ambemf::bottoneFattura]), Qt::LeftButton);
    ASSERT_TRUE(rows().visible());
    QTest::mouseClick(host.widget(rows().comando[ambemf::comandoIndietro]), Qt::LeftButton);
    ASSERT_TRUE(customers().visible());
    ASSERT_NE(active(customers()), nullptr);
    EXPECT_EQ(customers().Text2[0].text(), "GRECO SARA");
    QTest::mouseClick(host.widget(customers().bottone[ambemf::bottoneFattura]), Qt::LeftButton);
    ASSERT_TRUE(rows().visible());
    EXPECT_EQ(program->documento().numcliente, 2);
    program->endProgram();
}

// Rows typed into the rows window, then "Indietro": the person is asked before they go; No
// keeps the window with its rows, Yes goes back to the customer choice, and "Fattura" again
// starts an empty invoice without asking anything more.
TEST_F(IssueWindowsQt, RowsTypedThenBackAskBeforeTheyGo)
{
    writeTables([](amb::archives::CodeTables& t) {
        t.setVatCodeIssued(1, {"22", "", "", "", ""});
    });
    putCustomer(1, "ALFA SRL");
    startProgram();
    ASSERT_NE(active(customers()), nullptr);
    QTest::mouseClick(host.widget(customers().bottone[ambemf::bottoneFattura]), Qt::LeftButton);
    ASSERT_TRUE(rows().visible());
    ASSERT_NE(active(rows()), nullptr);
    QWidget* descrizione = host.widget(rows().righe.ds[0]);
    ASSERT_NE(descrizione, nullptr);
    QTest::mouseClick(descrizione, Qt::LeftButton);
    QTest::keyClicks(descrizione, "CONSULENZA");
    ASSERT_EQ(vb::trim(row(1).descrizione), "CONSULENZA");

    const QString domanda =
        QStringLiteral("Le righe della fattura non ancora emessa andranno perse. Continuare?");
    QStringList boxes;
    bool yes = false;
    host.setDialogObserver([&](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        ASSERT_NE(box, nullptr);
        boxes << box->text();
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == (yes ? QMessageBox::YesRole : QMessageBox::NoRole)) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
    });
    QTest::mouseClick(host.widget(rows().comando[ambemf::comandoIndietro]), Qt::LeftButton);
    EXPECT_EQ(boxes, QStringList{domanda});
    EXPECT_TRUE(rows().visible());
    EXPECT_FALSE(customers().visible());
    EXPECT_EQ(rows().righe.ds[0].text(), "CONSULENZA");

    boxes.clear();
    yes = true;
    QTest::mouseClick(host.widget(rows().comando[ambemf::comandoIndietro]), Qt::LeftButton);
    EXPECT_EQ(boxes, QStringList{domanda});
    ASSERT_TRUE(customers().visible());
    ASSERT_NE(active(customers()), nullptr);
    boxes.clear();
    QTest::mouseClick(host.widget(customers().bottone[ambemf::bottoneFattura]), Qt::LeftButton);
    ASSERT_TRUE(rows().visible());
    EXPECT_EQ(rows().righe.ds[0].text(), "");
    EXPECT_EQ(vb::trim(row(1).descrizione), "");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    program->endProgram();
}

// A customer who takes documents by mail but has no e-mail address: the new invoice's mail box
// is ticked, and the window says at once that the invoice will not be mailed.
TEST_F(IssueWindowsQt, TheMailBoxTickedForACustomerWithoutAnAddressIsSaid)
{
    writeTables([](amb::archives::CodeTables& t) {
        t.setVatCodeIssued(1, {"22", "", "", "", ""});
    });
    putCustomer(1, "ALFA SRL", [](amb::records::RecCliente& c) {
        c.postael = "1";
        c.email = "";
    });
    startProgram();
    ASSERT_NE(active(customers()), nullptr);
    QStringList boxes;
    declineEveryBox(host, boxes);
    QTest::mouseClick(host.widget(customers().bottone[ambemf::bottoneFattura]), Qt::LeftButton);
    ASSERT_TRUE(rows().visible());
    auto* box = qobject_cast<QCheckBox*>(host.widget(rows().postael));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Il cliente non ha un indirizzo e-mail: il "
                                                "documento non sarà inviato per posta "
                                                "elettronica")});
    program->endProgram();
}

// The rows window takes an article by its code or, with the barcode box ticked, by its barcode,
// each typed into the article cell and followed by Enter.
TEST_F(IssueWindowsQt, RowsByArticleCodeAndByBarcodeWithEnter)
{
    writeTables([](amb::archives::CodeTables& t) {
        t.setVatCodeIssued(1, {"22", "", "", "", ""});
    });
    putCustomer(1, "ALFA SRL");
    amb::records::RecArticolo a;
    a.codice = "VITE10";
    a.descrizione = "VITE DA 10";
    a.codicebarre = "8001234567890";
    a.um = "PZ";
    a.codiceiva = 1;
    a.prezzo1 = 2.5;
    writeRecord("ambrelo.art", 1, a);
    setCount(Slot::Articoli, 1);
    {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        vb::Archive<amb::records::RecArticolo> art(err);
        vb::Archive<amb::records::RecIndiceBar> srb(err);
        tot.open(companyFile("ambrelo.tot"));
        art.open(companyFile("ambrelo.art"));
        srb.open(companyFile("ambrelo.srb"));
        ASSERT_TRUE(amb::archives::rebuildBarcodeIndex(art, srb, tot));
    }
    startProgram();
    ASSERT_NE(active(customers()), nullptr);
    QWidget* nome = host.widget(customers().nome);
    QTest::mouseClick(nome, Qt::LeftButton);
    QTest::keyClicks(nome, "ALFA");
    QTest::keyClick(nome, Qt::Key_Return);
    QTest::mouseClick(host.widget(customers().bottone[ambemf::bottoneFattura]), Qt::LeftButton);
    ASSERT_TRUE(rows().visible());
    ASSERT_NE(active(rows()), nullptr);

    struct Typed
    {
        const char* what;
        bool barcode;
        const char* text;
        const char* shown; // the article cell afterwards
    };
    int r = 0;
    for (const Typed& t : {Typed{"code", false, "vite10", "VITE10"},
                           Typed{"barcode", true, "8001234567890", "8001234567890"}}) {
        SCOPED_TRACE(t.what);
        rows().righe.barcode.setValue(t.barcode ? forms::CheckBox::Checked
                                                : forms::CheckBox::Unchecked);
        QWidget* cell = host.widget(rows().righe.artic[r]);
        ASSERT_NE(cell, nullptr);
        QTest::mouseClick(cell, Qt::LeftButton);
        QTest::keyClicks(cell, t.text);
        QTest::keyClick(cell, Qt::Key_Return);
        EXPECT_EQ(rows().righe.ds[r].text(), "VITE DA 10");
        EXPECT_EQ(vb::trim(rows().righe.artic[r].text()), t.shown);
        EXPECT_EQ(rows().righe.righe[static_cast<size_t>(r + 1)].numart, 1);
        EXPECT_EQ(QApplication::focusWidget(), host.widget(rows().righe.quantita[r]));
        ++r;
    }
    program->endProgram();
}

// The finalisation on the Qt host: the number typed, Enter to the next box, a payment mode
// picked from its list, a wrong due date refused with its message, then the invoice stored
// with the number, due dates and instalments the window shows.
TEST_F(IssueWindowsQt, TheFinalisationConfirmsAnInvoiceThroughItsWidgets)
{
    writeTables([](amb::archives::CodeTables& t) {
        t.setVatCodeIssued(1, {"22", "", "", "", ""});
        t.setPaymentTerm(2, {"30 60 giorni", "001002000000000000N0001"});
    });
    putCustomer(1, "ALFA SRL");
    ASSERT_NO_FATAL_FAILURE(toFinalisation());
    ambemf::Ambemft& f = finish();
    EXPECT_EQ(f.total[4].caption(), "122,00 ");

    QWidget* numero = host.widget(f.Text2[0]);
    QTest::mouseClick(numero, Qt::LeftButton);
    QTest::keyClick(numero, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(numero, "27");
    QTest::keyClick(numero, Qt::Key_Return);
    EXPECT_EQ(f.Text2[0].text(), "27");
    EXPECT_EQ(program->app().focusedControl(), &f.text3[2]);

    auto* pagamento = qobject_cast<QComboBox*>(host.widget(f.combo[1]));
    ASSERT_NE(pagamento, nullptr);
    ASSERT_EQ(pagamento->count(), 60);
    emit pagamento->activated(1);
    EXPECT_EQ(f.sca[0].text(), "61");
    EXPECT_EQ(f.sca[1].text(), "61");
    ASSERT_FALSE(f.dsca[1].text().empty());

    QStringList boxes;
    declineEveryBox(host, boxes);
    const std::string scadenza = f.dsca[1].text();
    QWidget* data = host.widget(f.dsca[1]);
    QTest::mouseClick(data, Qt::LeftButton);
    QTest::keyClick(data, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(data, "31/02/2025");
    QTest::mouseClick(host.widget(f.comando[ambemf::comandoEmetti]), Qt::LeftButton);
    EXPECT_EQ(boxes, QStringList{"Una o più date di scadenza non sono valide"});
    EXPECT_TRUE(f.visible());
    EXPECT_EQ(program->app().focusedControl(), &f.dsca[1]);

    boxes.clear();
    QTest::keyClick(data, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(data, QString::fromStdString(scadenza));
    QTest::mouseClick(host.widget(f.comando[ambemf::comandoEmetti]), Qt::LeftButton);
    // The print is declined; the ledger movement follows.
    EXPECT_EQ(boxes, QStringList{"Iniziare la stampa?"});
    EXPECT_TRUE(program->ambxord().visible());
    vb::Err err;
    vb::Archive<amb::records::RecFattura> fte(err);
    fte.open(companyFile("ambrelo.fte"));
    const amb::records::RecFattura h = fte.get(1);
    EXPECT_EQ(vb::trim(h.numero), "27");
    EXPECT_EQ(vb::trim(h.pagamento), "2");
    EXPECT_EQ(h.scadenza[1], scadenza.substr(0, 2) + scadenza.substr(3, 2) + scadenza.substr(6));
    EXPECT_DOUBLE_EQ(h.rata[0], 61);
    EXPECT_DOUBLE_EQ(h.rata[1], 61);
    program->endProgram();
}

namespace {

class IssueXmlQt : public IssueXmlOn<qthost::testing::TestQtHost>
{
protected:
    // The public-administration customer's electronic invoice as a person starts it: its kind
    // button, one row (by default three reams at 19,99) at 22 %, forward. The finalisation
    // window, shown; null (the failure said) when a step did not come. `cliente` changes the
    // customer's fields.
    ambemf::Ambemft*
    finalisationOfOneRow(const char* descrizione = "Carta A4", double quantita = 3,
                         double prezzo = 19.99,
                         const std::function<void(amb::records::RecCliente&)>& cliente = {})
    {
        putPaCustomer(cliente);
        startProgram();
        program->settings().config[1] = "1";
        QWidget* first = host.window(customers());
        if (!first || !QTest::qWaitForWindowExposed(first)) {
            ADD_FAILURE() << "the customer window is not shown";
            return nullptr;
        }
        EXPECT_EQ(customers().Text2[0].text(), "COMUNE DI PRATO");
        QWidget* kind = host.widget(customers().bottone[ambemf::bottoneFatturaPA]);
        EXPECT_TRUE(kind->isEnabled());
        QTest::mouseClick(kind, Qt::LeftButton);
        if (!rows().visible()) {
            ADD_FAILURE() << "the rows window is not shown";
            return nullptr;
        }
        amb::docedit::RigaDoc& l = row(1);
        l.descrizione = descrizione;
        l.quantita = quantita;
        l.prezzo = prezzo;
        l.iva = 1;
        QTest::mouseClick(host.widget(rows().comando[ambemf::comandoAvanti]), Qt::LeftButton);
        QWidget* window = finish().visible() ? host.window(finish()) : nullptr;
        if (!window || !QTest::qWaitForWindowExposed(window)) {
            ADD_FAILURE() << "the finalisation window is not shown";
            return nullptr;
        }
        return &finish();
    }
    // The same, numbered 15/A, the FatturaPA summary opened and closed, and one instalment of
    // `amount` typed over those proposed. Null (the failure said) when a step did not come.
    ambemf::Ambemft* finalisationWithOneInstalment(const char* amount)
    {
        ambemf::Ambemft* f = finalisationOfOneRow();
        if (!f)
            return nullptr;
        typeOver(f->Text2[0], "15/A");
        QTest::mouseClick(host.widget(f->ccomando[0]), Qt::LeftButton);
        QTest::mouseClick(host.widget(f->ccomando[1]), Qt::LeftButton);
        typeOver(f->sca[0], amount);
        for (int i = 1; i < ambemf::dateScadenza; ++i)
            f->sca[i].setText("");
        return f;
    }
    // Clicks into a box, selects what it holds and types `text` over it.
    void typeOver(forms::TextBox& box, const char* text)
    {
        QWidget* w = host.widget(box);
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w, QString::fromUtf8(text));
    }
};

} // namespace

// An electronic invoice to the public-administration customer on the Qt host: its kind button,
// a row, forward, the number typed, the summary panel opened and closed by its buttons, the
// XML file made by its command, then the issue that stores the invoice with its progressive.
TEST_F(IssueXmlQt, AnElectronicInvoiceGetsItsXmlFileThenIsIssued)
{
    AMB_NEED_TOOLS("xmllint");
    ambemf::Ambemft* finalisation = finalisationOfOneRow();
    ASSERT_NE(finalisation, nullptr);
    ambemf::Ambemft& f = *finalisation;
    QWidget* fpaCommand = host.widget(f.comando[ambemf::comandoFatturaPA]);
    ASSERT_TRUE(fpaCommand->isVisible());

    QWidget* numero = host.widget(f.Text2[0]);
    QTest::mouseClick(numero, Qt::LeftButton);
    QTest::keyClick(numero, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(numero, "15/A");
    EXPECT_EQ(f.Text2[0].text(), "15/A");
    QTest::mouseClick(host.widget(f.ccomando[0]), Qt::LeftButton);
    auto* tipo = qobject_cast<QComboBox*>(host.widget(f.Combo8[0]));
    ASSERT_NE(tipo, nullptr);
    ASSERT_TRUE(tipo->isVisible());
    EXPECT_EQ(tipo->currentText().left(4), QStringLiteral("TD01"));
    QTest::mouseClick(host.widget(f.ccomando[1]), Qt::LeftButton);

    QStringList boxes;
    declineEveryBox(host, boxes);
    QTest::mouseClick(fpaCommand, Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].toStdString(),
              "Il file IT00743110157_15-A.xml è stato creato all'interno della cartella " +
                  std::filesystem::path(xmlPath()).parent_path().string());
    ASSERT_TRUE(exists(xmlPath()));
    ambtest::expectWellFormedXml(xmlPath());
    ambtest::expectAcceptedFatturaPa(xmlPath());
    const std::string xml = readBytes(xmlPath());
    EXPECT_NE(xml.find("<Numero>15/A</Numero>"), std::string::npos);
    EXPECT_NE(xml.find("<CodiceDestinatario>UFX9Z2</CodiceDestinatario>"), std::string::npos);
    EXPECT_NE(xml.find("<ProgressivoInvio>1</ProgressivoInvio>"), std::string::npos);
    // The progressive is taken with the file; the data file is written when the invoice is
    // stored.
    EXPECT_EQ(counter(Slot::FatturaPA).count, 1);
    EXPECT_FALSE(exists(fpa(1)));

    boxes.clear();
    QTest::mouseClick(host.widget(f.comando[ambemf::comandoEmetti]), Qt::LeftButton);
    // Only the printout asks, and it is declined.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(program->ambxord().visible());
    const auto h = read<amb::records::RecFattura>("ambrelo.fte", 1);
    EXPECT_EQ(vb::trim(h.numero), "15/A");
    EXPECT_EQ(h.notacredito, 7);
    EXPECT_NEAR(h.imponibile[0], 59.97, 1e-9);
    EXPECT_DOUBLE_EQ(read<amb::records::RecFattura2>("ambrelo.f2e", 1).numeropa, 1);
    EXPECT_EQ(counter(Slot::FatturaPA).count, 1);
    EXPECT_TRUE(exists(fpa(1)));
    EXPECT_TRUE(exists(xmlPath()));
    program->endProgram();
}

// A new invoice with prices that include VAT, as a person makes it on the Qt host: two rows of
// quantity 3 with two discounts each, the VAT-inclusive box ticked by a click, the number typed,
// the XML file made by its command: the file validates and its lines are net of VAT.
TEST_F(IssueXmlQt, AVatInclusiveInvoiceWithDiscountsGetsAValidFile)
{
    AMB_NEED_TOOLS("xmllint");
    putPaCustomer();
    startProgram();
    program->settings().config[1] = "1";
    QWidget* first = host.window(customers());
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first));
    QTest::mouseClick(host.widget(customers().bottone[ambemf::bottoneFatturaPA]), Qt::LeftButton);
    ASSERT_TRUE(rows().visible());
    // The two rows are typed into their cells.
    amb::docedit::LineEditor& cells = rows().righe;
    for (int r : {0, 1}) {
        typeOver(cells.ds[r], r == 0 ? "Carta A4" : "Buste");
        typeOver(cells.quantita[r], "3");
        typeOver(cells.sc1[r], "10");
        typeOver(cells.sc2[r], "5");
        typeOver(cells.prezzo[r], r == 0 ? "12.2" : "24.4");
    }
    for (int r : {1, 2}) {
        EXPECT_DOUBLE_EQ(row(r).quantita, 3) << r;
        EXPECT_EQ(row(r).sconto2, 5) << r;
    }
    QWidget* scorporo = host.widget(rows().scorporo);
    ASSERT_NE(scorporo, nullptr);
    QTest::mouseClick(scorporo, Qt::LeftButton);
    ASSERT_EQ(rows().scorporo.value(), forms::CheckBox::Checked);
    QTest::mouseClick(host.widget(rows().comando[ambemf::comandoAvanti]), Qt::LeftButton);
    ASSERT_TRUE(finish().visible());
    ambemf::Ambemft& f = finish();
    QWidget* window = host.window(f);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QWidget* numero = host.widget(f.Text2[0]);
    QTest::mouseClick(numero, Qt::LeftButton);
    QTest::keyClick(numero, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(numero, "15/A");
    QTest::mouseClick(host.widget(f.ccomando[0]), Qt::LeftButton);
    QTest::mouseClick(host.widget(f.ccomando[1]), Qt::LeftButton);

    QStringList boxes;
    declineEveryBox(host, boxes);
    QTest::mouseClick(host.widget(f.comando[ambemf::comandoFatturaPA]), Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 1);
    ASSERT_TRUE(exists(xmlPath()));
    ambtest::expectAcceptedFatturaPa(xmlPath());
    const std::string xml = readBytes(xmlPath());
    // 3 x 12.20 less 10 % and 5 % is 31.29 with VAT, 3 x 24.40 62.59: 93.88 gross, 76.95 net.
    for (const char* part :
         {"<PrezzoUnitario>10.00000000</PrezzoUnitario>", "<PrezzoTotale>25.65</PrezzoTotale>",
          "<PrezzoUnitario>20.00000000</PrezzoUnitario>", "<PrezzoTotale>51.30</PrezzoTotale>",
          "<Percentuale>10.00</Percentuale>", "<Percentuale>5.00</Percentuale>",
          "<ImponibileImporto>76.95</ImponibileImporto>", "<Imposta>16.93</Imposta>"})
        EXPECT_NE(xml.find(part), std::string::npos) << part;
    EXPECT_EQ(xml.find("<Importo>"), std::string::npos);
    program->endProgram();
}

// Yes to the XML file's question on instalments that do not add up, No to every other box;
// the texts of the boxes go into `boxes`.
static void yesToTheFilesQuestion(qthost::testing::TestQtHost& host, QStringList& boxes)
{
    host.setDialogObserver([&boxes](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        ASSERT_NE(box, nullptr);
        boxes << box->text();
        const bool yes = box->text().endsWith(QStringLiteral("Creare comunque il file?"));
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == (yes ? QMessageBox::YesRole : QMessageBox::NoRole)) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
    });
}

// The path a person takes: a row, instalments that do not add up, the XML file written once
// with Yes to its question, then "Conferma": the issue asks nothing more of the instalments,
// and the invoice is stored with them.
TEST_F(IssueXmlQt, OneWriteOfTheFileThenConfermaAsksAboutTheInstalmentsOnce)
{
    AMB_NEED_TOOLS("xmllint");
    ambemf::Ambemft* finalisation = finalisationWithOneInstalment("50,00");
    ASSERT_NE(finalisation, nullptr);
    ambemf::Ambemft& f = *finalisation;
    QStringList boxes;
    yesToTheFilesQuestion(host, boxes);
    QTest::mouseClick(host.widget(f.comando[ambemf::comandoFatturaPA]), Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 2) << boxes.join(" | ").toStdString();
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("Le rate della fattura (in tutto 50,00 euro)")))
        << boxes[0].toStdString();
    ASSERT_TRUE(exists(xmlPath()));
    boxes.clear();
    QTest::mouseClick(host.widget(f.comando[ambemf::comandoEmetti]), Qt::LeftButton);
    for (const QString& b : boxes)
        EXPECT_FALSE(b.startsWith(QStringLiteral("Il frazionamento in scadenze"))) << b.toStdString();
    EXPECT_TRUE(program->ambxord().visible()) << boxes.join(" | ").toStdString();
    const auto h = read<amb::records::RecFattura>("ambrelo.fte", 1);
    EXPECT_EQ(vb::trim(h.numero), "15/A");
    EXPECT_NEAR(h.rata[0], 50.00, 0.005);
    program->endProgram();
}

// The instalments typed over those proposed: the FatturaPA summary shows the terms of payment
// the file will carry for them, whole for one, in instalments for two, and the file carries them.
TEST_F(IssueXmlQt, TheSummaryShowsThePaymentTermsTheFileCarries)
{
    AMB_NEED_TOOLS("xmllint");
    ambemf::Ambemft* finalisation = finalisationOfOneRow();
    ASSERT_NE(finalisation, nullptr);
    ambemf::Ambemft& f = *finalisation;
    typeOver(f.Text2[0], "15/A");
    // 3 x 19,99 at 22 % is 73,16 due: in one instalment, then in two.
    typeOver(f.sca[0], "73,16");
    for (int i = 1; i < ambemf::dateScadenza; ++i)
        f.sca[i].setText("");
    QTest::mouseClick(host.widget(f.ccomando[0]), Qt::LeftButton);
    EXPECT_EQ(f.Combo8[3].text(), "TP02 Pagamento completo");
    QTest::mouseClick(host.widget(f.ccomando[1]), Qt::LeftButton);
    typeOver(f.sca[0], "40,00");
    typeOver(f.sca[1], "33,16");
    typeOver(f.dsca[1], f.dsca[0].text().c_str());
    QTest::mouseClick(host.widget(f.ccomando[0]), Qt::LeftButton);
    EXPECT_EQ(f.Combo8[3].text(), "TP01 Pagamento a rate");
    QTest::mouseClick(host.widget(f.ccomando[1]), Qt::LeftButton);
    QStringList boxes;
    declineEveryBox(host, boxes);
    QTest::mouseClick(host.widget(f.comando[ambemf::comandoFatturaPA]), Qt::LeftButton);
    ASSERT_TRUE(exists(xmlPath())) << boxes.join(" | ").toStdString();
    EXPECT_NE(readBytes(xmlPath()).find("<CondizioniPagamento>TP01</CondizioniPagamento>"),
              std::string::npos);
    EXPECT_EQ(f.Combo8[3].text(), "TP01 Pagamento a rate");
    program->endProgram();
}

// A payment mode of six monthly instalments on 744,20: the fourth row of the window shows the
// sum of the fourth, fifth and sixth due on the sixth's date, as the XML file carries them, with
// no question about them; the invoice stores its six instalments.
TEST_F(IssueXmlQt, SixInstalmentsShowInFourRowsAsTheFileCarriesThemAndAreStoredAsSix)
{
    AMB_NEED_TOOLS("xmllint");
    writeTables([](amb::archives::CodeTables& t) {
        t.setVatCodeIssued(1, {"22", "", "", "", ""});
        t.setPaymentTerm(9, {"Sei rate mensili", "001002003004005006N0001"});
    });
    ambemf::Ambemft* finalisation = finalisationOfOneRow(
        "Servizio", 1, 610, [](amb::records::RecCliente& c) { c.pagamento = 9; });
    ASSERT_NE(finalisation, nullptr);
    ambemf::Ambemft& f = *finalisation;
    ASSERT_EQ(f.total[4].caption(), "744,20 ");
    typeOver(f.Text2[0], "15/A");
    f.text3[1].setValue(forms::Date::fromVb(vb::Date::fromDmy(5, 3, 2026)));
    auto shown = [&](forms::TextBox& box) {
        auto* edit = qobject_cast<QLineEdit*>(host.widget(box));
        return edit ? edit->text().toStdString() : std::string("(no line edit)");
    };
    // The four rows on the screen: the fourth is the box that shows there.
    const char* const importi[4] = {"124.05", "124.03", "124.03", "372.09"};
    const char* const date[4] = {"05/04/2026", "05/05/2026", "05/06/2026", "05/09/2026"};
    for (int i = 0; i < 4; ++i) {
        forms::TextBox& importo = i < 3 ? f.sca[i] : f.importoaccorpato;
        forms::TextBox& scadenza = i < 3 ? f.dsca[i] : f.scadenzaaccorpata;
        EXPECT_EQ(shown(importo), importi[i]) << i;
        EXPECT_EQ(shown(scadenza), date[i]) << i;
        EXPECT_TRUE(host.widget(importo)->isVisible()) << i;
        EXPECT_TRUE(host.widget(scadenza)->isVisible()) << i;
    }
    for (int i = 3; i < ambemf::dateScadenza; ++i) {
        EXPECT_FALSE(host.widget(f.sca[i])->isVisible()) << i;
        EXPECT_FALSE(host.widget(f.dsca[i])->isVisible()) << i;
    }

    QStringList boxes;
    yesToTheFilesQuestion(host, boxes);
    QTest::mouseClick(host.widget(f.ccomando[0]), Qt::LeftButton);
    QTest::mouseClick(host.widget(f.ccomando[1]), Qt::LeftButton);
    QTest::mouseClick(host.widget(f.comando[ambemf::comandoFatturaPA]), Qt::LeftButton);
    ASSERT_TRUE(exists(xmlPath())) << boxes.join(" | ").toStdString();
    const ambtest::FatturaLetta letta = ambtest::leggiFatturaPa(readBytes(xmlPath()));
    EXPECT_EQ(letta.pagamenti, (std::vector<double>{124.05, 124.03, 124.03, 372.09}));
    EXPECT_EQ(letta.scadenze,
              (std::vector<std::string>{"2026-04-05", "2026-05-05", "2026-06-05", "2026-09-05"}));
    boxes.clear();
    QTest::mouseClick(host.widget(f.comando[ambemf::comandoEmetti]), Qt::LeftButton);
    for (const QString& b : boxes) {
        EXPECT_FALSE(b.startsWith(QStringLiteral("Il frazionamento in scadenze")))
            << b.toStdString();
        EXPECT_FALSE(b.startsWith(QStringLiteral("Le rate della fattura"))) << b.toStdString();
    }
    EXPECT_TRUE(program->ambxord().visible()) << boxes.join(" | ").toStdString();
    // Stored as six: 124.05 and five of 124.03, a month apart.
    const auto h = read<amb::records::RecFattura>("ambrelo.fte", 1);
    const auto s2 = read<amb::records::RecFattura2>("ambrelo.f2e", 1);
    const long long centesimi[6] = {12405, 12403, 12403, 12403, 12403, 12403};
    const char* const scadenze[6] = {"05042026", "05052026", "05062026",
                                     "05072026", "05082026", "05092026"};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(std::llround((i < 4 ? h.rata[i] : s2.rata[i - 4]) * 100), centesimi[i]) << i;
        EXPECT_EQ(i < 4 ? h.scadenza[i] : s2.scadenza[i - 4], scadenze[i]) << i;
    }
    program->endProgram();
}

// Instalments that do not add up to the amount due, typed into the window: the XML file asks
// about them once, and the issue of the same instalments asks nothing more of them; an
// instalment changed after the file is asked about again.
TEST_F(IssueXmlQt, InstalmentsThatDoNotAddUpAreAskedAboutOnceForTheFileAndTheIssue)
{
    AMB_NEED_TOOLS("xmllint");
    // 3 x 19,99 at 22 % is 73,16 due; the first instalment typed is 50,00.
    ambemf::Ambemft* finalisation = finalisationWithOneInstalment("50,00");
    ASSERT_NE(finalisation, nullptr);
    ambemf::Ambemft& f = *finalisation;
    const std::string frazionamento =
        "Il frazionamento in scadenze non coincide con il totale della fattura. Continuare?";

    QStringList boxes;
    yesToTheFilesQuestion(host, boxes);
    QTest::mouseClick(host.widget(f.comando[ambemf::comandoFatturaPA]), Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("Le rate della fattura (in tutto 50,00 euro)")))
        << boxes[0].toStdString();
    ASSERT_TRUE(exists(xmlPath()));

    // An instalment changed since: the file no longer answers for it, the issue asks (No).
    typeOver(f.sca[0], "60,00");
    boxes.clear();
    QTest::mouseClick(host.widget(f.comando[ambemf::comandoEmetti]), Qt::LeftButton);
    EXPECT_EQ(boxes, QStringList{QString::fromStdString(frazionamento)});
    EXPECT_TRUE(f.visible());

    // The file made again for the instalments as they stand: the issue asks nothing of them
    // and the invoice is stored.
    boxes.clear();
    QTest::mouseClick(host.widget(f.comando[ambemf::comandoFatturaPA]), Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("Le rate della fattura (in tutto 60,00 euro)")))
        << boxes[0].toStdString();
    boxes.clear();
    QTest::mouseClick(host.widget(f.comando[ambemf::comandoEmetti]), Qt::LeftButton);
    EXPECT_FALSE(boxes.contains(QString::fromStdString(frazionamento)))
        << boxes.join(" | ").toStdString();
    EXPECT_TRUE(program->ambxord().visible()) << boxes.join(" | ").toStdString();
    const auto h = read<amb::records::RecFattura>("ambrelo.fte", 1);
    EXPECT_EQ(vb::trim(h.numero), "15/A");
    EXPECT_NEAR(h.rata[0], 60.00, 0.005);
    program->endProgram();
}

// An invoice dated before the last one of its register is stored only when the person says
// so, since the numbering follows the dates; No leaves the finalisation open on the date.
// A credit note's issue date typed as 31022027 over the date shown, 15/01/2027, then Tab: on the
// way 31/01/2027 was a whole date, yet the box is left refusing 31/02/2027 by name, keeps
// 15/01/2027 and the focus, and the due date computed from it has not moved.
TEST_F(IssueWindowsQt, AnImpossibleIssueDateIsRefusedNamingItAndTheDueDateStays)
{
    writeTables([](amb::archives::CodeTables& t) {
        t.setVatCodeIssued(1, {"22", "", "", "", ""});
        t.setPaymentTerm(1, {"30 giorni", "001000000000000000N0002"});
    });
    putCustomer(1, "ALFA SRL", [](amb::records::RecCliente& r) { r.pagamento = 1; });
    ASSERT_NO_FATAL_FAILURE(toFinalisation(ambemf::bottoneNotaCredito));
    ambemf::Ambemft& f = finish();
    f.text3[1].setText("15/01/2027");
    const std::string due = f.dsca[0].text();
    ASSERT_EQ(due, "15/02/2027");
    auto* line = host.widget(f.text3[1])->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    QStringList boxes;
    declineEveryBox(host, boxes);
    QTest::mouseClick(line, Qt::LeftButton);
    QTest::keyClick(line, Qt::Key_Home);
    QTest::keyClicks(line, "31022027");
    ASSERT_EQ(line->text(), QStringLiteral("31/02/2027"));
    QTest::keyClick(line, Qt::Key_Tab);
    EXPECT_EQ(boxes, QStringList{"La data 31/02/2027 non è valida: resta il 15/01/2027."});
    EXPECT_EQ(f.text3[1].value(), (forms::Date{2027, 1, 15}));
    EXPECT_EQ(line->text(), QStringLiteral("15/01/2027"));
    EXPECT_EQ(host.window(f)->focusWidget(), line);
    EXPECT_EQ(f.dsca[0].text(), due);
    program->endProgram();
}

TEST_F(IssueWindowsQt, AnInvoiceDatedBeforeTheLastOneOfItsRegisterIsAskedFor)
{
    writeTables([](amb::archives::CodeTables& t) {
        t.setVatCodeIssued(1, {"22", "", "", "", ""});
    });
    putCustomer(1, "ALFA SRL");
    amb::records::RecFattura last;
    last.numero = "15";
    last.numcli = 1;
    last.dataemissione = "20240320";
    last.dataregistrazione = "20240320";
    writeRecord("ambrelo.fte", 1, last);
    setCount(Slot::FattureEmesse, 1);
    const QString question =
        "La data del documento (10/03/2024) è anteriore a quella di un documento già memorizzato "
        "nello stesso registro (20/03/2024), mentre la numerazione deve seguire le date. "
        "Memorizzare ugualmente il documento?";
    ASSERT_NO_FATAL_FAILURE(toFinalisation());
    ambemf::Ambemft& f = finish();
    f.text3[1].setText("10/03/2024");
    f.text3[2].setText("10/03/2024");

    QStringList boxes;
    declineEveryBox(host, boxes);
    QTest::mouseClick(host.widget(f.comando[ambemf::comandoEmetti]), Qt::LeftButton);
    EXPECT_EQ(boxes, QStringList{question});
    EXPECT_TRUE(f.visible());
    EXPECT_EQ(program->app().focusedControl(), &f.text3[1]);
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 1);

    // Yes to the date question, No to the print.
    boxes.clear();
    host.setDialogObserver([&boxes, &question](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        ASSERT_NE(box, nullptr);
        boxes << box->text();
        const QString wanted =
            box->text() == question ? QStringLiteral("Sì") : QStringLiteral("No");
        QAbstractButton* pick = box->buttons().first();
        for (QAbstractButton* b : box->buttons())
            if (b->text().remove('&') == wanted)
                pick = b;
        QTest::mouseClick(pick, Qt::LeftButton);
    });
    QTest::mouseClick(host.widget(f.comando[ambemf::comandoEmetti]), Qt::LeftButton);
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(boxes.first(), question);
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 2);
    vb::Err err;
    vb::Archive<amb::records::RecFattura> fte(err);
    ASSERT_TRUE(fte.open(companyFile("ambrelo.fte")));
    EXPECT_EQ(fte.get(2).dataemissione, "20240310");
    program->endProgram();
}

// Another desk stores a later-dated invoice of the register while the question is shown: the
// save finds it under the lock and the question comes again with its date. No stores nothing
// and leaves the finalisation open on the date; Yes stores the invoice.
TEST_F(IssueWindowsQt, ALaterDateStoredWhileTheQuestionIsShownIsAskedForAgain)
{
    writeTables([](amb::archives::CodeTables& t) {
        t.setVatCodeIssued(1, {"22", "", "", "", ""});
    });
    putCustomer(1, "ALFA SRL");
    auto stored = [&](long n, const char* numero, const char* data) {
        amb::records::RecFattura f;
        f.numero = numero;
        f.numcli = 1;
        f.dataemissione = data;
        f.dataregistrazione = data;
        writeRecord("ambrelo.fte", n, f);
        setCount(Slot::FattureEmesse, static_cast<int16_t>(n));
    };
    stored(1, "90", "20240320");
    auto question = [](const char* successiva) {
        return QString::fromStdString(amb::invoices::domandaDataPrecedente(
            vb::Date::fromDmy(10, 3, 2024), vb::Date::parse(successiva)));
    };
    ASSERT_NO_FATAL_FAILURE(toFinalisation());
    ambemf::Ambemft& f = finish();
    f.text3[1].setText("10/03/2024");
    f.text3[2].setText("10/03/2024");

    // At the question of `shown` the other desk stores invoice n dated `added` and Yes is
    // said; at the question of `again` the answer is `last`; No to the print.
    QStringList boxes;
    auto script = [&](const QString& shown, long n, const char* numero, const char* added,
                      const QString& again, const QString& last) {
        boxes.clear();
        host.setDialogObserver([&, shown, n, numero, added, again, last](QDialog& d) {
            auto* box = qobject_cast<QMessageBox*>(&d);
            ASSERT_NE(box, nullptr);
            boxes << box->text();
            QString wanted = QStringLiteral("No");
            if (box->text() == shown) {
                stored(n, numero, added);
                wanted = QStringLiteral("Sì");
            } else if (box->text() == again) {
                wanted = last;
            }
            QAbstractButton* pick = box->buttons().first();
            for (QAbstractButton* b : box->buttons())
                if (b->text().remove('&') == wanted)
                    pick = b;
            QTest::mouseClick(pick, Qt::LeftButton);
        });
    };
    script(question("20/03/2024"), 2, "91", "20240325", question("25/03/2024"), "No");
    QTest::mouseClick(host.widget(f.comando[ambemf::comandoEmetti]), Qt::LeftButton);
    EXPECT_EQ(boxes, (QStringList{question("20/03/2024"), question("25/03/2024")}));
    EXPECT_TRUE(f.visible());
    EXPECT_EQ(program->app().focusedControl(), &f.text3[1]);
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 2);

    script(question("25/03/2024"), 3, "92", "20240328", question("28/03/2024"), "Sì");
    QTest::mouseClick(host.widget(f.comando[ambemf::comandoEmetti]), Qt::LeftButton);
    ASSERT_GE(boxes.size(), 2);
    EXPECT_EQ(boxes.mid(0, 2), (QStringList{question("25/03/2024"), question("28/03/2024")}));
    EXPECT_TRUE(program->ambxord().visible()) << boxes.join(" | ").toStdString();
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 4);
    vb::Err err;
    vb::Archive<amb::records::RecFattura> fte(err);
    ASSERT_TRUE(fte.open(companyFile("ambrelo.fte")));
    EXPECT_EQ(fte.get(4).dataemissione, "20240310");
    program->endProgram();
}
