// An order fulfilment on a new user's demo installation, on the Qt host, in one run: the
// customer of the demo's open order found by name in "Evasione ordini", the whole order
// marked, a row marked, "2,5" and "*" typed in the quantity box, the order's shipping data
// taken, "Continua", a quantity raised beyond the stock, "Conferma" with the stock question,
// two copies of the DDT and its PDF.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/archives/order_archive.h"
#include "common/records/article.h"
#include "common/records/counters.h"
#include "common/records/customer.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"
#include "sales/amborc/amborc.h"
#include "sales/amborc/amborca.h"
#include "sales/amborc/amborcc.h"
#include "sales/amborc/amborcr.h"
#include "sales/amborc/amborcs.h"
#include "sales/amborc/amborcx.h"
#include "sales/amborc/program.h"

#include <QTest>

#include <string>
#include <vector>

namespace {

// Drives the order program through the host's widgets, as a user would, and checks the outcome
// both on the forms and in the data files. Each helper that reads a file opens its archive anew,
// so it sees what the program has stored by that moment. The tests build the demo, read the
// starting figures and set the answers to the boxes before the program starts; later figures are
// compared with those first ones. A form is activated after it appears and before its controls are
// used, and endProgram comes last.
class DemoFulfilmentQt : public ambdemo::testing::DemoTest
{
protected:
    QWidget* active(forms::Form& form) { return qthost::testing::activate(host, form); }
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    std::string file(const char* name) const { return install.companyFile(0, name); }
    // Slot 12 counts the DDTs and slot 14 the orders. A counters file that does not open gives -1,
    // so a failed read cannot pass for a count of 0.
    long count(int slot)
    {
        vb::Err err;
        vb::Archive<amb::records::RecContatore> tot(err);
        return tot.open(file("ambrelo.tot")) ? long{tot.get(slot).count} : -1L;
    }
    // Reads back the whole order at a block, block 1 being the demo's open order. The open is
    // checked with EXPECT because ASSERT works only in a function that returns void.
    amb::archives::Ordine readOrder(long block)
    {
        vb::Err err;
        vb::Archive<amb::records::RecRigaOrd> orc(err);
        EXPECT_TRUE(orc.open(file("ambrelo.orc")));
        return amb::archives::leggiordine(orc, block);
    }
    std::string customerName(int16_t n)
    {
        vb::Err err;
        vb::Archive<amb::records::RecCliente> cli(err);
        EXPECT_TRUE(cli.open(file("ambrelo.cli")));
        // Trimmed, so that the name can be typed into a search box and compared with the trimmed
        // text of a form.
        return vb::trim(cli.get(n).ragsoc1);
    }
    // Types `text` into the quantity box over "Evaso" of row r and presses Enter.
    void typeQuantity(amborc::Amborcr& open, int r, const char* text)
    {
        qthost::testing::clickCell(host, open.elenco, r, amborc::colonnaEvaso);
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(open.quantita.visible());
        QWidget* box = host.widget(open.quantita);
        ASSERT_NE(box, nullptr);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        // The box closes when the entry is accepted; a refused one leaves it open, as the "-1" of
        // the first test shows.
        EXPECT_FALSE(open.quantita.visible());
    }

    amb::records::RecArticolo article(long n)
    {
        vb::Err err;
        vb::Archive<amb::records::RecArticolo> art(err);
        EXPECT_TRUE(art.open(file("ambrelo.art")));
        return art.get(n);
    }

