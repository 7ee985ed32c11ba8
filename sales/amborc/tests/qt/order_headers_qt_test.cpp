// The order program's header dialogs on the Qt host, as a person goes through them: a new
// order's customer found by name, its dates checked at the confirmation, a row typed and the
// order saved; a stored order given another customer in the change-of-customer dialog and
// saved.
#include "platform/qt/tests/test_qt_host.h"
#include "sales/amborc/tests/amborc_fixture.h"

#include "common/ambpref/quote_pick.h"
#include "common/archives/quote_archive.h"
#include "sales/amborc/amborcm.h"
#include "sales/amborc/amborcs.h"
#include "sales/amborc/amborcx.h"

#include <QComboBox>
#include <QListView>
#include <QScrollBar>

#include <string>
#include <vector>

namespace {

using qthost::testing::TestQtHost;

// Runs the program on an archive that each test fills itself, so customers, orders and quantities
// are known exactly. A test stores its records first, then starts the program, goes through the
// dialogs by mouse and keyboard, and reads the files back at the end. The answers to the boxes can
// be replaced midway, with the texts still gathered in the same list, so a test empties that list
// or relies on its being empty before it checks a new step.
class OrderHeadersQt : public OrderProgramOn<TestQtHost>
{
protected:
    QWidget* active(forms::Form& form) { return qthost::testing::activate(host, form); }
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    // Clicks into the box, replaces its text with `text` and ends with `key` (none: 0).
    void typeInto(forms::Control& box, const char* text, Qt::Key key = Qt::Key(0))
    {
        QWidget* w = host.widget(box);
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
        // Selects the text already in the box, so that the typing replaces it.
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w, text);
        if (key != Qt::Key(0))
            QTest::keyClick(w, key);
    }
};

} // namespace

// Follows the header's customer and dates into the rows window, where one line is typed and
// another imported, and checks that both the header and the lines reach the archive.
TEST_F(OrderHeadersQt, ANewOrderFromTheHeaderToTheRowsIsSaved)
{
    putCustomer(1, "ROSSI MARIO");
    putCustomer(2, "VERDI LUCA");
    {
        // The archives live in this block only, so they are gone before the program starts and
        // opens its own.
        vb::Err err;
        amb::archives::CountersFile tot(err);
        vb::Archive<amb::records::RecRigaPrev> prv(err);
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
        ASSERT_TRUE(prv.open(companyFile("ambrelo.prv")));
        amb::archives::Preventivo p;
        p.numero = "9";
        p.datapreventivo = "20240110";
        // The quote has to be customer 2's, since the list opened from the rows window offers the
        // quotes of the order's customer.
        p.cliente = 2;
        p.righe[1] = {0, "POSA IN OPERA", "H", 3, 25, 0, 0, 1};
        ASSERT_EQ(amb::archives::nuovopreventivo(tot, prv, p, 45000).block, 1);
    }
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    startProgram();
    ASSERT_NE(active(list()), nullptr);
    click(list().bottone[amborc::bottoneNuovo]);
    amborc::Amborcx& x = program->amborcx();
    ASSERT_TRUE(x.visible());
    ASSERT_NE(active(x), nullptr);
    EXPECT_EQ(x.Text3[0].text(), "1");
    // The first letters are enough, and their case does not matter: "ver" finds VERDI LUCA.
    typeInto(x.nome, "ver", Qt::Key_Return);
    EXPECT_EQ(vb::trim(x.Text2[0].text()), "VERDI LUCA");
    // Day and month without their leading zeros are refused. The message comes at the
    // confirmation, and the header stays open for the date to be typed again.
    typeInto(x.Text3[1], "1/2/2024");
    click(x.bottone[1]);
    EXPECT_EQ(asked, std::vector<std::string>{"La data dell'ordine non è corretta"});
    typeInto(x.Text3[1], "01/02/2024");
    typeInto(x.Text3[3], "ORDINE DA QT");
    asked.clear();
    click(x.bottone[1]);
    EXPECT_TRUE(asked.empty());
    // The customer is held by its record number, not by its name.
    EXPECT_EQ(program->codcliente, 2);
    EXPECT_FALSE(x.visible());
    // The rows window: one line typed, then saved without a print.
    amborc::Amborcs& rows = program->amborcs();
    ASSERT_TRUE(rows.visible());
    ASSERT_NE(active(rows), nullptr);
    typeInto(rows.righe.ds[0], "MONTAGGIO", Qt::Key_Return);
    EXPECT_EQ(vb::trim(rows.righe.righe[1].descrizione), "MONTAGGIO");
    // The customer's quote picked in its list adds its line after the typed one.
    click(rows.comando[amborc::righeImportaPreventivo]);
    amb::ambpref::SceltaPreventivo& pick = program->amborcb();
    ASSERT_TRUE(pick.visible());
    ASSERT_NE(active(pick), nullptr);
    qthost::testing::clickCell(host, pick.elenco, 1, 1);
    EXPECT_FALSE(pick.visible());
    ASSERT_TRUE(rows.visible());
    EXPECT_EQ(vb::trim(rows.righe.righe[2].descrizione), "POSA IN OPERA");
    ASSERT_NE(active(rows), nullptr);
    // From here on the answer is no, so the save stores the order and skips the print.
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return false; });
    click(rows.comando[amborc::righeSalva]);
    EXPECT_EQ(asked, std::vector<std::string>{"Stampare l'ordine?"});
    EXPECT_FALSE(rows.visible());
    ASSERT_TRUE(list().visible());
    const amb::archives::Ordine saved = readOrder(1);
    EXPECT_EQ(saved.numero, "1");
    EXPECT_EQ(saved.cliente, 2);
    // The date is typed day first and stored as year, month, day: 01/02/2024 becomes 20240201.
    EXPECT_EQ(saved.data, "20240201");
    EXPECT_EQ(saved.testi[0][0], "ORDINE DA QT");
    EXPECT_EQ(saved.righe[1].descrizione, "MONTAGGIO");
    EXPECT_EQ(saved.righe[2].descrizione, "POSA IN OPERA");
    EXPECT_EQ(saved.righe[2].quantita, 3);
    // The list shows the new order once it has been reloaded.
    click(list().bottone[amborc::bottoneAggiorna]);
    EXPECT_EQ(cell(1, 4), "ORDINE DA QT");
    program->endProgram();
}

