// The received-invoice program on a new user's demo installation, on the Qt host, in one run:
// the register's views and sorts and a stored PDF opened; a new invoice whose supplier is
// picked in "Selezione fornitore", with a row by barcode and the rows of the demo's supplier
// order, confirmed into the editor's VAT lines; the archive reordered by protocol.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/ambsel/ambsel.h"
#include "common/archives/received_rows.h"
#include "common/records/article.h"
#include "common/records/counters.h"
#include "common/records/invoice.h"
#include "platform/vb/archive.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"
#include "purchases/ambftr/ambftea.h"
#include "purchases/ambftr/ambftem.h"
#include "purchases/ambftr/ambftex.h"
#include "purchases/ambftr/ambftr.h"
#include "purchases/ambftr/ambftro.h"
#include "purchases/ambftr/program.h"
#include "shell/ambdemo/demo_received.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

namespace {

class DemoReceivedQt : public ambdemo::testing::DemoTest
{
protected:
    QWidget* active(forms::Form& form) { return qthost::testing::activate(host, form); }
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    amb::records::RecContatore slot(int n)
    {
        vb::Err err;
        vb::Archive<amb::records::RecContatore> tot(err);
        EXPECT_TRUE(tot.open(companyFile("ambrelo.tot")));
        return tot.get(n);
    }
    amb::records::RecFattura header(long n)
    {
        vb::Err err;
        vb::Archive<amb::records::RecFattura> ftr(err);
        EXPECT_TRUE(ftr.open(companyFile("ambrelo.ftr")));
        return ftr.get(n);
    }

    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoReceivedQt, ANewUserBrowsesEntersAnInvoiceFromTheListAndAnOrderAndReorders)
{
    makeDemo();
    const long count = slot(10).count;
    // Three invoices, the credit note, the one with a PDF, the deleted one, the fee invoice
    // with withholding and the two fee invoices whose withholding was paid.
    ASSERT_EQ(count, 9);
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    ambftr::Program program(host, install, args());
    program.start();
    ambftr::Ambftr& reg = program.ambftr();
    ASSERT_NE(active(reg), nullptr);
    // A register opens on its first rows.
    qthost::testing::expectShowsFirstRows(host, reg.elenco);
    auto cell = [&](int r, int c) { return vb::trim(reg.elenco.textMatrix(r, c)); };
    EXPECT_EQ(cell(4, 6).front(), '-'); // the credit note
    EXPECT_EQ(cell(5, 7), "PDF");
    EXPECT_EQ(cell(6, 5), "Fattura eliminata");
    EXPECT_EQ(cell(6, 6), ""); // the deleted invoice shows no amount

    // Sorted by supplier, then by registration number again; the last registrations first.
    click(reg.srx[5]);
    EXPECT_LE(cell(1, 5), cell(2, 5));
    click(reg.srx[0]);
    EXPECT_EQ(cell(1, 0), "1");
    click(reg.visua[1]);
    EXPECT_EQ(program.settings().generale.vistaricevute, 10);
    click(reg.visua[0]);

    // The stored PDF, opened by the desktop's opener.
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString opened = temp.filePath(QStringLiteral("aperto.txt"));
    ASSERT_TRUE(qthost::testing::writeOpener(temp.path(), opened));
    {
        const qthost::testing::PathOnly path(temp.path());
        qthost::testing::clickCell(host, reg.elenco, 5, 7);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(opened).size() > 0; }, 5000));
    }
    QFile said(opened);
    ASSERT_TRUE(said.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLocal8Bit(said.readAll()).trimmed().toStdString(),
              install.resolve(ambdemo::demoReceivedPdf));
    EXPECT_TRUE(reg.visible());

    // A new invoice: the first supplier picked in the list.
    click(reg.bottone[3]);
    ambftr::Ambftem& header = program.ambftem();
    ASSERT_TRUE(header.visible());
    ASSERT_NE(active(header), nullptr);
    click(header.b_lista);
    auto& sel = program.ambsel();
    ASSERT_TRUE(sel.visible());
    ASSERT_NE(active(sel), nullptr);
    // The first supplier, whom the demo's supplier order names.
    int pickedRow = 0;
    for (int r = 1; r < sel.elenco.rows() && pickedRow == 0; ++r)
        if (vb::trim(sel.elenco.textMatrix(r, 5)) == "1")
            pickedRow = r;
    ASSERT_GT(pickedRow, 0);
    const std::string picked = vb::trim(sel.elenco.textMatrix(pickedRow, 0));
    qthost::testing::clickCell(host, sel.elenco, pickedRow, 0);
    EXPECT_FALSE(sel.visible());
    ASSERT_TRUE(header.visible());
    EXPECT_EQ(header.Text2[0].text(), picked);
    ASSERT_NE(active(header), nullptr);
    click(header.bottone[1]);
    ambftr::Ambftea& editor = program.ambftea();
    ASSERT_TRUE(editor.visible());
    EXPECT_EQ(editor.caption(), "Memorizzazione fattura ricevuta");
    const float link = editor.fattura().link;
    EXPECT_GT(link, 0.0f);

    // Its rows: an article by barcode, then the demo's supplier order.
    ASSERT_NE(active(editor), nullptr);
    click(editor.bottone[5]);
    ambftr::Ambftex& rows = program.ambftex();
    ASSERT_TRUE(rows.visible());
    ASSERT_NE(active(rows), nullptr);
    const amb::records::RecArticolo article = [&] {
        vb::Err err;
        vb::Archive<amb::records::RecArticolo> art(err);
        EXPECT_TRUE(art.open(companyFile("ambrelo.art")));
        for (long n = 1; n <= slot(3).count; ++n) {
            const amb::records::RecArticolo a = art.get(n);
            if (!vb::trim(a.codicebarre).empty() && a.eliminato == 0)
                return a;
        }
        return amb::records::RecArticolo{};
    }();
    ASSERT_FALSE(vb::trim(article.codicebarre).empty());
    if (rows.righe.barcode.value() == 0)
        click(rows.righe.barcode);
    const std::string typedBarcode = vb::trim(article.codicebarre);
    qthost::testing::typeText(host, rows.righe.artic[0], typedBarcode.c_str());
    QTest::keyClick(host.widget(rows.righe.artic[0]), Qt::Key_Return);
    EXPECT_EQ(vb::trim(rows.righe.righe[1].codice), typedBarcode);
    EXPECT_EQ(rows.righe.righe[1].prezzo, article.prezzoacquisto);
    qthost::testing::typeText(host, rows.righe.quantita[0], "2");

    bool sawOrders = false;
    qthost::testing::whenModalShown([&](QWidget&) {
        sawOrders = true;
        EXPECT_FALSE(program.ambftro().elenco.textMatrix(1, 3).empty());
        qthost::testing::clickCell(host, program.ambftro().elenco, 1, 0);
        // Should the click not choose, "Esci" ends the window all the same.
        if (program.ambftro().visible())
            click(program.ambftro().indice);
    });
    click(rows.comando[4]);
    EXPECT_TRUE(sawOrders);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_TRUE(rows.visible());
    EXPECT_FALSE(vb::trim(rows.righe.righe[2].descrizione).empty());
    EXPECT_FALSE(vb::trim(rows.righe.righe[4].descrizione).empty());
    const double expected = rows.totali().totaleComplessivo;
    ASSERT_NE(active(rows), nullptr);
    click(rows.comando[1]);
    EXPECT_FALSE(rows.visible());
    ASSERT_TRUE(editor.visible());
    // The rows file and the editor's VAT lines.
    vb::Err err;
    const auto back = amb::archives::readReceivedRows(
        err, companyFile(amb::archives::receivedRowsFile(link).c_str()));
    ASSERT_EQ(back.size(), 200u);
    EXPECT_EQ(back[0].quantita, 2);
    EXPECT_EQ(vb::trim(back[0].codice), typedBarcode);
    double total = 0;
    for (int i = 0; i < 8; ++i)
        total += editor.fattura().imponibile[i] + editor.fattura().imposta[i] +
                 editor.fattura().esente[i];
    for (int i = 0; i < 4; ++i)
        total += editor.fattura2().imponibile[i] + editor.fattura2().imposta[i] +
                 editor.fattura2().esente[i];
    EXPECT_NEAR(total, expected, 0.005);
    EXPECT_GT(total, 0);
    ASSERT_NE(active(editor), nullptr);
    click(editor.bottone[0]);
    ASSERT_TRUE(reg.visible());

    // Reorder by protocol: the deleted invoice goes, the rest by protocol.
    ASSERT_NE(active(reg), nullptr);
    click(reg.bottone[2]);
    click(reg.bottone[6]);
    EXPECT_NE(std::find(asked.begin(), asked.end(), "Confermi il riordino per protocollo?"),
              asked.end());
    EXPECT_EQ(slot(10).count, count - 1);
    for (long n = 1; n < count - 1; ++n)
        EXPECT_LT(this->header(n).protocollo, this->header(n + 1).protocollo) << n;
    EXPECT_TRUE(vb::fileExists(companyFile("ambrelo.$$$")));
    EXPECT_EQ(cell(count - 1, 0), std::to_string(count - 1));
    EXPECT_EQ(cell(count, 0), "");
}
