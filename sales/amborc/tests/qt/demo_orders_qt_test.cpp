// The order program on a new user's demo installation, on the Qt host, in one run: the
// register sorted by customer; a new order whose customer is picked in "Selezione cliente",
// with the lines of a demo order and of a demo quote imported, saved; the new order given
// another customer; the archive compacted; the order valuation of what is left.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/ambpref/quote_pick.h"
#include "common/ambsel/ambsel.h"
#include "common/archives/order_archive.h"
#include "common/archives/quote_archive.h"
#include "common/docreports/docreports.h"
#include "common/launch/launch.h"
#include "common/records/counters.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "sales/amborc/amborc.h"
#include "sales/amborc/amborcm.h"
#include "sales/amborc/amborcs.h"
#include "sales/amborc/amborcx.h"
#include "sales/amborc/amborcz.h"
#include "sales/amborc/program.h"
#include "shell/ambdemo/demo_installation.h"

#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Takes the demo's order archive through a chain of changes in which each step starts from what
// the previous one left. The test keeps the order count and the open order as they were at the
// start, and checks every later count and row against them. The forms are worked through the
// host's widgets, while the helpers open the files anew at each call and so show what has really
// been stored. The import of an order runs in a modal list, whose handling must be set up before
// the click that opens it.
class DemoOrdersQt : public ambdemo::testing::DemoTest
{
protected:
    QWidget* active(forms::Form& form) { return qthost::testing::activate(host, form); }
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    std::string file(const char* name) const { return install.companyFile(0, name); }
    // The count in slot 14 includes deleted orders until a compaction removes them. It is -1 when
    // the file does not open, so that case cannot pass for an empty archive.
    long orders()
    {
        vb::Err err;
        vb::Archive<amb::records::RecContatore> tot(err);
        return tot.open(file("ambrelo.tot")) ? long{tot.get(14).count} : -1L;
    }
    // Reads one order by its block, whether open, fulfilled or deleted; the caller looks at
    // ordineevaso and eliminato.
    amb::archives::Ordine readOrder(long block)
    {
        vb::Err err;
        vb::Archive<amb::records::RecRigaOrd> orc(err);
        EXPECT_TRUE(orc.open(file("ambrelo.orc")));
        return amb::archives::leggiordine(orc, block);
    }

    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoOrdersQt, ANewUserSortsWritesChangesCompactsAndValuesTheDemoOrders)
{
    makeDemo();
    const long before = orders();
    // The rest of the test relies on these four: the deleted one is skipped in the sorting check
    // and is the one the compaction removes.
    ASSERT_EQ(before, 4); // open, fulfilled, deleted, a second open one
    const amb::archives::Ordine demoOpen = readOrder(1);
    ASSERT_EQ(demoOpen.ordineevaso, 0);
    ASSERT_EQ(demoOpen.eliminato, 0);

    // Yes to every question but the order's printout and dropping the fulfilled orders.
    std::vector<std::string> asked;
    // With these two refusals the saves print nothing and the compaction keeps the fulfilled
    // order; the compaction's own "Confermi?" still gets a yes.
    qthost::testing::answerBoxes(host, asked, [](const std::string& text) {
        return text != "Stampare l'ordine?" && text != "Eliminare anche gli ordini evasi?";
    });
    amborc::Program program(host, install, args());
    program.start();
    amborc::Amborc& list = program.amborc();
    ASSERT_NE(active(list), nullptr);
    // A register opens on its first rows.
    qthost::testing::expectShowsFirstRows(host, list.elenco);
    // Reads the grid at each call, so the same helper serves after the sorting and after each
    // reload.
    auto cell = [&](int r, int c) { return vb::trim(list.elenco.textMatrix(r, c)); };

    // "Riordina" under "Cliente": the live orders' customers in ascending order.
    click(list.srx[3]);
    std::vector<std::string> names;
    // A deleted order still has its row, with a notice in place of the customer, and has no name
    // to compare. Four rows less that one give the three names expected.
    for (int r = 1; r <= before; ++r)
        if (cell(r, 3) != "Ordine eliminato")
            names.push_back(cell(r, 3));
    ASSERT_EQ(names.size(), 3u);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << ::testing::PrintToString(names);

    // A new order: the customer picked in the selection list by a double click.
    click(list.bottone[amborc::bottoneNuovo]);
    amborc::Amborcx& x = program.amborcx();
    ASSERT_TRUE(x.visible());
    ASSERT_NE(active(x), nullptr);
    // The number proposed follows the count: 4 orders stored, so 5.
    EXPECT_EQ(x.Text3[0].text(), std::to_string(before + 1));
    click(x.b_lista);
    auto& sel = program.ambsel();
    ASSERT_TRUE(sel.visible());
    ASSERT_NE(active(sel), nullptr);
    auto* table = qobject_cast<QTableView*>(host.widget(sel.elenco));
    ASSERT_NE(table, nullptr);
    // ROSSI MARIO, who has open quotes in the demo.
    const std::string picked = "ROSSI MARIO";
    // Row 0 holds the headings, so 0 can mean not found, and the loop ends at the first match.
    int pickedRow = 0;
    for (int r = 1; r < sel.elenco.rows() && pickedRow == 0; ++r)
        if (vb::trim(sel.elenco.textMatrix(r, 0)) == picked)
            pickedRow = r;
    ASSERT_GT(pickedRow, 0);
    // visualRect gives the place of the cell in the viewport, so a row further down must be
    // scrolled into view before the mouse can reach it.
    table->scrollTo(table->model()->index(pickedRow, 0));
    const QRect first = table->visualRect(table->model()->index(pickedRow, 0));
    ASSERT_TRUE(first.isValid());
    // A person's double click starts with a single one. The list has to stay open through the
    // first click for the second to reach it.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_FALSE(sel.visible());
    ASSERT_TRUE(x.visible());
    EXPECT_EQ(vb::trim(x.Text2[0].text()), picked);
    ASSERT_NE(active(x), nullptr);
    QWidget* text = host.widget(x.Text3[3]);
    ASSERT_NE(text, nullptr);
    QTest::mouseClick(text, Qt::LeftButton);
    QTest::keyClicks(text, "ORDINE DALLA DEMO");
    click(x.bottone[1]);
    EXPECT_TRUE(asked.empty()) << ::testing::PrintToString(asked);
    // Kept to show that the saved order has this customer and, after the change of customer,
    // another one.
    const int16_t customer = program.codcliente;
    EXPECT_GT(customer, 0);
    amborc::Amborcs& rows = program.amborcs();
    ASSERT_TRUE(rows.visible());
    ASSERT_NE(active(rows), nullptr);

    // The demo's open order, whose lines load into the editor, then the customer's first
    // quote, whose lines are appended.
    bool sawList = false;
    // Set before the click because the list is modal: the click returns only when the list has
    // closed, so the row must be picked from within this callback.
    qthost::testing::whenModalShown([&](QWidget& pick) {
        sawList = true;
        auto* t = pick.findChild<QTableView*>();
        ASSERT_NE(t, nullptr);
        int row = 0;
        for (int r = 1; r < t->model()->rowCount() && row == 0; ++r)
            if (t->model()->index(r, 0).data().toString().trimmed().toStdString() ==
                demoOpen.numero)
                row = r;
        ASSERT_GT(row, 0);
        const QRect c = t->visualRect(t->model()->index(row, 1));
        ASSERT_TRUE(c.isValid());
        // One click on the row picks the order and closes the list, which the absence of a modal
        // widget confirms below.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, c.center());
    });
    click(rows.comando[amborc::righeImportaOrdine]);
    // Without this, a list that never opened would leave the callback's checks unrun and
    // unnoticed.
    EXPECT_TRUE(sawList);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_TRUE(rows.visible());
    // Counts the lines the order brought, up to the first row with no description. The limit is
    // tested first, so the index stays within the rows of an order. With five lines fromOrder is
    // 5, and the quote's first line is expected in row 6.
    int fromOrder = 0;
    while (fromOrder < amb::archives::righeOrdine &&
           !vb::trim(rows.righe.righe[static_cast<size_t>(fromOrder + 1)].descrizione).empty())
        ++fromOrder;
    ASSERT_GT(fromOrder, 0);
    EXPECT_EQ(vb::trim(rows.righe.righe[1].descrizione), demoOpen.righe[1].descrizione);
    ASSERT_NE(active(rows), nullptr);
    click(rows.comando[amborc::righeImportaPreventivo]);
    amb::ambpref::SceltaPreventivo& quotes = program.amborcb();
    ASSERT_TRUE(quotes.visible());
    ASSERT_NE(active(quotes), nullptr);
    // Column 3 of the list holds the quote's block. atol gives 0 for a text that is not a number,
    // which the next check rejects.
    const long quoteBlock = std::atol(quotes.elenco.textMatrix(1, 3).c_str());
    ASSERT_GT(quoteBlock, 0);
    // The quote is read in a function of its own so that the archive object is gone before the
    // program goes on to import the same quote.
    const std::string quoteLine = [&] {
        vb::Err err;
        vb::Archive<amb::records::RecRigaPrev> prv(err);
        EXPECT_TRUE(prv.open(file("ambrelo.prv")));
        return vb::trim(amb::archives::leggipreventivo(prv, quoteBlock).righe[1].descrizione);
    }();
    // An empty text would also match a blank row, and the import check below would prove nothing.
    ASSERT_FALSE(quoteLine.empty());
    qthost::testing::clickCell(host, quotes.elenco, 1, 1);
    EXPECT_FALSE(quotes.visible());
    ASSERT_TRUE(rows.visible());
    EXPECT_EQ(vb::trim(rows.righe.righe[static_cast<size_t>(fromOrder + 1)].descrizione),
              quoteLine);
    ASSERT_NE(active(rows), nullptr);
    click(rows.comando[amborc::righeSalva]);
    EXPECT_EQ(asked, std::vector<std::string>{"Stampare l'ordine?"});
    EXPECT_FALSE(rows.visible());
    ASSERT_TRUE(list.visible());
    ASSERT_EQ(orders(), before + 1);
    const long block = before + 1;
    amb::archives::Ordine saved = readOrder(block);
    EXPECT_EQ(saved.numero, std::to_string(before + 1));
    EXPECT_EQ(saved.cliente, customer);
    EXPECT_EQ(saved.testi[0][0], "ORDINE DALLA DEMO");
    EXPECT_EQ(saved.righe[1].descrizione, demoOpen.righe[1].descrizione);
    EXPECT_EQ(saved.righe[1].quantita, demoOpen.righe[1].quantita);
    EXPECT_EQ(saved.righe[static_cast<size_t>(fromOrder + 1)].descrizione, quoteLine);

    // The new order given the next customer of the name index.
    click(list.bottone[amborc::bottoneAggiorna]);
    int shown = 0;
    // The register was sorted by customer earlier, so the new order need not be in the row of its
    // block; its title finds it.
    for (int r = 1; r <= block && shown == 0; ++r)
        if (cell(r, 4) == "ORDINE DALLA DEMO")
            shown = r;
    ASSERT_GT(shown, 0);
    asked.clear();
    qthost::testing::clickCell(host, list.elenco, shown, 1);
    amborc::Amborcz& z = program.amborcz();
    ASSERT_TRUE(z.visible());
    ASSERT_NE(active(z), nullptr);
    click(z.comando[amborc::comandoCliente]);
    amborc::Amborcm& m = program.amborcm();
    ASSERT_TRUE(m.visible());
    ASSERT_NE(active(m), nullptr);
    auto* bar = qobject_cast<QScrollBar*>(host.widget(m.HScroll1));
    ASSERT_NE(bar, nullptr);
    const std::string was = vb::trim(m.Text2[0].text());
    // Steps back when the bar is already at its end, because a step forward from the last customer
    // would change nothing.
    bar->triggerAction(bar->value() < bar->maximum() ? QAbstractSlider::SliderSingleStepAdd
                                                     : QAbstractSlider::SliderSingleStepSub);
    const std::string other = vb::trim(m.Text2[0].text());
    EXPECT_NE(other, was);
    // Confirming here only hands the customer back to the order's window; the save that follows
    // writes it to the archive.
    click(m.bottone[1]);
    ASSERT_TRUE(z.visible());
    ASSERT_NE(active(z), nullptr);
    click(z.comando[amborc::comandoSalva]);
    EXPECT_EQ(asked, std::vector<std::string>{"Stampare l'ordine?"});
    ASSERT_TRUE(list.visible());
    saved = readOrder(block);
    EXPECT_NE(saved.cliente, customer);
    // The change of customer leaves the number and the imported lines as they were.
    EXPECT_EQ(saved.numero, std::to_string(before + 1));
    EXPECT_EQ(saved.righe[static_cast<size_t>(fromOrder + 1)].descrizione, quoteLine);

    // The compaction, keeping the fulfilled order: the deleted one goes.
    asked.clear();
    ASSERT_NE(active(list), nullptr);
    click(list.srtt[1]);
    EXPECT_EQ(asked, (std::vector<std::string>{"Eliminare anche gli ordini evasi?", "Confermi?"}));
    // Five orders less the deleted one give four again. The fulfilled order counts among them, as
    // the first question was answered no.
    ASSERT_EQ(orders(), before);
    for (long b = 1; b <= orders(); ++b)
        EXPECT_EQ(readOrder(b).eliminato, 0) << b;

    // The valuation of the four orders left, each with its value, and their total.
    ASSERT_NE(active(list), nullptr);
    click(list.bottone[amborc::bottoneValorizzazione]);
    // The report comes back under a general type. A cast to a reference throws when the type is
    // wrong, so no null check is needed.
    auto& v =
        dynamic_cast<amb::docreports::Ambstov&>(program.report(amborc::bottoneValorizzazione));
    ASSERT_TRUE(v.visible());
    ASSERT_NE(active(v), nullptr);
    // The headings, four orders and the total make 6 rows, with the total in row 5.
    ASSERT_EQ(v.righe(), before + 2);
    EXPECT_EQ(vb::trim(v.elenco.textMatrix(static_cast<int>(before) + 1, 2)),
              "Importo complessivo");
    for (int r = 1; r <= before; ++r)
        EXPECT_FALSE(vb::trim(v.elenco.textMatrix(r, 4)).empty()) << r;
    click(v.bottone[0]);
    EXPECT_TRUE(list.visible());
    program.endProgram();
}