// Shows that a confirmed change of customer reaches the archive through the order's own save, and
// that the order's number does not change with it.
TEST_F(OrderHeadersQt, AStoredOrderTakesTheCustomerConfirmedInTheChangeOfCustomerDialog)
{
    putCustomer(1, "ROSSI MARIO");
    putCustomer(2, "VERDI LUCA");
    // The number 57 differs from the block, 1, so the checks on the number cannot pass by taking
    // one for the other.
    ASSERT_EQ(storeOrder(order("57", 1, "20240315", "ORDINE DI PROVA")), 1);
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    startProgram();
    ASSERT_NE(active(list()), nullptr);
    qthost::testing::clickCell(host, list().elenco, 1, 1);
    amborc::Amborcz& z = program->amborcz();
    ASSERT_TRUE(z.visible());
    ASSERT_NE(active(z), nullptr);
    click(z.comando[amborc::comandoCliente]);
    amborc::Amborcm& m = program->amborcm();
    ASSERT_TRUE(m.visible());
    ASSERT_NE(active(m), nullptr);
    EXPECT_EQ(m.Text3[0].text(), "57");
    EXPECT_EQ(m.Text3[3].text(), "ORDINE DI PROVA");
    // One step of the scroll bar's arrow: the next customer of the name index.
    auto* bar = qobject_cast<QScrollBar*>(host.widget(m.HScroll1));
    ASSERT_NE(bar, nullptr);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(vb::trim(m.Text2[0].text()), "VERDI LUCA");
    // The dialog gives the customer back to the order's window; the archive changes with the save
    // below.
    click(m.bottone[1]);
    EXPECT_FALSE(m.visible());
    ASSERT_TRUE(z.visible());
    ASSERT_NE(active(z), nullptr);
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return false; });
    click(z.comando[amborc::comandoSalva]);
    EXPECT_EQ(asked, std::vector<std::string>{"Stampare l'ordine?"});
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(readOrder(1).cliente, 2);
    EXPECT_EQ(readOrder(1).numero, "57");
    click(list().bottone[amborc::bottoneAggiorna]);
    EXPECT_EQ(cell(1, 3), "VERDI LUCA");
    program->endProgram();
}

