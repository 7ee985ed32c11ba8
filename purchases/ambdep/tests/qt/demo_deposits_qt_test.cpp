// The deposit program on a new user's demo installation, on the Qt host, in one run: a new
// deposit whose customer is picked in "Selezione cliente", with the rows of the demo deposit
// imported, created with its DDT printed and made a PDF; the new deposit given another
// customer; the archive compacted.
#include "purchases/ambdep/tests/qt/demo_deposit_fixture.h"
#include "shell/ambdemo/testing/demo_pdf.h"

#include "common/ambsel/ambsel.h"
#include "common/archives/order_archive.h"
#include "common/records/counters.h"
#include "common/records/movement.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "purchases/ambdep/ambdep.h"
#include "purchases/ambdep/amborcm.h"
#include "purchases/ambdep/amborcs.h"
#include "purchases/ambdep/amborcx.h"
#include "purchases/ambdep/amborcz.h"
#include "purchases/ambdep/program.h"

#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <string>
#include <vector>

namespace {

class DemoDepositsQt : public DemoDepositFixture
{
};

} // namespace

TEST_F(DemoDepositsQt, ANewUserCreatesADepositWithItsDdtChangesItsCustomerAndCompacts)
{
    makeDemo();
    ASSERT_EQ(slot(19).count, 2); // open, annulled
    const amb::archives::Ordine demoOpen = readDeposit(1);
    ASSERT_EQ(demoOpen.eliminato, 0);
    ASSERT_EQ(readDeposit(2).eliminato, 1);
    const long ddtsBefore = slot(12).count;
    const long movementsBefore = slot(11).count;

    // Yes to every question but dropping the extinguished deposits.
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string& text) {
        return text != "Eliminare anche i depositi estinti?" && text != "Stampa altra copia?";
    });
    ambdep::Program& program = startDeposits();
    ambdep::Ambdep& list = program.ambdep();
    ASSERT_NE(active(list), nullptr);
    auto cell = [&](int r, int c) { return vb::trim(list.elenco.textMatrix(r, c)); };
    EXPECT_EQ(cell(2, 4), "C/deposito annullato");
    EXPECT_EQ(cell(1, 1), demoOpen.numero);

    // A new deposit: the customer picked in the selection list by a double click.
    click(list.bottone[ambdep::bottoneNuovo]);
    ambdep::Amborcx& x = program.amborcx();
    ASSERT_TRUE(x.visible());
    ASSERT_NE(active(x), nullptr);
    EXPECT_EQ(x.Text3[0].text(), "3");
    EXPECT_EQ(x.Text3[6].text(), std::to_string(slot(12).lastNumber + 1));
    click(x.b_lista);
    auto& sel = program.ambsel();
    ASSERT_TRUE(sel.visible());
    ASSERT_NE(active(sel), nullptr);
    auto* table = qobject_cast<QTableView*>(host.widget(sel.elenco));
    ASSERT_NE(table, nullptr);
    const std::string picked = "ROSSI MARIO";
    int pickedRow = 0;
    for (int r = 1; r < sel.elenco.rows() && pickedRow == 0; ++r)
        if (vb::trim(sel.elenco.textMatrix(r, 0)) == picked)
            pickedRow = r;
    ASSERT_GT(pickedRow, 0);
    table->scrollTo(table->model()->index(pickedRow, 0));
    const QRect first = table->visualRect(table->model()->index(pickedRow, 0));
    ASSERT_TRUE(first.isValid());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_FALSE(sel.visible());
    ASSERT_TRUE(x.visible());
    EXPECT_EQ(vb::trim(x.Text2[0].text()), picked);
    ASSERT_NE(active(x), nullptr);
    qthost::testing::typeText(host, x.Text3[3], "DEPOSITO DALLA DEMO");
    click(x.bottone[1]);
    EXPECT_TRUE(asked.empty()) << ::testing::PrintToString(asked);
    ambdep::Amborcs& rows = program.amborcs();
    ASSERT_TRUE(rows.visible());
    ASSERT_NE(active(rows), nullptr);

    // The rows of the demo's open deposit, imported from the pick list.
    bool sawList = false;
    qthost::testing::whenModalShown([&](QWidget& pick) {
        sawList = true;
        auto* t = pick.findChild<QTableView*>();
        ASSERT_NE(t, nullptr);
        const QRect c = t->visualRect(t->model()->index(1, 1));
        ASSERT_TRUE(c.isValid());
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, c.center());
    });
    click(rows.comando[ambdep::comandoImporta]);
    EXPECT_TRUE(sawList);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_TRUE(rows.visible());
    EXPECT_EQ(rows.righe.righe[1].numart, demoOpen.righe[1].articolo);
    EXPECT_EQ(rows.righe.righe[1].quantita, demoOpen.righe[1].quantita);
    ASSERT_NE(active(rows), nullptr);
    click(rows.comando[ambdep::comandoConferma]);
    EXPECT_EQ(asked, (std::vector<std::string>{
                         "Stampare il documento di trasporto?", "Iniziare la stampa?",
                         "Stampa altra copia?",
                         "Generare il file PDF ed eventualmente inviarlo tramite posta "
                         "elettronica?",
                         pdfs.empty() ? std::string() : forms::fileCreato(pdfs.back())}))
        << ::testing::PrintToString(asked);
    ASSERT_TRUE(list.visible());
    EXPECT_FALSE(rows.visible());
    ASSERT_EQ(slot(19).count, 3);
    const amb::archives::Ordine created = readDeposit(3);
    EXPECT_EQ(created.testi[0][0], "DEPOSITO DALLA DEMO");
    EXPECT_EQ(created.righe[1].quantita, demoOpen.righe[1].quantita);
    EXPECT_EQ(slot(12).count, ddtsBefore + 1);
    EXPECT_EQ(slot(11).count, movementsBefore + 2);
    const std::string ddtPdf = ddtPdfText();
    EXPECT_NE(ddtPdf.find(picked), std::string::npos) << ddtPdf;

    // The new deposit given the next customer of the name index.
    asked.clear();
    ASSERT_NE(active(list), nullptr);
    qthost::testing::clickCell(host, list.elenco, 3, 1);
    ambdep::Amborcz& z = program.amborcz();
    ASSERT_TRUE(z.visible());
    ASSERT_NE(active(z), nullptr);
    click(z.comando[ambdep::modificaCliente]);
    ambdep::Amborcm& m = program.amborcm();
    ASSERT_TRUE(m.visible());
    ASSERT_NE(active(m), nullptr);
    auto* bar = qobject_cast<QScrollBar*>(host.widget(m.HScroll1));
    ASSERT_NE(bar, nullptr);
    const std::string was = vb::trim(m.Text2[0].text());
    bar->triggerAction(bar->value() < bar->maximum() ? QAbstractSlider::SliderSingleStepAdd
                                                     : QAbstractSlider::SliderSingleStepSub);
    EXPECT_NE(vb::trim(m.Text2[0].text()), was);
    click(m.bottone[1]);
    ASSERT_TRUE(z.visible());
    ASSERT_NE(active(z), nullptr);
    click(z.comando[ambdep::modificaConferma]);
    EXPECT_TRUE(asked.empty()) << ::testing::PrintToString(asked);
    ASSERT_TRUE(list.visible());
    EXPECT_NE(readDeposit(3).cliente, created.cliente);

    // The compaction: the annulled demo deposit goes.
    ASSERT_NE(active(list), nullptr);
    click(list.srtt[1]);
    EXPECT_EQ(asked,
              (std::vector<std::string>{"Eliminare anche i depositi estinti?", "Confermi?"}));
    EXPECT_EQ(slot(19).count, 2);
    EXPECT_EQ(cell(2, 4), "DEPOSITO DALLA DEMO");
    program.endProgram();
}

// The register opens on its first rows: its list is loaded and coloured cell by cell before the
// window shows, and the window shows the grid from its top row, not scrolled to the last cell.
TEST_F(DemoDepositsQt, TheRegisterOpensShowingItsFirstRows)
{
    makeDemo();
    ambdep::Program& program = startDeposits();
    ambdep::Ambdep& list = program.ambdep();
    ASSERT_NE(active(list), nullptr);
    qthost::testing::expectShowsFirstRows(host, list.elenco);
    EXPECT_EQ(vb::trim(list.elenco.textMatrix(1, 1)), readDeposit(1).numero);
    program.endProgram();
}
