// The collections program on a new user's demo installation, on the Qt host, in one run: the
// view and a sort of the company's invoices; the deferred-VAT invoice's panel; the rest of it
// collected in a partial and then a whole collection, each with its entry posted; the paid
// invoice cleared; the previous year's uncovered invoices listed beside this year's.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/ambinc/ambinc.h"
#include "common/ambinc/ambinca.h"
#include "common/ambinc/ambincc.h"
#include "common/incpag/program.h"
#include "common/records/counters.h"
#include "common/records/invoice.h"
#include "platform/vb/archive.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"
#include "shell/ambdemo/demo_data.h"
#include "shell/ambdemo/demo_invoices.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <functional>

#include <string>
#include <vector>

namespace {

// The top-level windows that became active while it lived, in order.
class ActivationLog : public QObject
{
public:
    ActivationLog() { qApp->installEventFilter(this); }
    ~ActivationLog() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::WindowActivate)
            if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow())
                activated.push_back(w);
        return false;
    }
    std::vector<QWidget*> activated;
};

class DemoCollectionsQt : public ambdemo::testing::DemoTest
{
protected:
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    void type(forms::Control& c, const char* text) { qthost::testing::typeText(host, c, text); }
    std::string cell(int r, int c) { return vb::trim(program->ambinc().elenco.textMatrix(r, c)); }
    // The payments list has the invoice's own number before the name: its columns from the
    // name on are one place on.
    int shift() const { return side == amb::payments::Side::Payments ? 1 : 0; }
    // The program on side `s` of the demo, where the installed programs' list the main program
    // writes at its start holds the chart of accounts, so collections are posted to the
    // journal; every box is answered Yes and kept in `asked`. The list ends active.
    void start(amb::payments::Side s)
    {
        makeDemo();
        vb::Err err;
        ASSERT_TRUE(vb::writeTextFile(err, install.programFile("ambrelo.prg"), {"=PIA"}));
        qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
        side = s;
        program = std::make_unique<amb::incpag::Program>(host, install, args(), s);
        program->start();
        ASSERT_NE(qthost::testing::activate(host, program->ambinc()), nullptr);
    }
    // The row of issued invoice record `n` of this company, 0 when it is not listed.
    int rowOf(long n)
    {
        amb::ambinc::Ambinc& list = program->ambinc();
        for (int r = 1; r < list.righeelenco(); ++r)
            if (cell(r, 0) == std::to_string(n) && cell(r, 7 + shift()) != "1")
                return r;
        return 0;
    }
    amb::records::RecFattura invoice(long n)
    {
        vb::Err err;
        vb::Archive<amb::records::RecFattura> fte(err);
        EXPECT_TRUE(fte.open(
            companyFile(side == amb::payments::Side::Payments ? "ambrelo.ftr" : "ambrelo.fte")));
        return fte.get(n);
    }
    long entries()
    {
        vb::Err err;
        vb::Archive<amb::records::RecContatore> tot(err);
        return tot.open(companyFile("ambrelo.tot")) ? long{tot.get(13).count} : -1L;
    }
    // The collection window of the invoice, `amount` typed on its first instalment.
    void typeCollection(long n, const char* amount)
    {
        const int r = rowOf(n);
        ASSERT_GT(r, 0);
        program->ambinc().elenco.setTopRow(1);
        qthost::testing::clickCell(host, program->ambinc().elenco, r, 2);
        amb::ambinc::Ambinca& c = program->ambinca();
        ASSERT_NE(qthost::testing::activate(host, c), nullptr);
        type(c.dver[0], "28/12/2026");
        type(c.ver[0], amount);
    }
    // The collection of `amount` on the invoice's first instalment, its entry posted.
    void collect(long n, const char* amount)
    {
        ASSERT_NO_FATAL_FAILURE(typeCollection(n, amount));
        click(program->ambinca().bottone[1]);
        amb::ambinc::Ambincc& e = program->ambincc();
        ASSERT_NE(qthost::testing::activate(host, e), nullptr);
        click(e.bottone[1]);
        // The list shows the collection as it comes back, without "Aggiorna".
        ASSERT_NE(qthost::testing::activate(host, program->ambinc()), nullptr);
    }

