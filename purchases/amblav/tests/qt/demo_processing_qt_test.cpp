// The processing program on a new user's demo installation, on the Qt host, in one run: a new
// entry of goods loaded from the customer's DDT, part of it returned with a DDT citing that
// DDT ("Rif. Vs. DDT"), the overdue report at today, the entry changed, a demo entry deleted
// and the archive compacted.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/archives/order_archive.h"
#include "common/fulfilment/ddt_rows.h"
#include "common/fulfilment/order_choice.h"
#include "common/records/article.h"
#include "common/records/counters.h"
#include "platform/vb/archive.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "purchases/amblav/amblav.h"
#include "purchases/amblav/amborca.h"
#include "purchases/amblav/amborcc.h"
#include "purchases/amblav/amborcr.h"
#include "purchases/amblav/amborcs.h"
#include "purchases/amblav/amborcx.h"
#include "purchases/amblav/amborcz.h"
#include "purchases/amblav/ambstoc.h"
#include "purchases/amblav/program.h"

#include <QApplication>
#include <QTableView>
#include <QTest>

#include <string>
#include <vector>

namespace {

// A demo installation is made on disk, the program runs over it on the Qt host, and the tests work
// its windows by clicks and typed text. After a step they open the archives anew and compare
// entries and stock with what the windows were told. The first test carries one entry through its
// whole life, so its steps depend on each other and on their order; the second starts an entry
// from the rows of an existing one.
class DemoProcessingQt : public ambdemo::testing::DemoTest
{
protected:
    QWidget* active(forms::Form& form) { return qthost::testing::activate(host, form); }
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    void type(forms::Control& c, const char* text) { qthost::testing::typeText(host, c, text); }
    // Reads the count of entries from counter 18 in the file itself, not from the running program.
    // A counters file that cannot be opened gives -1, which no expected count can match.
    long entries()
    {
        vb::Err err;
        vb::Archive<amb::records::RecContatore> tot(err);
        return tot.open(companyFile("ambrelo.tot")) ? long{tot.get(18).count} : -1L;
    }
    // Takes the entry's position in the archive, counted from 1. If the archive does not open, the
    // failure is recorded and the reading is still attempted.
    amb::archives::Ordine readEntry(long block)
    {
        vb::Err err;
        vb::Archive<amb::records::RecRigaOrd> lav(err);
        EXPECT_TRUE(lav.open(companyFile("ambrelo.lav")));
        return amb::archives::leggiordine(lav, block);
    }
    // Opens the article archive at each call, so it gives the quantity on disk at that moment.
    double stock(long article)
    {
        vb::Err err;
        vb::Archive<amb::records::RecArticolo> art(err);
        EXPECT_TRUE(art.open(companyFile("ambrelo.art")));
        return art.get(article).disponibile;
    }
    // The customer found by the name search of a header window.
    void search(amb::docheader::DocHeader& h, const char* name)
    {
        type(h.nome, name);
        click(h.b_cerca);
        // A failure here leaves only this helper; the calling test goes on with its next line.
        ASSERT_EQ(vb::trim(h.Text2[0].text()), name);
    }

