// The supplier-order program on a new user's demo installation, on the Qt host, in one run: the
// register with the demo's supplier order; a new order on the first supplier with an article
// typed by its code, saved, printed on the demo's supplier-order layout and made into its PDF;
// the new order given another supplier; the order deleted and the archive compacted.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/archives/order_archive.h"
#include "common/records/article.h"
#include "common/records/counters.h"
#include "platform/vb/archive.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "purchases/amborf/amborc.h"
#include "purchases/amborf/amborcm.h"
#include "purchases/amborf/amborcs.h"
#include "purchases/amborf/amborcx.h"
#include "purchases/amborf/amborcz.h"
#include "purchases/amborf/program.h"

#include <QScrollBar>
#include <QTest>

#include <string>
#include <vector>

namespace {

// Pairs clicks on the forms with fresh readings of the archives: orders gives the number of
// supplier orders, readOrder one of them by its block, article the stock record whose ordered
// quantity must follow each change. The archives are opened at each call, so the values before and
// after a step can be compared while the program is still running.
class DemoSupplierOrdersQt : public ambdemo::testing::DemoTest
{
protected:
    QWidget* active(forms::Form& form) { return qthost::testing::activate(host, form); }
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    // Sends real key presses after a click, so the form's own key handling runs. Nothing is
    // selected or cleared here first: the keys go in where the click leaves the caret.
    void typeInto(forms::Control& c, const std::string& text)
    {
        QWidget* w = host.widget(c);
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
        QTest::keyClicks(w, QString::fromStdString(text));
    }
    std::string file(const char* name) const { return install.companyFile(0, name); }
    // Gives -1 when the counters can't be opened, which the ASSERT_GE at the start of the test
    // catches. The count is also the block of the newest order.
    long orders()
    {
        vb::Err err;
        vb::Archive<amb::records::RecContatore> tot(err);
        return tot.open(file("ambrelo.tot")) ? long{tot.get(15).count} : -1L;
    }
    amb::archives::Ordine readOrder(long block)
    {
        vb::Err err;
        vb::Archive<amb::records::RecRigaOrd> orf(err);
        EXPECT_TRUE(orf.open(file("ambrelo.orf")));
        return amb::archives::leggiordine(orf, block);
    }
    amb::records::RecArticolo article(long n)
    {
        vb::Err err;
        vb::Archive<amb::records::RecArticolo> art(err);
        EXPECT_TRUE(art.open(file("ambrelo.art")));
        return art.get(n);
    }

    qthost::testing::TestQtHost host;
};

} // namespace