    qthost::testing::TestQtHost host;
    std::vector<std::string> asked;
    amb::payments::Side side = amb::payments::Side::Collections;
    std::unique_ptr<amb::incpag::Program> program;
};

} // namespace

TEST_F(DemoCollectionsQt, TheDeferredInvoiceIsCollectedInTwoThenClearedBesideThePreviousYear)
{
    ASSERT_NO_FATAL_FAILURE(start(amb::payments::Side::Collections));
    amb::ambinc::Ambinc& list = program->ambinc();
    const int listed = list.righeelenco();
    const long deferred = ambdemo::fatturaDifferita;
    ASSERT_GT(rowOf(deferred), 0);
    EXPECT_EQ(cell(rowOf(deferred), 6), "732,00");

    // The view from the last and a sort by the customer's name keep every invoice listed.
    click(list.visua[1]);
    EXPECT_EQ(list.righeelenco(), listed);
    click(list.srx[4]);
    EXPECT_EQ(list.righeelenco(), listed);
    // The deleted invoice asks nothing and is not listed; the rows sort by the customer's name.
    EXPECT_EQ(rowOf(ambdemo::fatturaEliminata), 0);
    std::vector<std::string> names;
    for (int r = 1; r < list.righeelenco(); ++r)
        if (!cell(r, 4).empty())
            names.push_back(cell(r, 4));
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << ::testing::PrintToString(names);

    // The panel of the deferred invoice's instalments, from its uncovered cell.
    list.elenco.setTopRow(1);
    qthost::testing::clickCell(host, list.elenco, rowOf(deferred), 6);
    EXPECT_TRUE(list.Picture2.visible());
    {
        // Whole inside the window, in front of the grid, just below the clicked row.
        QWidget* window = host.window(list);
        QWidget* panel = host.widget(list.Picture2);
        auto* table = qobject_cast<QTableView*>(host.widget(list.elenco));
        ASSERT_TRUE(window && panel && table);
        QCoreApplication::processEvents();
        const QRect shown(panel->mapTo(window, QPoint(0, 0)), panel->size());
        EXPECT_TRUE(window->rect().contains(shown));
        QWidget* atMiddle = window->childAt(shown.center());
        EXPECT_TRUE(atMiddle == panel || panel->isAncestorOf(atMiddle));
        const QRect row = table->visualRect(table->model()->index(rowOf(deferred), 6));
        const int rowBottom = table->viewport()->mapTo(window, row.bottomLeft()).y();
        EXPECT_NEAR(shown.top(), rowBottom, 3 * row.height());
    }

    // 232 of the 732 left, then the other 500: two entries posted, the invoice paid.
    const long before = entries();
    collect(deferred, "232");
    EXPECT_EQ(cell(rowOf(deferred), 6), "500,00");
    EXPECT_EQ(invoice(deferred).saldata, 0);
    collect(deferred, "500");
    EXPECT_EQ(cell(rowOf(deferred), 6), "");
    EXPECT_EQ(invoice(deferred).saldata, 1);
    EXPECT_EQ(entries(), before + 2);

    // The paid invoice cleared on request: its collections go, its instalment stays.
    asked.clear();
    list.elenco.setTopRow(1);
    qthost::testing::clickCell(host, list.elenco, rowOf(deferred), 2);
    EXPECT_EQ(asked, std::vector<std::string>{"Fattura saldata. Vuoi azzerare il pagamento?"});
    const amb::records::RecFattura cleared = invoice(deferred);
    EXPECT_EQ(cleared.saldata, 0);
    EXPECT_EQ(cleared.pagato[0], 0);
    EXPECT_GT(cleared.rata[0], 0);
    amb::ambinc::Ambinca& c = program->ambinca();
    ASSERT_TRUE(c.visible());
    click(c.bottone[0]);
    ASSERT_NE(qthost::testing::activate(host, list), nullptr);

    // The previous year's company, preset in the list: its uncovered invoice follows (the
    // first was collected this year).
    ASSERT_EQ(vb::left(list.Combo1.text(), 3), "001");
    click(list.prec);
    std::vector<std::string> previous;
    for (int r = 1; r < list.righeelenco(); ++r)
        if (cell(r, 7) == "1")
            previous.push_back(cell(r, 2) + " " + cell(r, 6));
    EXPECT_EQ(previous, (std::vector<std::string>{"42 244,00"}));
    program->endProgram();
}