    // Held by the fixture, so it outlives the program, which is a local of the test and works on
    // this host.
    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoProcessingQt, ANewUserLoadsReturnsListsChangesDeletesAndCompactsEntries)
{
    makeDemo();
    ASSERT_EQ(entries(), 2); // one overdue, one due in a few weeks
    // The starting stock is kept and later checks are relative to it, so they do not rest on the
    // demo's own quantity: +10 after the load, +4 after the return, +6 after the change.
    const double bolts = stock(1);

    // No to the DDT's printout and to dropping the fulfilled entries; Yes to the rest.
    std::vector<std::string> asked;
    // The text of a box shown is added to asked. Comparing the list after a step and then clearing
    // it proves which boxes that step raised, and an empty list that it raised none.
    qthost::testing::answerBoxes(host, asked, [](const std::string& text) {
        return text != "Stampare il documento di trasporto?" &&
               text != "Eliminare anche le lavorazioni evase?";
    });
    amblav::Program program(host, install, args());
    program.start();
    amblav::Amblav& list = program.amblav();
    ASSERT_NE(active(list), nullptr);
    EXPECT_EQ(vb::trim(list.elenco.textMatrix(1, 4)), "Revisione trapani");

    // Goods in: 10 bolts sent with the customer's DDT.
    click(list.bottone[amblav::bottoneCarico]);
    amblav::Amborcx& x = program.amborcx();
    ASSERT_NE(active(x), nullptr);
    // The number proposed follows the two demo entries.
    EXPECT_EQ(x.Text3[0].text(), "3");
    search(x, "ROSSI MARIO");
    type(x.Text3[3], "ZINCATURA BULLONI");
    type(x.Text3[5], "DDT 9 DEL CLIENTE");
    click(x.bottone[1]);
    amblav::Amborcs& rows = program.amborcs();
    ASSERT_NE(active(rows), nullptr);
    // The controls count from 0 and the entry's rows from 1, so what is typed at index 0 is read
    // back as righe[1].
    type(rows.righe.artic[0], "BUL-M8X40");
    // Return completes the article code, which must be settled for the row to move the stock of
    // article 1.
    QTest::keyClick(host.widget(rows.righe.artic[0]), Qt::Key_Return);
    type(rows.righe.quantita[0], "10");
    click(rows.comando[amblav::comandoConferma]);
    EXPECT_TRUE(asked.empty()) << ::testing::PrintToString(asked);
    // Confirming the rows is what writes the entry: the count goes from 2 to 3 and the 10 bolts
    // enter the stock.
    ASSERT_EQ(entries(), 3);
    EXPECT_EQ(readEntry(3).righe[1].quantita, 10);
    EXPECT_EQ(stock(1), bolts + 10);
    ASSERT_NE(active(list), nullptr);
    EXPECT_EQ(vb::trim(list.elenco.textMatrix(3, 4)), "ZINCATURA BULLONI");

    // Part of it goes back: 6 bolts, under the customer's DDT.
    click(list.bottone[amblav::bottoneScarico]);
    amblav::Amborcc& c = program.amborcc();
    ASSERT_NE(active(c), nullptr);
    search(c, "ROSSI MARIO");
    click(c.bottone[1]);
    amblav::Amborcr& choice = program.amborcr();
    ASSERT_NE(active(choice), nullptr);
    int row = 0;
    // The row is looked up by the entry's number, not assumed. The search starts below the heading
    // and stops at the first match, so a row still at 0 means that the entry is not offered.
    for (int r = 1; r < choice.elenco.rows() && row == 0; ++r)
        if (vb::trim(choice.elenco.textMatrix(r, 0)) == "3")
            row = r;
    ASSERT_GT(row, 0);
    // A click in this column opens the quantity box over the grid; Return then accepts the 6 typed
    // in it.
    qthost::testing::clickCell(host, choice.elenco, row, amb::fulfilment::colonnaEvaso);
    ASSERT_TRUE(choice.quantita.visible());
    type(choice.quantita, "6");
    QTest::keyClick(host.widget(choice.quantita), Qt::Key_Return);
    click(choice.bottone[1]);
    amblav::Amborca& ddt = program.amborca();
    ASSERT_NE(active(ddt), nullptr);
    // "DDT" appears twice because the prefix is put before the customer's text as it was typed.
    // This reference takes row 1, so the goods start at row 2.
    EXPECT_EQ(vb::trim(ddt.righe.righe[1].descrizione), "Rif. Vs. DDT DDT 9 DEL CLIENTE");
    EXPECT_EQ(ddt.righe.righe[2].quantita, 6);
    click(ddt.comando[amb::fulfilment::comandoConferma]);
    EXPECT_EQ(asked, std::vector<std::string>{"Stampare il documento di trasporto?"});
    asked.clear();
    EXPECT_EQ(readEntry(3).righe[1].evaso, 6);
    // 10 came in and 6 went back, which leaves 4 above the starting stock.
    EXPECT_EQ(stock(1), bolts + 4);

    // The overdue report at today: the demo's overdue entry, not the one due later.
    ASSERT_NE(active(list), nullptr);
    click(list.bottone[amblav::bottoneScaduto]);
    amblav::Ambstoc& overdue = program.ambstoc();
    ASSERT_NE(active(overdue), nullptr);
    EXPECT_EQ(vb::trim(overdue.elenco.textMatrix(1, 3)), "Revisione trapani");
    // Starts at 1 to skip the heading; righe() counts it, so the last line is righe() - 1.
    for (int r = 1; r < overdue.righe(); ++r)
        EXPECT_NE(vb::trim(overdue.elenco.textMatrix(r, 3)), "Revisione attrezzature");
    // Button 0 closes the report, and the register must be back before the next step.
    click(overdue.bottone[0]);

    // The entry changed: 12 bolts came in, not 10.
    ASSERT_NE(active(list), nullptr);
    // The new entry is the third line of the register, and a click on it opens the window for
    // changes.
    qthost::testing::clickCell(host, list.elenco, 3, 1);
    amblav::Amborcz& z = program.amborcz();
    ASSERT_NE(active(z), nullptr);
    type(z.righe.quantita[0], "12");
    click(z.comando[amblav::modificaConferma]);
    EXPECT_EQ(readEntry(3).righe[1].quantita, 12);
    // The change replaces the quantity received and must leave the 6 already returned as they are.
    EXPECT_EQ(readEntry(3).righe[1].evaso, 6);
    // Only the difference moves the stock: 4 held plus the 2 added gives 6, that is 12 received
    // less 6 returned.
    EXPECT_EQ(stock(1), bolts + 6);

    // The demo entry due later deleted, then the archive compacted.
    ASSERT_NE(active(list), nullptr);
    qthost::testing::clickCell(host, list.elenco, 2, 1);
    ASSERT_NE(active(z), nullptr);
    click(z.comando[amblav::modificaElimina]);
    EXPECT_EQ(asked, std::vector<std::string>{"Sei proprio sicuro?"});
    asked.clear();
    // Deleting only marks the entry; its block can still be read until the archive is compacted.
    EXPECT_EQ(readEntry(2).eliminato, 1);
    ASSERT_NE(active(list), nullptr);
    // Compacting asks whether to drop the fulfilled entries too, and the answer set at the start
    // is No.
    click(list.srtt[1]);
    EXPECT_EQ(entries(), 2);
    EXPECT_EQ(vb::trim(list.elenco.textMatrix(2, 4)), "ZINCATURA BULLONI");
}

TEST_F(DemoProcessingQt, ANewUserStartsAnEntryFromTheRowsOfADemoEntry)
{
    makeDemo();
    const amb::archives::Ordine demo = readEntry(1);
    // With a zero quantity, the later comparisons with the imported row would prove little.
    ASSERT_GT(demo.righe[1].quantita, 0);
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    amblav::Program program(host, install, args());
    program.start();
    amblav::Amblav& list = program.amblav();
    ASSERT_NE(active(list), nullptr);
    click(list.bottone[amblav::bottoneCarico]);
    amblav::Amborcx& x = program.amborcx();
    ASSERT_NE(active(x), nullptr);
    search(x, "ROSSI MARIO");
    type(x.Text3[3], "DALLA DEMO");
    click(x.bottone[1]);
    amblav::Amborcs& rows = program.amborcs();
    ASSERT_NE(active(rows), nullptr);
    // A row of 2 bolts is typed first, so that the import has something to replace.
    type(rows.righe.artic[0], "BUL-M8X40");
    QTest::keyClick(host.widget(rows.righe.artic[0]), Qt::Key_Return);
    type(rows.righe.quantita[0], "2");

    // The demo's first entry, picked in the list, takes the lines in place of the typed row.
    bool sawList = false;
    // The handler is set before the click, because the click does not return while the modal list
    // is open. A failed assertion inside it leaves only the handler, and sawList shows whether it
    // ran at all.
    qthost::testing::whenModalShown([&](QWidget& pick) {
        sawList = true;
        EXPECT_EQ(pick.windowTitle().toStdString(), "Seleziona lavorazione da importare");
        auto* t = pick.findChild<QTableView*>();
        ASSERT_NE(t, nullptr);
        // Model row 1 is the first entry offered.
        const QRect c = t->visualRect(t->model()->index(1, 1));
        ASSERT_TRUE(c.isValid());
        // The rectangle is in the viewport's coordinates, so the click goes to the viewport and
        // not to the table.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, c.center());
    });
    click(rows.comando[amblav::comandoImporta]);
    EXPECT_TRUE(sawList);
    // One click both picks the entry and closes the list.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_TRUE(rows.visible());
    // The demo's article and quantity now stand where the typed row was.
    EXPECT_EQ(rows.righe.righe[1].numart, demo.righe[1].articolo);
    EXPECT_EQ(rows.righe.righe[1].quantita, demo.righe[1].quantita);

    ASSERT_NE(active(rows), nullptr);
    click(rows.comando[amblav::comandoConferma]);
    EXPECT_TRUE(asked.empty()) << ::testing::PrintToString(asked);
    ASSERT_EQ(entries(), 3);
    const amb::archives::Ordine created = readEntry(3);
    // The import brings the rows only: the description is still the one typed in the header.
    EXPECT_EQ(created.testi[0][0], "DALLA DEMO");
    EXPECT_EQ(created.righe[1].articolo, demo.righe[1].articolo);
    EXPECT_EQ(created.righe[1].quantita, demo.righe[1].quantita);
    // The new entry starts with nothing returned.
    EXPECT_EQ(created.righe[1].evaso, 0);
}