// The whole road of a committed order: written by code from the list, committed, printed in
// two copies with its PDF; reopened, partly fulfilled and closed as fulfilled; deleted.
TEST_F(OrderHeadersQt, ACommittedOrderIsPrintedFulfilledAndDeleted)
{
    putCustomer(1, "ROSSI MARIO");
    {
        vb::Err err;
        vb::Archive<amb::records::RecArticolo> art(err);
        ASSERT_TRUE(art.open(companyFile("ambrelo.art")));
        // Three pieces are available and five will be ordered, so that the commitment covers part
        // of the order.
        amb::records::RecArticolo a;
        a.codice = "A1";
        a.descrizione = "VITI";
        a.prezzo1 = 10;
        a.codiceiva = 1;
        a.disponibile = 3;
        ASSERT_TRUE(art.put(1, a));
        // The article is written straight into the archive, so its counter has to be set to match.
        setCount(Slot::Articoli, 1);
    }
    // Gives the available, committed and customer-ordered quantities, in this order, read from the
    // file at each call.
    const auto quantita = [this] {
        vb::Err err;
        vb::Archive<amb::records::RecArticolo> art(err);
        EXPECT_TRUE(art.open(companyFile("ambrelo.art")));
        const amb::records::RecArticolo a = art.get(1);
        return std::vector<double>{a.disponibile, a.impegnato, a.ordinatoclienti};
    };
    std::vector<std::string> asked;
    int copie = 0;
    // The first request for another copy finds the counter at 1 and gets a yes, the second finds
    // it at 2 and gets a no: two copies in all.
    qthost::testing::answerBoxes(host, asked, [&copie](const std::string& text) {
        return text != "Stampa altra copia?" || ++copie < 2;
    });
    startProgram();
    std::vector<std::string> started;
    // Records the command line and starts nothing. No PDF is made, so the questions below end with
    // the one about the PDF and no box names a created file.
    program->runProgram = program->startProgram = [&started](const std::string& line) {
        started.push_back(line);
        return vb::ProcessStatus{};
    };
    ASSERT_NE(active(list()), nullptr);
    click(list().bottone[amborc::bottoneNuovo]);
    amborc::Amborcx& x = program->amborcx();
    ASSERT_NE(active(x), nullptr);
    typeInto(x.nome, "ros", Qt::Key_Return);
    typeInto(x.Text3[1], "01/02/2024");
    click(x.bottone[1]);
    amborc::Amborcs& rows = program->amborcs();
    ASSERT_TRUE(rows.visible());
    ASSERT_NE(active(rows), nullptr);
    // The code is found whatever its case: "a1" loads article A1 with its description.
    typeInto(rows.righe.artic[0], "a1", Qt::Key_Return);
    EXPECT_EQ(vb::trim(rows.righe.righe[1].descrizione), "VITI");
    typeInto(rows.righe.quantita[0], "5", Qt::Key_Return);
    click(rows.impegno);
    asked.clear();
    click(rows.comando[amborc::righeSalva]);
    EXPECT_EQ(asked, (std::vector<std::string>{
                         "Stampare l'ordine?", "Iniziare la stampa?", "Stampa altra copia?",
                         "Iniziare la stampa?", "Stampa altra copia?",
                         "Generare il file PDF ed eventualmente inviarlo tramite posta "
                         "elettronica?"}));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0].find("\\orc1.pdf"), std::string::npos) << started[0];
    // Of the 5 ordered only the 3 available can be committed. That leaves 0 available and 3
    // committed, while the customers' orders rise by the full 5.
    EXPECT_EQ(quantita(), (std::vector<double>{0, 3, 5}));

    ASSERT_TRUE(list().visible());
    ASSERT_NE(active(list()), nullptr);
    qthost::testing::clickCell(host, list().elenco, 1, 1);
    amborc::Amborcz& z = program->amborcz();
    ASSERT_TRUE(z.visible());
    ASSERT_NE(active(z), nullptr);
    typeInto(z.righe.evaso[0], "2", Qt::Key_Return);
    // Closes the order as fulfilled by hand, with 2 of its 5 pieces delivered.
    click(z.eva);
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return false; });
    click(z.comando[amborc::comandoSalva]);
    // The 2 delivered come off the 5 ordered and leave 3. The committed quantity stays at 3, which
    // is just what is still open.
    EXPECT_EQ(quantita(), (std::vector<double>{0, 3, 3}));
    EXPECT_EQ(readOrder(1).ordineevaso, 1);

    ASSERT_NE(active(list()), nullptr);
    qthost::testing::clickCell(host, list().elenco, 1, 1);
    ASSERT_NE(active(program->amborcz()), nullptr);
    // The answers go back to yes, so that a question about the deletion does not stop it.
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    click(program->amborcz().comando[amborc::comandoElimina]);
    // The 3 committed pieces become available again, and the 3 still ordered are taken off.
    EXPECT_EQ(quantita(), (std::vector<double>{3, 0, 0}));
    // A deleted order is marked, not removed: it can still be read at its block.
    EXPECT_EQ(readOrder(1).eliminato, 1);
    program->endProgram();
}

// The new order's payment list holds the 60 places of the code tables, 22 of them named: it drops
// down with the 22 names, at most 16 rows high, never as high as the screen.
TEST_F(OrderHeadersQt, ThePaymentListDropsDownWithItsModesOnly)
{
    putCustomer(1, "ROSSI MARIO");
    // Names the first 22 places and leaves the other 38 blank.
    writeTables([](amb::archives::CodeTables& t) {
        for (int p = 1; p <= 22; ++p)
            t.setPaymentTerm(p, {"Modo " + std::to_string(p), ""});
    });
    startProgram();
    ASSERT_NE(active(list()), nullptr);
    click(list().bottone[amborc::bottoneNuovo]);
    amborc::Amborcx& x = program->amborcx();
    ASSERT_NE(active(x), nullptr);
    auto* combo = qobject_cast<QComboBox*>(host.widget(x.Combo1));
    ASSERT_NE(combo, nullptr);
    // The blank places stay in the box and are hidden in the open list, so the count is 60 while
    // the visible rows are counted one by one below.
    EXPECT_EQ(combo->count(), 60);
    QTest::mouseClick(combo, Qt::LeftButton);
    auto* view = qobject_cast<QListView*>(combo->view());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isVisible());
    int shown = 0;
    for (int row = 0; row < combo->count(); ++row)
        shown += view->isRowHidden(row) ? 0 : 1;
    EXPECT_EQ(shown, 22);
    // The limit allows for one row and 12 pixels beyond the 16 rows. With rows 20 pixels high it
    // is 352, whereas all 22 names would need 440.
    EXPECT_LE(view->window()->height(), 17 * view->sizeHintForRow(0) + 12);
    // Closes the list so that it is not left open when the host is destroyed.
    combo->hidePopup();
}