    // Each test makes its Program as a local variable on this host, so the Program is destroyed
    // before the host it refers to.
    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoFulfilmentQt, ANewUserFulfilsTheDemosOpenOrderIntoAPrintedDdtAndItsPdf)
{
    makeDemo();
    // Taken before the program runs: the quantities ordered here are what the rows window and the
    // stored order are compared with later.
    const amb::archives::Ordine demo = readOrder(1);
    ASSERT_EQ(demo.ordineevaso, 0);
    ASSERT_TRUE(demo.impegnati);
    const long ddtsBefore = count(12);
    const std::string customer = customerName(demo.cliente);

    // Yes to every question but a third copy.
    std::vector<std::string> asked;
    int copies = 0;
    // The counter moves only on the copy question, since the left side of the || settles the other
    // texts. The first time it becomes 1 and the answer is yes, the second time 2 and the answer
    // is no, which makes two copies.
    qthost::testing::answerBoxes(host, asked, [&copies](const std::string& text) {
        return text != "Stampa altra copia?" || ++copies == 1;
    });
    amborc::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    // The converter notes in pdfs the path of each PDF it makes. Both ways of starting an outside
    // program get it, so the PDF is noted whichever one the print uses.
    program.startProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    program.runProgram = program.startProgram;
    amborc::Amborc& list = program.amborc();
    ASSERT_NE(active(list), nullptr);

    // "Evasione ordini": the header proposes the next DDT number; the customer by name.
    click(list.bottone[amborc::bottoneEvasione]);
    amborc::Amborcc& header = program.amborcc();
    ASSERT_TRUE(header.visible());
    ASSERT_NE(active(header), nullptr);
    EXPECT_EQ(header.Text3[0].text(), std::to_string(ddtsBefore + 1));
    qthost::testing::typeText(host, header.nome, customer.c_str());
    click(header.b_cerca);
    EXPECT_EQ(vb::trim(header.Text2[0].text()), customer);
    click(header.bottone[1]);

    amborc::Amborcr& open = program.amborcr();
    ASSERT_TRUE(open.visible());
    ASSERT_NE(active(open), nullptr);
    // The demo's open order: three article rows, the third with its extended description,
    // and a text row.
    constexpr int testo = 5;
    EXPECT_EQ(vb::trim(open.elenco.textMatrix(1, amborc::colonnaOrdine)), demo.numero);
    // Row 5 must belong to block 1, the demo's order, or the marks checked on it below would say
    // nothing about that order.
    ASSERT_EQ(open.elenco.textMatrix(testo, amborc::colonnaBlocco), "1");
    // A click in the order column of one row marks the whole order, which is why the mark is
    // looked for on row 5, far from the row clicked.
    qthost::testing::clickCell(host, open.elenco, 1, amborc::colonnaOrdine);
    EXPECT_EQ(open.elenco.textMatrix(testo, amborc::colonnaEvaso), "*");
    // Row 2 is marked already with the rest of the order; after this click it still goes to the
    // DDT with its full quantity, as the rows window shows later.
    qthost::testing::clickCell(host, open.elenco, 2, amborc::colonnaDaEvadere);
    // A negative quantity is refused; the box stays open and the marks stay.
    qthost::testing::clickCell(host, open.elenco, 1, amborc::colonnaEvaso);
    // The keys are sent by hand here because typeQuantity expects the box to close, and a refused
    // entry keeps it open.
    QWidget* box = host.widget(open.quantita);
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, "-1");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(asked, std::vector<std::string>{"La quantità evasa non può essere negativa"});
    asked.clear();
    EXPECT_TRUE(open.quantita.visible());
    EXPECT_EQ(open.elenco.textMatrix(testo, amborc::colonnaEvaso), "*");
    // Selects what the refused entry left in the box, so that "2,5" replaces it instead of being
    // added to it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, "2,5");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(open.quantita.visible());
    EXPECT_EQ(open.elenco.textMatrix(1, amborc::colonnaEvaso), "2,50");
    // A text row has no quantity to deliver, so the star itself is the accepted entry.
    typeQuantity(open, testo, "*");
    click(open.aggiorna);
    EXPECT_EQ(open.aggiorna.value(), forms::CheckBox::Checked);
    // Taking the shipping data raises no message; the list was emptied after the refusal, so
    // anything in it would be new.
    EXPECT_TRUE(asked.empty()) << ::testing::PrintToString(asked);
    click(open.bottone[1]);

