// The received-invoice editor on a new user's demo installation, on the Qt host: a new invoice
// with a row by barcode stored with its stock load, then opened again from the register,
// changed, given a PDF copy that is opened, and stored again.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/records/article.h"
#include "common/records/counters.h"
#include "common/records/invoice.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "purchases/ambftr/ambftea.h"
#include "purchases/ambftr/ambftem.h"
#include "purchases/ambftr/ambftex.h"
#include "purchases/ambftr/ambftr.h"
#include "purchases/ambftr/program.h"
#include "shell/ambdemo/demo_data.h"
#include "tax/ambiva/ambiva.h"
#include "tax/ambiva/ambival.h"
#include "tax/ambiva/program.h"
#include "tax/ambiva/settlement_sheet.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Drives the received-invoice program through real widgets and then checks what reached the
// archives on disk. Each test makes the demo installation first, notes the invoice count, installs
// the answers to message boxes and only then starts the program, since the boxes would otherwise
// have nobody to answer them. From the register, bottone[3] leads to the header form and its
// bottone[1] to the editor; each form is activated before it is clicked. Storing returns to the
// register, and the stored record is looked up at the old count plus one.
class DemoReceivedEditorQt : public ambdemo::testing::DemoTest
{
protected:
    QWidget* active(forms::Form& form) { return qthost::testing::activate(host, form); }
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    // Opens the archive afresh on each call, so the result is what is on disk at that moment and
    // not what a form still holds. Record numbers start at 1. A failed open marks the test as
    // failed but does not stop it.
    template <class R> R record(const char* file, long n)
    {
        vb::Err err;
        vb::Archive<R> a(err);
        EXPECT_TRUE(a.open(companyFile(file)));
        return a.get(n);
    }
    // Counters are records of one archive, picked by number: here 3 counts articles, 10 received
    // invoices and 11 stock movements.
    amb::records::RecContatore slot(int n)
    {
        return record<amb::records::RecContatore>("ambrelo.tot", n);
    }