// The payments program on the demo: the received invoice on the 40 % deductible code paid in
// two, its entries posted, then cleared; the view and a sort by the supplier's name.
TEST_F(DemoCollectionsQt, AReceivedInvoiceIsPaidInTwoThenCleared)
{
    ASSERT_NO_FATAL_FAILURE(start(amb::payments::Side::Payments));
    amb::ambinc::Ambinc& list = program->ambinc();
    const int listed = list.righeelenco();
    click(list.visua[1]);
    click(list.srx[5]);
    EXPECT_EQ(list.righeelenco(), listed);
    std::vector<std::string> names;
    // A deleted invoice shows "Fattura eliminata" in place of its name and sorts by its own.
    for (int r = 1; r < list.righeelenco(); ++r)
        if (!cell(r, 5).empty() && cell(r, 5) != "Fattura eliminata")
            names.push_back(cell(r, 5));
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << ::testing::PrintToString(names);

    // The received invoice on code 7: its uncovered amount, paid in two.
    long partial = 0;
    std::string due;
    for (long n = 1; n <= 3 && partial == 0; ++n)
        if (vb::trim(invoice(n).numero) == "V-2291")
            partial = n;
    ASSERT_GT(partial, 0);
    ASSERT_GT(rowOf(partial), 0);
    due = cell(rowOf(partial), 7);
    ASSERT_FALSE(due.empty());
    list.elenco.setTopRow(1);
    qthost::testing::clickCell(host, list.elenco, rowOf(partial), 7);
    EXPECT_TRUE(list.Picture2.visible());
    const double total = invoice(partial).rata[0];
    ASSERT_GT(total, 100);
    const long before = entries();
    collect(partial, "100");
    EXPECT_EQ(invoice(partial).pagato[0], 100);
    EXPECT_EQ(invoice(partial).saldata, 0);
    const std::string rest = vb::trim(vb::str(total - 100));
    collect(partial, rest.c_str());
    EXPECT_EQ(invoice(partial).saldata, 1);
    EXPECT_EQ(cell(rowOf(partial), 7), "");
    EXPECT_EQ(entries(), before + 2);

    asked.clear();
    list.elenco.setTopRow(1);
    qthost::testing::clickCell(host, list.elenco, rowOf(partial), 2);
    EXPECT_EQ(asked, std::vector<std::string>{"Fattura saldata. Vuoi azzerare il pagamento?"});
    EXPECT_EQ(invoice(partial).saldata, 0);
    EXPECT_EQ(invoice(partial).pagato[0], 0);
    click(program->ambinca().bottone[0]);
    program->endProgram();
}

// A collection confirmed: its entry form is the one window brought to the front (no other is
// activated after it, as a window manager would do with a list shown in between); closed with
// its close box, unposted, it gives way to the list, which shows the invoice collected.
TEST_F(DemoCollectionsQt, TheEntryFormComesInFrontAndTheListShowsTheCollectionWhenItCloses)
{
    ASSERT_NO_FATAL_FAILURE(start(amb::payments::Side::Collections));
    amb::ambinc::Ambinc& list = program->ambinc();
    const long deferred = ambdemo::fatturaDifferita;
    ASSERT_GT(rowOf(deferred), 0);
    ASSERT_EQ(cell(rowOf(deferred), 6), "732,00");
    ASSERT_NO_FATAL_FAILURE(typeCollection(deferred, "732"));
    amb::ambinc::Ambinca& c = program->ambinca();

    amb::ambinc::Ambincc& e = program->ambincc();
    QWidget* entryWindow = nullptr;
    {
        ActivationLog log;
        click(c.bottone[1]);
        entryWindow = host.window(e);
        ASSERT_NE(entryWindow, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowActive(entryWindow));
        QTest::qWait(50);
        EXPECT_EQ(log.activated, std::vector<QWidget*>{entryWindow});
    }
    EXPECT_EQ(QApplication::activeWindow(), entryWindow);
    EXPECT_EQ(program->app().activeForm(), &e);
    EXPECT_EQ(e.caption(), "Estremi movimento contabile");
    EXPECT_EQ(invoice(deferred).saldata, 1); // stored before the entry is posted

    entryWindow->close(); // the close box: nothing posted
    ASSERT_TRUE(list.visible());
    ASSERT_NE(qthost::testing::activate(host, list), nullptr);
    ASSERT_GT(rowOf(deferred), 0);
    EXPECT_EQ(cell(rowOf(deferred), 6), "");
    program->endProgram();
}