    amborc::Amborca& rows = program.amborca();
    ASSERT_TRUE(rows.visible());
    ASSERT_NE(active(rows), nullptr);
    // The rows count from 1, and the "2,5" typed with a decimal comma arrives as the number 2.5.
    EXPECT_EQ(rows.righe.righe[1].quantita, 2.5);
    EXPECT_EQ(rows.righe.righe[2].quantita, demo.righe[2].quantita);
    // Row 2 has to be an article: a row without one has no stock to exceed, and the question
    // expected below would not come.
    ASSERT_GT(rows.righe.righe[2].numart, 0);
    EXPECT_EQ(vb::trim(rows.righe.righe[3].descrizione), vb::trim(demo.righe[3].descrizione));
    // Nothing is written before the confirmation.
    EXPECT_EQ(readOrder(1).righe[1].evaso, 0);
    // Row 2 raised beyond the stock: the confirmation asks about it.
    qthost::testing::typeText(host, rows.righe.quantita[1], "999");
    EXPECT_EQ(rows.righe.righe[2].quantita, 999);
    // The click returns after the whole chain of questions, printing and PDF included, so asked
    // then holds every text in order.
    click(rows.comando[amb::fulfilment::comandoConferma]);
    ASSERT_FALSE(asked.empty());
    // The stock question comes for what the stock cannot cover, then the DDT's.
    std::vector<std::string> stock;
    // rfind with position 0 matches only at the start of the text. The stock questions go on with
    // the article's details, so they are set apart by their opening words and the rest is compared
    // word for word.
    while (!asked.empty() && asked.front().rfind("La giacenza dell' articolo ", 0) == 0) {
        stock.push_back(asked.front());
        asked.erase(asked.begin());
    }
    // One question for three article rows: the 999 of row 2 exceeds the stock, the other two rows
    // are covered.
    EXPECT_EQ(stock.size(), 1u) << ::testing::PrintToString(stock);
    // Two print starts and two copy questions stand for the two copies. The last text names the
    // PDF, and pdfs is tested first because back() on an empty vector is undefined.
    EXPECT_EQ(asked, (std::vector<std::string>{
                         "Stampare il documento di trasporto?", "Iniziare la stampa?",
                         "Stampa altra copia?", "Iniziare la stampa?", "Stampa altra copia?",
                         "Generare il file PDF ed eventualmente inviarlo tramite posta "
                         "elettronica?",
                         pdfs.empty() ? std::string() : forms::fileCreato(pdfs.back())}))
        << ::testing::PrintToString(asked);
    ASSERT_TRUE(list.visible());

    // The deliveries are on the order, which stays open for the rest of row 1.
    const amb::archives::Ordine after = readOrder(1);
    EXPECT_EQ(after.righe[1].evaso, 2.5);
    // Row 2 counts as delivered for the quantity ordered, not for the 999 put on the DDT.
    EXPECT_EQ(after.righe[2].evaso, demo.righe[2].quantita);
    EXPECT_EQ(after.ordineevaso, 0);
    EXPECT_EQ(count(12), ddtsBefore + 1);
    const std::string paper = ambdemo::testing::pdfText(host.printedPdf());
    EXPECT_NE(paper.find("DOCUMENTO DI TRASPORTO"), std::string::npos) << paper;
    // An ASSERT, since the lines below read pdfs[0].
    ASSERT_EQ(pdfs.size(), 1u);
    // The file carries the new DDT's number: with 3 DDTs before, its name ends in bll4.pdf.
    EXPECT_NE(pdfs[0].find("bll" + std::to_string(ddtsBefore + 1) + ".pdf"), std::string::npos)
        << pdfs[0];
    // qpdf exits with 0 when it finds the file's structure sound. The quotes keep a path with
    // spaces in one piece for the shell.
    const ambtest::CommandOutput check = ambtest::runCommand("qpdf --check '" + pdfs[0] + "'");
    EXPECT_EQ(check.status, 0);
    const std::string ddtPdf = ambdemo::testing::pdfText(pdfs[0]);
    EXPECT_NE(ddtPdf.find("DOCUMENTO DI TRASPORTO"), std::string::npos) << ddtPdf;
    EXPECT_NE(ddtPdf.find(customer), std::string::npos) << customer << "\n" << ddtPdf;
    program.endProgram();
}