    // A fixture member, so it outlives the programs, which are locals of the test bodies and keep
    // using it until they are destroyed.
    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoReceivedEditorQt, ANewUserStoresAnInvoiceWithItsStockThenChangesItAndAttachesAPdf)
{
    makeDemo();
    // The demo may already hold documents, so later checks are relative: with a count of n before,
    // the new invoice must be record n + 1.
    const long count = slot(10).count;
    const long movements = slot(11).count;
    std::vector<std::string> asked;
    auto answerYes = [&] {
        qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    };
    answerYes();
    ambftr::Program program(host, install, args());
    program.start();
    ambftr::Ambftr& reg = program.ambftr();
    ASSERT_NE(active(reg), nullptr);

    // "Gestione fatture ricevute": a new invoice of the supplier proposed.
    click(reg.bottone[3]);
    ambftr::Ambftem& header = program.ambftem();
    ASSERT_NE(active(header), nullptr);
    click(header.bottone[1]);
    ambftr::Ambftea& editor = program.ambftea();
    ASSERT_NE(active(editor), nullptr);
    qthost::testing::typeText(host, editor.Text2[0], "QT/1");
    // The demo's cost types and tribute codes fill their lists.
    EXPECT_EQ(editor.Combo2.list(0), "Acquisto di merci");
    EXPECT_EQ(editor.Combo6.list(0), "1040 Lavoro autonomo");

    // One row by barcode, two pieces.
    long numart = 0;
    amb::records::RecArticolo article;
    // Stops at the first article that has a barcode and is not deleted. `article` then keeps the
    // record as it was before the load, which the stock check further down needs as its starting
    // quantity.
    for (long n = 1; n <= slot(3).count && numart == 0; ++n) {
        article = record<amb::records::RecArticolo>("ambrelo.art", n);
        if (!vb::trim(article.codicebarre).empty() && article.eliminato == 0)
            numart = n;
    }
    ASSERT_GT(numart, 0);
    click(editor.bottone[5]);
    ambftr::Ambftex& rows = program.ambftex();
    ASSERT_NE(active(rows), nullptr);
    // A click toggles the box, so clicking it when already on would turn barcode entry off.
    if (rows.righe.barcode.value() == 0)
        click(rows.righe.barcode);
    qthost::testing::typeText(host, rows.righe.artic[0], vb::trim(article.codicebarre).c_str());
    QTest::keyClick(host.widget(rows.righe.artic[0]), Qt::Key_Return);
    qthost::testing::typeText(host, rows.righe.quantita[0], "2");
    click(rows.comando[1]);
    ASSERT_NE(active(editor), nullptr);
    EXPECT_GT(editor.totaledoc(), 0);

    click(editor.bottone[1]);
    EXPECT_NE(std::find(asked.begin(), asked.end(),
                        "Desideri aggiornare anche gli eventuali movimento di magazzino?"),
              asked.end());
    EXPECT_FALSE(editor.visible());
    ASSERT_TRUE(reg.visible());
    // Stops the test here on a mismatch, because the reads that follow use record count + 1.
    ASSERT_EQ(slot(10).count, count + 1);
    const amb::records::RecFattura stored =
        record<amb::records::RecFattura>("ambrelo.ftr", count + 1);
    EXPECT_EQ(vb::trim(stored.numero), "QT/1");
    EXPECT_GT(stored.marcatempo, 0);
    EXPECT_EQ(slot(11).count, movements + 1);
    // Two pieces were bought, so availability must be the quantity read before the purchase plus
    // 2.
    EXPECT_DOUBLE_EQ(record<amb::records::RecArticolo>("ambrelo.art", numart).disponibile,
                     article.disponibile + 2);

    // Opened again from the register, changed, given a PDF that is opened.
    ASSERT_NE(active(reg), nullptr);
    // Row and registration number coincide while the list starts at registration 1 and is
    // unsorted. Column 0 opens the registration; a click on the PDF column would open the document
    // instead.
    qthost::testing::clickCell(host, reg.elenco, static_cast<int>(count + 1), 0);
    ASSERT_TRUE(editor.visible());
    ASSERT_NE(active(editor), nullptr);
    EXPECT_EQ(editor.caption(), "Modifica dati fattura ricevuta");
    EXPECT_EQ(editor.Text2[0].text(), "QT/1");
    qthost::testing::typeText(host, editor.Text2[0], "QT/1B");
    QTemporaryDir temp("/tmp/ftrqt-XXXXXX");
    ASSERT_TRUE(temp.isValid());
    const QString chosen = temp.filePath(QStringLiteral("f.pdf"));
    {
        // The inner scope closes the file, so its content is written out before the dialog selects
        // it.
        QFile f(chosen);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }
    click(editor.bottone[2]);
    // Set before the click, because the file dialog is modal and has to be answered while the
    // click is still being handled.
    host.setDialogObserver([&](QDialog& d) {
        auto* fd = qobject_cast<QFileDialog*>(&d);
        ASSERT_NE(fd, nullptr);
        fd->selectFile(chosen);
        // QFileDialog makes accept() protected; through the public QDialog one the call still
        // reaches the file dialog's override.
        static_cast<QDialog*>(fd)->accept();
    });
    click(editor.command3d2[0]);
    answerYes();
    EXPECT_EQ(editor.pdf.caption(), chosen.toStdString());
    const QString opened = temp.filePath(QStringLiteral("aperto.txt"));
    ASSERT_TRUE(qthost::testing::writeOpener(temp.path(), opened));
    {
        // Narrows the search path to the temporary directory while the button is clicked, so the
        // opener written there is the one found.
        const qthost::testing::PathOnly path(temp.path());
        click(editor.command3d2[1]);
        // The opener runs as a separate process, hence the wait. Testing the size rather than
        // existence avoids reading a file created but not yet filled.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(opened).size() > 0; }, 5000));
    }
    QFile said(opened);
    ASSERT_TRUE(said.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLocal8Bit(said.readAll()).trimmed(), chosen);
    click(editor.command3d2[3]);
    ASSERT_NE(active(editor), nullptr);
    click(editor.bottone[1]);
    EXPECT_FALSE(editor.visible());
    EXPECT_EQ(slot(10).count, count + 1);
    const amb::records::RecFattura changed =
        record<amb::records::RecFattura>("ambrelo.ftr", count + 1);
    EXPECT_EQ(vb::trim(changed.numero), "QT/1B");
    // A change must keep the stamp given at first storing: journal entries refer to their invoice
    // by it.
    EXPECT_EQ(changed.marcatempo, stored.marcatempo);
    EXPECT_EQ(vb::trim(record<amb::records::RecFattura2>("ambrelo.f2r", count + 1).percorsopdf),
              chosen.toStdString());
    program.endProgram();
}