// The instalment panel belongs to the row it was opened on: opened on the six-instalment
// invoice, it goes when the list is filled again, when another row is pressed, when the rows
// are sorted and on Esc, and it is gone when the list comes back after another invoice was
// collected; a second press on its own row's uncovered cell keeps it.
TEST_F(DemoCollectionsQt, TheInstalmentPanelGoesWithItsRow)
{
    ASSERT_NO_FATAL_FAILURE(start(amb::payments::Side::Collections));
    amb::ambinc::Ambinc& list = program->ambinc();
    auto* table = qobject_cast<QTableView*>(host.widget(list.elenco));
    ASSERT_NE(table, nullptr);
    QWidget* panel = host.widget(list.Picture2);
    ASSERT_NE(panel, nullptr);
    const long six = ambdemo::fatturaRate;
    const int empty = list.righeelenco() + 1; // a row below the last invoice
    ASSERT_LT(empty, list.elenco.rows());
    auto openPanel = [&] {
        list.elenco.setTopRow(1);
        ASSERT_GT(rowOf(six), 0);
        qthost::testing::clickCell(host, list.elenco, rowOf(six), 6);
        QCoreApplication::processEvents();
        ASSERT_TRUE(list.Picture2.visible());
        ASSERT_TRUE(panel->isVisible());
        // Its sixth instalment, on the invoice's second record.
        ASSERT_FALSE(vb::trim(list.iscad[5].caption()).empty());
    };

    struct Case
    {
        const char* what;
        std::function<void()> act;
    };
    const std::vector<Case> cases = {
        {"Aggiorna", [&] { click(list.bottone[1]); }},
        {"another row pressed", [&] { qthost::testing::clickCell(host, list.elenco, empty, 2); }},
        {"a sort", [&] { click(list.srx[0]); }},
        {"Esc", [&] { QTest::keyClick(table, Qt::Key_Escape); }},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(openPanel()) << c.what;
        c.act();
        QCoreApplication::processEvents();
        EXPECT_FALSE(list.Picture2.visible()) << c.what;
        EXPECT_FALSE(panel->isVisible()) << c.what;
    }

    // Its own row's uncovered cell pressed again shows it again there.
    ASSERT_NO_FATAL_FAILURE(openPanel());
    qthost::testing::clickCell(host, list.elenco, rowOf(six), 6);
    EXPECT_TRUE(list.Picture2.visible());

    // Invoice 6 collected whole ("Tutta la fattura", Conferma, Registra) while the panel lies
    // over the list: the list comes back without it.
    const long deferred = ambdemo::fatturaDifferita;
    ASSERT_GT(rowOf(deferred), 0);
    qthost::testing::clickCell(host, list.elenco, rowOf(deferred), 2);
    amb::ambinc::Ambinca& form = program->ambinca();
    ASSERT_NE(qthost::testing::activate(host, form), nullptr);
    click(form.Label1[41]);
    click(form.bottone[1]);
    amb::ambinc::Ambincc& e = program->ambincc();
    ASSERT_NE(qthost::testing::activate(host, e), nullptr);
    click(e.bottone[1]);
    ASSERT_NE(qthost::testing::activate(host, list), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(cell(rowOf(deferred), 6), "");
    EXPECT_FALSE(list.Picture2.visible());
    EXPECT_FALSE(panel->isVisible());
    program->endProgram();
}

// The six-instalment invoice (744,20, 186,07 of its first two collected): its fourth row shows
// the fourth to sixth instalments added up, due on the sixth; the whole invoice fills boxes that
// add up to what is left; the fourth row collects the fourth, the fifth and a part of the sixth,
// and the entry proposed is what the boxes hold.
TEST_F(DemoCollectionsQt, TheSixInstalmentInvoiceIsCollectedOnItsFourthRow)
{
    ASSERT_NO_FATAL_FAILURE(start(amb::payments::Side::Collections));
    amb::ambinc::Ambinc& list = program->ambinc();
    const long six = ambdemo::fatturaRate;
    ASSERT_GT(rowOf(six), 0);
    list.elenco.setTopRow(1);
    qthost::testing::clickCell(host, list.elenco, rowOf(six), 2);
    amb::ambinc::Ambinca& c = program->ambinca();
    ASSERT_NE(qthost::testing::activate(host, c), nullptr);
    auto shown = [this](forms::TextBox& box) {
        auto* edit = qobject_cast<QLineEdit*>(host.widget(box));
        EXPECT_NE(edit, nullptr);
        return edit && edit->isVisible() ? vb::trim(edit->text().toStdString()) : "(hidden)";
    };
    const amb::records::RecFattura f = invoice(six);
    vb::Err err;
    vb::Archive<amb::records::RecFattura2> f2e(err);
    ASSERT_TRUE(f2e.open(companyFile("ambrelo.f2e")));
    const std::string sixthDue = vb::shownFromDmy(f2e.get(six).scadenza[1]);

    // Rateizzazione and the earlier collections, four rows.
    const std::vector<std::string> due{shown(c.sca[0]), shown(c.sca[1]), shown(c.sca[2]),
                                       shown(c.sca[3])};
    EXPECT_EQ(due, (std::vector<std::string>{"124,05", "124,03", "124,03", "372,09"}));
    EXPECT_EQ(shown(c.dsca[3]), sixthDue);
    EXPECT_EQ(shown(c.sca[6]) + " " + shown(c.sca[7]) + " " + shown(c.sca[9]), "124,05 62,02 ");
    EXPECT_EQ(shown(c.sca[4]), "(hidden)");

    // The whole invoice: the four boxes hold the 558,13 left.
    click(c.Label1[41]);
    const std::vector<std::string> whole{shown(c.ver[0]), shown(c.ver[1]), shown(c.ver[2]),
                                         shown(c.ver[3])};
    EXPECT_EQ(whole, (std::vector<std::string>{"", "62.01", "124.03", "372.09"}));
    EXPECT_EQ(c.ver[4].text() + c.ver[5].text(), "");
    for (int i : {1, 2}) {
        type(c.ver[i], "");
        QTest::keyClick(host.widget(c.ver[i]), Qt::Key_Delete);
        ASSERT_EQ(c.ver[i].text(), "");
    }

    // The fourth row: the fourth and the fifth whole and 50 of the sixth.
    type(c.ver[3], "298.06");
    click(c.bottone[1]);
    amb::ambinc::Ambincc& e = program->ambincc();
    ASSERT_NE(qthost::testing::activate(host, e), nullptr);
    double debit = 0;
    double credit = 0;
    for (int r = 0; r < e.dare.count(); ++r) {
        debit += vb::val(e.dare[r].text());
        credit += vb::val(e.avere[r].text());
    }
    EXPECT_NEAR(debit, 298.06, 0.001);
    EXPECT_NEAR(credit, 298.06, 0.001);
    click(e.bottone[1]);
    ASSERT_NE(qthost::testing::activate(host, list), nullptr);

    const amb::records::RecFattura after = invoice(six);
    const amb::records::RecFattura2 after2 = f2e.get(six);
    EXPECT_NEAR(after.pagato[3], f.rata[3], 0.001);
    EXPECT_NEAR(after2.pagato[0], after2.rata[0], 0.001);
    EXPECT_NEAR(after2.pagato[1], 50, 0.001);
    EXPECT_EQ(after.saldata, 0);
    EXPECT_EQ(after2.datapagamento[1], after.datapagamento[3]);
    // The list's uncovered amount: 744,20 less 186,07 and 298,06.
    EXPECT_EQ(cell(rowOf(six), 6), "260,07");
    program->endProgram();
}