// A new order of 2,5 stored with "Impegna articoli ordinati", then 1,5 of it delivered: the
// open 1,0 stays committed and ordered by the customer.
TEST_F(DemoFulfilmentQt, APartialDeliveryOfACommittedOrderKeepsItsOpenRestCommitted)
{
    makeDemo();
    constexpr long a = 1;
    const amb::records::RecArticolo before = article(a);
    // The stock must cover the whole order, because a commitment takes no more than what is
    // available: with 2,0 in stock the committed quantity could not rise by 2,5.
    ASSERT_GE(before.disponibile, 2.5);
    std::vector<std::string> asked;
    // No to every question: nothing is printed, yet the order and the delivery are stored.
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return false; });
    amborc::Program program(host, install, args());
    program.start();
    amborc::Amborc& list = program.amborc();
    ASSERT_NE(active(list), nullptr);
    const std::string customer = customerName(1);

    click(list.bottone[amborc::bottoneNuovo]);
    amborc::Amborcx& x = program.amborcx();
    ASSERT_NE(active(x), nullptr);
    qthost::testing::typeText(host, x.nome, customer.c_str());
    QTest::keyClick(host.widget(x.nome), Qt::Key_Return);
    click(x.bottone[1]);
    amborc::Amborcs& rows = program.amborcs();
    ASSERT_NE(active(rows), nullptr);
    qthost::testing::typeText(host, rows.righe.artic[0], vb::trim(before.codice).c_str());
    // Enter loads the article into the row. Quantity and price are typed after it, so the 25,5 is
    // what the row keeps.
    QTest::keyClick(host.widget(rows.righe.artic[0]), Qt::Key_Return);
    qthost::testing::typeText(host, rows.righe.quantita[0], "2,5");
    qthost::testing::typeText(host, rows.righe.prezzo[0], "25,5");
    click(rows.impegno);
    click(rows.comando[amborc::righeSalva]);
    ASSERT_TRUE(list.visible()) << ::testing::PrintToString(asked);
    // A new order goes to the end of the archive, so its block equals the order count.
    const long block = count(14);
    const amb::archives::Ordine stored = readOrder(block);
    ASSERT_TRUE(stored.impegnati);
    EXPECT_EQ(stored.righe[1].quantita, 2.5);
    EXPECT_EQ(stored.righe[1].prezzo, 25.5);
    const amb::records::RecArticolo committed = article(a);
    EXPECT_DOUBLE_EQ(committed.impegnato, before.impegnato + 2.5);
    EXPECT_DOUBLE_EQ(committed.ordinatoclienti, before.ordinatoclienti + 2.5);

    ASSERT_NE(active(list), nullptr);
    click(list.bottone[amborc::bottoneEvasione]);
    amborc::Amborcc& header = program.amborcc();
    ASSERT_NE(active(header), nullptr);
    qthost::testing::typeText(host, header.nome, customer.c_str());
    click(header.b_cerca);
    click(header.bottone[1]);
    amborc::Amborcr& open = program.amborcr();
    ASSERT_NE(active(open), nullptr);
    // The customer may have other open orders, so the row is found by the order's number. Row 0
    // holds the headings, which leaves 0 free to mean not found; the loop stops at the first
    // match, the order's first line.
    int row = 0;
    for (int r = 1; r < open.elenco.rows() && row == 0; ++r)
        if (vb::trim(open.elenco.textMatrix(r, amborc::colonnaOrdine)) == stored.numero)
            row = r;
    ASSERT_GT(row, 0);
    typeQuantity(open, row, "1,5");
    click(open.bottone[1]);
    amborc::Amborca& ddt = program.amborca();
    ASSERT_NE(active(ddt), nullptr);
    click(ddt.comando[amb::fulfilment::comandoConferma]);
    ASSERT_TRUE(list.visible()) << ::testing::PrintToString(asked);
    EXPECT_EQ(readOrder(block).righe[1].evaso, 1.5);
    const amb::records::RecArticolo after = article(a);
    // The delivery is taken from the committed goods, not from the available ones. From 10
    // available and 0 committed, the order gives 7,5 and 2,5; delivering 1,5 leaves 7,5 and 1,0.
    // The quantity ordered by customers goes the same way, up by 2,5 and down by 1,5.
    EXPECT_DOUBLE_EQ(after.impegnato, before.impegnato + 1);
    EXPECT_DOUBLE_EQ(after.ordinatoclienti, before.ordinatoclienti + 1);
    EXPECT_DOUBLE_EQ(after.disponibile, before.disponibile - 2.5);
    program.endProgram();
}