// An amount typed with the decimal comma keeps its cents: 100,50 at 22 % is 22,11 of VAT, the
// instalment 122,61, stored so and settled so in the month's VAT.
TEST_F(DemoReceivedEditorQt, AnAmountTypedWithTheDecimalCommaIsStoredAndSettledWithItsCents)
{
    // Made in June: the demo's settled documents, registered weeks before, lie in an earlier
    // month, as they cannot when the demo is made in January.
    makeDemoOn(vb::Date::fromDmy(15, 6, 2026));
    const long count = slot(10).count;
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    {
        // This block ends and destroys the invoice program before the VAT program starts on the
        // same host and archives.
        ambftr::Program program(host, install, args());
        program.start();
        ambftr::Ambftr& reg = program.ambftr();
        ASSERT_NE(active(reg), nullptr);
        click(reg.bottone[3]);
        ambftr::Ambftem& header = program.ambftem();
        ASSERT_NE(active(header), nullptr);
        click(header.bottone[1]);
        ambftr::Ambftea& editor = program.ambftea();
        ASSERT_NE(active(editor), nullptr);
        qthost::testing::typeText(host, editor.Text2[0], "QT/2");
        // Stays -1 if no row carries the demo's first VAT code, and the assertion below then stops
        // the test before it is used as an index.
        int line = -1;
        for (int i = 0; i < ambftr::Ambftea::righeIva && line < 0; ++i)
            if (editor.iv[i].caption() == ambdemo::demoVatCodes()[0].registroAcquisti)
                line = i;
        ASSERT_GE(line, 0);
        qthost::testing::typeText(host, editor.impon[line], "100,50");
        // Typed with a comma, shown with a point: 100.50 × 0.22 = 22.11, and 100.50 + 22.11 =
        // 122.61. Losing the cents would give 22 and 122.
        EXPECT_EQ(editor.ivai[line].text(), "22.11");
        EXPECT_DOUBLE_EQ(editor.totaledoc(), 122.61);
        click(editor.bottone[1]);
        EXPECT_FALSE(editor.visible()) << ::testing::PrintToString(asked);
        ASSERT_EQ(slot(10).count, count + 1);
        const auto stored = record<amb::records::RecFattura>("ambrelo.ftr", count + 1);
        EXPECT_EQ(vb::trim(stored.numero), "QT/2");
        EXPECT_DOUBLE_EQ(stored.imponibile[line], 100.50);
        EXPECT_DOUBLE_EQ(stored.imposta[line], 22.11);
        EXPECT_DOUBLE_EQ(stored.rata[0], 122.61);
        program.endProgram();
    }

    // The month's settlement: the demo's 473,00 of purchase VAT and these 22,11.
    ambiva::Program vat(host, install, args());
    vat.start();
    ambiva::Ambiva& main = vat.ambiva();
    ASSERT_NE(active(main), nullptr);
    click(main.bottone[ambiva::bottoneLiquidazione]);
    ambiva::Ambival& w = vat.ambival();
    ASSERT_NE(active(w), nullptr);
    // The months follow the quarterly advance entry in the list, so June is that index plus 6. The
    // month comes from the installation's working date, not the computer's clock.
    w.Combo1.userSelect(ambiva::accontoTrimestrale + vb::today(install).month());
    EXPECT_EQ(w.Text1[ambiva::acquisti].text(), "495.11");
    vat.endProgram();
}

// "Esci" over a new invoice with something typed asks before dropping it; with nothing typed it
// closes at once.
TEST_F(DemoReceivedEditorQt, EsciAsksBeforeDroppingATypedNewInvoice)
{
    makeDemo();
    const long count = slot(10).count;
    const std::string question =
        "I dati inseriti non sono stati memorizzati: uscire senza memorizzarli?";
    std::vector<std::string> asked;
    bool leave = false;
    // `leave` is captured by reference, so setting it later changes the answer without installing
    // the boxes again.
    qthost::testing::answerBoxes(host, asked, [&](const std::string&) { return leave; });
    ambftr::Program program(host, install, args());
    program.start();
    ambftr::Ambftr& reg = program.ambftr();
    ASSERT_NE(active(reg), nullptr);
    ambftr::Ambftea& editor = program.ambftea();
    // A failed assertion in here leaves only the lambda, not the test that called it.
    const auto newInvoice = [&] {
        click(reg.bottone[3]);
        ambftr::Ambftem& header = program.ambftem();
        ASSERT_NE(active(header), nullptr);
        click(header.bottone[1]);
        ASSERT_NE(active(editor), nullptr);
    };

    newInvoice();
    click(editor.bottone[0]);
    // The streamed text is evaluated only on failure, when the list has a first element.
    EXPECT_TRUE(asked.empty()) << asked.front();
    EXPECT_FALSE(editor.visible());
    ASSERT_NE(active(reg), nullptr);

    newInvoice();
    qthost::testing::typeText(host, editor.Text2[0], "QT/9");
    qthost::testing::typeText(host, editor.impon[0], "100");
    click(editor.bottone[0]);
    // Compares the whole list, so an extra question fails as well as a missing one.
    ASSERT_EQ(asked, std::vector<std::string>{question});
    EXPECT_TRUE(editor.visible()) << "No keeps the typed invoice";
    EXPECT_EQ(editor.Text2[0].text(), "QT/9");
    leave = true;
    click(editor.bottone[0]);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_FALSE(editor.visible());
    // Neither the empty invoice nor the abandoned one may have advanced the counter.
    EXPECT_EQ(slot(10).count, count);
    program.endProgram();
}