// One order goes through its whole life in the same block, before + 1: written, given another
// supplier, deleted, compacted away. Two values close the circle: the quantity of article 1 on
// order rises by 3 and falls back, and the number of orders ends where it began.
TEST_F(DemoSupplierOrdersQt, ANewUserWritesPrintsChangesDeletesAndCompactsASupplierOrder)
{
    AMB_NEED_TOOLS("qpdf", "pdftotext");
    makeDemo();
    const long before = orders();
    ASSERT_GE(before, 1);
    // Read before any order is written, as the later checks on ordinatofornitori are differences
    // from this record.
    const amb::records::RecArticolo first = article(1);
    const std::string code = vb::trim(first.codice);
    ASSERT_FALSE(code.empty());

    std::vector<std::string> asked;
    qthost::testing::answerBoxes(
        host, asked, [](const std::string& text) { return text != "Stampa altra copia?"; });
    amborf::Program program(host, install, args());
    std::vector<std::string> pdfs;
    // Set before start, so both hooks are in place from the program's first action.
    program.runProgram = program.startProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    program.start();
    amborf::Amborc& list = program.amborc();
    ASSERT_NE(active(list), nullptr);
    EXPECT_EQ(list.caption(), "Gestione ordini fornitori");
    // A register opens on its first rows.
    qthost::testing::expectShowsFirstRows(host, list.elenco);
    EXPECT_FALSE(vb::trim(list.elenco.textMatrix(1, 3)).empty());

    // A new order on the supplier the header proposes.
    click(list.bottone[amb::docedit::ordiniNuovo]);
    amborf::Amborcx& x = program.amborcx();
    ASSERT_TRUE(x.visible());
    ASSERT_NE(active(x), nullptr);
    // Kept for two checks: the PDF must show this name, and the supplier chosen later must differ
    // from it.
    const std::string supplierShown = vb::trim(x.Text2[0].text());
    ASSERT_FALSE(supplierShown.empty());
    typeInto(x.Text3[3], "ORDINE DI PROVA");
    click(x.bottone[1]);
    amborf::Amborcs& rows = program.amborcs();
    ASSERT_TRUE(rows.visible());
    ASSERT_NE(active(rows), nullptr);
    typeInto(rows.righe.artic[0], code);
    QTest::keyClick(host.widget(rows.righe.artic[0]), Qt::Key_Return);
    // Return has turned the typed code into article number 1. Control artic[0] belongs to
    // righe[1], as the rows count from 1.
    EXPECT_EQ(rows.righe.righe[1].numart, 1);
    typeInto(rows.righe.quantita[0], "3");
    // From here asked holds only what saving brings up: the print questions in their order and,
    // last, the message naming the PDF. Should no PDF be made, the expected list ends in an empty
    // text instead of calling back() on an empty vector.
    asked.clear();
    click(rows.comando[amb::orders::righeSalva]);
    ASSERT_TRUE(list.visible());
    ASSERT_EQ(orders(), before + 1);
    const long block = before + 1;
    // Not const, because the same block is read into it again after the change of supplier.
    amb::archives::Ordine saved = readOrder(block);
    // Printed on paper and into the PDF of the supplier orders' folder.
    EXPECT_EQ(asked, (std::vector<std::string>{
                         "Stampare l'ordine?", "Iniziare la stampa?", "Stampa altra copia?",
                         "Generare il file PDF ed eventualmente inviarlo tramite posta "
                         "elettronica?",
                         pdfs.empty() ? std::string() : forms::fileCreato(pdfs.back())}))
        << ::testing::PrintToString(asked);
    // The paper print is caught by the host and is separate from the files in pdfs, so it is
    // checked on its own.
    EXPECT_NE(ambdemo::testing::pdfText(host.printedPdf()).find("ORDINE FORNITORE"),
              std::string::npos);
    ASSERT_EQ(pdfs.size(), 1u);
    // The stored number goes through val and a whole number, which drops blanks and leading zeros:
    // "  7" gives orf7.pdf.
    EXPECT_NE(
        pdfs[0].find("orf" + std::to_string(static_cast<long>(vb::val(saved.numero))) + ".pdf"),
        std::string::npos)
        << pdfs[0];
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string pdf = ambdemo::testing::pdfText(pdfs[0]);
    // The title comes from the layout, the supplier from the header and the description from the
    // article's record, so one look at the text covers all three sources.
    for (const std::string& shown :
         {std::string("ORDINE FORNITORE"), supplierShown, vb::trim(first.descrizione)})
        EXPECT_NE(pdf.find(shown), std::string::npos) << shown << "\n" << pdf;
    EXPECT_EQ(saved.testi[0][0], "ORDINE DI PROVA");
    EXPECT_EQ(saved.righe[1].articolo, 1);
    EXPECT_EQ(saved.righe[1].quantita, 3);
    EXPECT_EQ(article(1).ordinatofornitori, first.ordinatofornitori + 3);
    const int16_t supplier = saved.cliente;
    EXPECT_GT(supplier, 0);

    // Another supplier, browsed to in the change dialog and confirmed, then saved.
    ASSERT_NE(active(list), nullptr);
    // The register has one row for each order in block order, starting at row 1, so the block is
    // also the row: with one order before, the new one is on row 2. The click opens the change
    // dialog.
    qthost::testing::clickCell(host, list.elenco, static_cast<int>(block), 1);
    amborf::Amborcz& z = program.amborcz();
    ASSERT_TRUE(z.visible());
    ASSERT_NE(active(z), nullptr);
    click(z.comando[amb::orders::comandoControparte]);
    amborf::Amborcm& m = program.amborcm();
    ASSERT_TRUE(m.visible());
    ASSERT_NE(active(m), nullptr);
    auto* bar = qobject_cast<QScrollBar*>(host.widget(m.HScroll1));
    ASSERT_NE(bar, nullptr);
    // One step to the next supplier, or one back when the bar is already at its end: at 5 of 5 it
    // goes to 4. So the supplier changes whichever one the order had, provided there are two.
    // triggerAction moves the bar as a user's click on its arrow would.
    bar->triggerAction(bar->value() < bar->maximum() ? QAbstractSlider::SliderSingleStepAdd
                                                     : QAbstractSlider::SliderSingleStepSub);
    const std::string otherSupplier = vb::trim(m.Text2[0].text());
    EXPECT_NE(otherSupplier, supplierShown);
    // This only takes the chosen supplier back into the change dialog; the order is written by
    // comandoSalva.
    click(m.bottone[1]);
    ASSERT_TRUE(z.visible());
    ASSERT_NE(active(z), nullptr);
    click(z.comando[amb::orders::comandoSalva]);
    ASSERT_TRUE(list.visible());
    saved = readOrder(block);
    // The same block now has another supplier, while its row must have kept the quantity.
    EXPECT_NE(saved.cliente, supplier);
    EXPECT_EQ(saved.righe[1].quantita, 3);
    // The stored order prints the supplier it was given.
    ASSERT_EQ(pdfs.size(), 2u);
    // Saving the change made a second PDF, so the first one, with the old supplier, is still at
    // index 0.
    EXPECT_NE(ambdemo::testing::pdfText(pdfs[1]).find(otherSupplier), std::string::npos);

    // Deleted, then compacted away: the demo's orders stay.
    ASSERT_NE(active(list), nullptr);
    qthost::testing::clickCell(host, list.elenco, static_cast<int>(block), 1);
    ASSERT_TRUE(z.visible());
    ASSERT_NE(active(z), nullptr);
    click(z.comando[amb::orders::comandoElimina]);
    ASSERT_TRUE(list.visible());
    // Deleting takes the 3 pieces off the quantity on order straight away, before the archive is
    // compacted.
    EXPECT_EQ(article(1).ordinatofornitori, first.ordinatofornitori);
    asked.clear();
    ASSERT_NE(active(list), nullptr);
    click(list.srtt[1]);
    // Both questions get a yes, so fulfilled orders may go too. The count must still come back to
    // before, which means that only the deleted order has left.
    EXPECT_EQ(asked, (std::vector<std::string>{"Eliminare anche gli ordini evasi?", "Confermi?"}));
    EXPECT_EQ(orders(), before);
    program.endProgram();
}
