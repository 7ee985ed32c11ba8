// Goods received against the demo's supplier order on a new user's demo installation, on the
// Qt host, in one run: "Evasione ordini" from "Gestione ordini fornitori", part of the order
// received and loaded, the order schedule to PDF while it waits, then the rest ("EVASO"), the
// stock and the average value on disk, and the article cards to PDF.
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/archives/order_archive.h"
#include "common/docedit/order_register.h"
#include "common/docreports/docreports.h"
#include "common/records/article.h"
#include "common/records/counters.h"
#include "common/records/supplier.h"
#include "platform/testing/outside_tools.h"
#include "platform/vb/archive.h"
#include "platform/vb/date.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "purchases/amborf/amborc.h"
#include "purchases/amborf/amborca.h"
#include "purchases/amborf/amborcc.h"
#include "purchases/amborf/amborcr.h"
#include "purchases/amborf/amborcs.h"
#include "purchases/amborf/amborcx.h"
#include "purchases/amborf/program.h"

#include <QTest>

#include <string>
#include <vector>

namespace {

using amb::fulfilment::colonnaEvaso;
using amb::fulfilment::colonnaOrdine;

// Drives the forms as a user would and judges the result from the archives: readOrder and article
// open the company's files anew at each call, so a check after a confirmation sees what was
// written and not what a form still holds. openChoice leads from the register to a supplier's open
// rows, the test picks rows there, and confirm carries them through the receipt back to the
// register, so the three go in that order. An ASSERT in a helper ends that helper only.
class DemoGoodsReceiptQt : public ambdemo::testing::DemoTest
{
protected:
    QWidget* active(forms::Form& form) { return qthost::testing::activate(host, form); }
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    std::string file(const char* name) const { return install.companyFile(0, name); }
    // Takes the order's block number, 1 for the demo's order. A failed open is only an EXPECT,
    // because a GoogleTest ASSERT can't stand in a function that returns a value.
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
    // From the register to the open rows of a supplier, the demo order's first.
    void openChoice(amborf::Program& program, long supplier = 1)
    {
        // The search must have settled on a supplier before bottone[1] is clicked: the number and
        // the full name are compared first, since the rows offered next depend on them.
        amborf::Amborc& list = program.amborc();
        ASSERT_NE(active(list), nullptr);
        click(list.bottone[amb::docedit::ordiniEvasione]);
        amborf::Amborcc& header = program.amborcc();
        ASSERT_TRUE(header.visible());
        ASSERT_NE(active(header), nullptr);
        // The supplier by its name.
        vb::Err err;
        vb::Archive<amb::records::RecFornitore> forn(err);
        ASSERT_TRUE(forn.open(file("ambrelo.for")));
        const std::string name = vb::trim(forn.get(supplier).nome);
        qthost::testing::typeText(host, header.nome, name.c_str());
        click(header.b_cerca);
        EXPECT_EQ(header.numerofornitore(), supplier);
        EXPECT_EQ(header.Text2[0].text(), name);
        click(header.bottone[1]);
        ASSERT_TRUE(program.amborcr().visible());
        ASSERT_NE(active(program.amborcr()), nullptr);
    }
    // Needs amborcr on screen with at least one row picked, as openChoice and a click in its grid
    // leave it. The description is typed before caricoConferma, and the register coming back is
    // the sign that the receipt went through.
    void confirm(amborf::Program& program)
    {
        amborf::Amborcr& choice = program.amborcr();
        click(choice.bottone[1]);
        amborf::Amborca& rows = program.amborca();
        ASSERT_TRUE(rows.visible());
        ASSERT_NE(active(rows), nullptr);
        qthost::testing::typeText(host, rows.Text1[0], "Carico da ordine");
        click(rows.comando[amborf::caricoConferma]);
        ASSERT_TRUE(program.amborc().visible());
    }

    // Belongs to the fixture, so it is new for each test and outlives the Program that the test
    // body builds on it.
    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoGoodsReceiptQt, ANewUserReceivesTheDemosSupplierOrderInTwoGoesAndPrintsItsReports)
{
    makeDemo();
    const amb::archives::Ordine demo = readOrder(1);
    // The figures below (4, then 6, then 10) hold only if nothing of the order was received
    // before.
    ASSERT_EQ(demo.ordineevaso, 0);
    const long a = demo.righe[1].articolo;
    ASSERT_GT(a, 0);
    const amb::records::RecArticolo before = article(a);
    const double price = demo.righe[1].prezzo;
    // With a positive price and a stock of zero or more, the divisor of the average worked out
    // below, stock + 10, is at least 10.
    ASSERT_GT(price, 0);
    ASSERT_GE(before.disponibile, 0);

    std::vector<std::string> asked;
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return true; });
    amborf::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    // Both hooks get the same converter, so a report's PDF ends up in pdfs whichever of the two it
    // goes through.
    program.startProgram = ambdemo::testing::pdfConverter(host, install, pdfs);
    program.runProgram = program.startProgram;

    // Part of the first row: 4 of its 10.
    openChoice(program);
    // The same form serves both deliveries, so this reference is used again after the second
    // openChoice.
    amborf::Amborcr& choice = program.amborcr();
    EXPECT_EQ(vb::trim(choice.elenco.textMatrix(1, colonnaOrdine)), demo.numero);
    // A click on the colonnaEvaso cell asks for a quantity, while one on the order number takes
    // all that is left. The grid stays disabled as long as the quantity box is open.
    qthost::testing::clickCell(host, choice.elenco, 1, colonnaEvaso);
    ASSERT_TRUE(choice.quantita.visible());
    EXPECT_FALSE(choice.elenco.enabled());
    QWidget* box = host.widget(choice.quantita);
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, "4");
    QTest::keyClick(box, Qt::Key_Return);
    // Return moves the typed 4 into the cell, shown with the decimal comma and two decimals.
    EXPECT_EQ(choice.elenco.textMatrix(1, colonnaEvaso), "4,00");
    confirm(program);
    // Picking and confirming a partial delivery must raise no message box; nothing has cleared
    // asked since the start.
    EXPECT_TRUE(asked.empty()) << ::testing::PrintToString(asked);
    const amb::records::RecArticolo part = article(a);
    EXPECT_DOUBLE_EQ(part.disponibile, before.disponibile + 4);
    // evaso is the running total of the row: 4 now, 10 after the second delivery. With 6 still to
    // come the order itself stays open.
    EXPECT_EQ(readOrder(1).righe[1].evaso, 4);
    EXPECT_EQ(readOrder(1).ordineevaso, 0);

    // The schedule from the order's due date lists it while it waits for the rest: to PDF.
    amborf::Amborc& list = program.amborc();
    ASSERT_NE(active(list), nullptr);
    click(list.bottone[amb::docedit::ordiniScadenziario]);
    amb::docreports::AmbstosOrdini& schedule = program.scadenziario();
    ASSERT_NE(active(schedule), nullptr);
    // The stored date is year, month, day without separators, and the parser is given
    // day/month/year: "20240315" becomes "15/03/2024". Starting the period on the due date itself
    // shows that its first day is included.
    schedule.text2[0].setValue(forms::Date::fromVb(
        vb::Date::parse(demo.dataevasione.substr(6, 2) + "/" + demo.dataevasione.substr(4, 2) +
                        "/" + demo.dataevasione.substr(0, 4))));
    // Button 4 fills the grid for the period, button 1 makes the PDF and button 0 goes back to the
    // register, so the date has to be set before this click.
    click(schedule.bottone[4]);
    EXPECT_EQ(vb::trim(schedule.elenco.textMatrix(1, 0)), demo.numero);
    // Emptied here so that the single entry expected below can only come from making the PDF.
    asked.clear();
    click(schedule.bottone[1]);
    ASSERT_EQ(pdfs.size(), 1u);
    ASSERT_EQ(asked.size(), 1u) << ::testing::PrintToString(asked);
    // qpdf exits with 0 only when it finds neither errors nor warnings in the file. The path is
    // quoted for the shell, as folders may have spaces in their names.
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string scheduleText = ambdemo::testing::pdfText(pdfs[0]);
    EXPECT_NE(scheduleText.find("Scadenziario ordini fornitori"), std::string::npos)
        << scheduleText;
    click(schedule.bottone[0]);
    EXPECT_TRUE(list.visible());

    // The rest of the order, by its number.
    openChoice(program);
    // 10 ordered less the 4 already received.
    EXPECT_EQ(choice.elenco.textMatrix(1, amb::fulfilment::colonnaDaEvadere), "6,00");
    // No quantity is typed this time: the click on the number takes the remaining 6, which brings
    // the row to 10 and closes the order.
    qthost::testing::clickCell(host, choice.elenco, 1, colonnaOrdine);
    confirm(program);
    const amb::archives::Ordine after = readOrder(1);
    EXPECT_EQ(after.ordineevaso, 1);
    EXPECT_EQ(after.righe[1].evaso, 10);
    const amb::records::RecArticolo whole = article(a);
    // Measured from the stock before both deliveries, so 4 + 6 = 10 also shows that the first 4
    // were not loaded twice.
    EXPECT_DOUBLE_EQ(whole.disponibile, before.disponibile + 10);
    EXPECT_DOUBLE_EQ(whole.qtaacquistata, before.qtaacquistata + 10);
    EXPECT_DOUBLE_EQ(whole.prezzoacquisto, price);
    // Two loads at the same price: the average of the stock before and the 10 received.
    const double s = before.disponibile;
    // With 10 in stock at 2,00 and 10 received at 3,00 this gives (20 + 30) / 20 = 2,50. Going
    // through the two loads gives the same: 32 / 14 after the first 4, then (32 + 18) / 20. With
    // no stock before, it is simply the price. The tolerance of 0.006 leaves room for a value kept
    // to the cent.
    const double average = (s * before.valoremedio + price * 10) / (s + 10);
    EXPECT_NEAR(whole.valoremedio, average, 0.006);
    EXPECT_EQ(vb::trim(list.elenco.textMatrix(1, amb::docedit::colonnaEvasioneOrdine)), "EVASO");

    // The article cards and the schedule into PDFs.
    ASSERT_NE(active(list), nullptr);
    click(list.bottone[amb::docedit::ordiniSchedeArticoli]);
    amb::docreports::Ambstoa& cards = program.schedeArticoli();
    ASSERT_NE(active(cards), nullptr);
    click(cards.bottone[4]);
    asked.clear();
    click(cards.bottone[1]);
    // pdfs is never emptied: the schedule stays at index 0 and the cards are at index 1.
    ASSERT_EQ(pdfs.size(), 2u);
    ASSERT_EQ(asked.size(), 1u);
    // rfind from position 0 tests the beginning only, as the rest of the message is not fixed
    // here.
    EXPECT_EQ(asked[0].rfind("Il file schedearticoli.pdf è stato creato", 0), 0u) << asked[0];
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[1] + "'").status, 0);
    const std::string cardsText = ambdemo::testing::pdfText(pdfs[1]);
    EXPECT_NE(cardsText.find("Schede articoli"), std::string::npos) << cardsText;
    EXPECT_NE(cardsText.find(vb::trim(before.codice)), std::string::npos) << cardsText;
    click(cards.bottone[0]);
    ASSERT_TRUE(list.visible());

    program.endProgram();
}

// A supplier order on the purchase price with a row price typed "0,03": the rows take the
// header's "Acquisto", the order keeps 0,03 and the goods are received at 0,03.
TEST_F(DemoGoodsReceiptQt, ARowPriceTypedWithTheDecimalCommaIsOrderedAndReceivedAtIt)
{
    makeDemo();
    std::vector<std::string> asked;
    // Each question is answered no, so this test sets no PDF converter.
    qthost::testing::answerBoxes(host, asked, [](const std::string&) { return false; });
    amborf::Program program(host, install, args());
    program.start();
    const long a = 1;
    const std::string code = vb::trim(article(a).codice);
    ASSERT_FALSE(code.empty());

    amborf::Amborc& list = program.amborc();
    ASSERT_NE(active(list), nullptr);
    click(list.bottone[amb::docedit::ordiniNuovo]);
    amborf::Amborcx& x = program.amborcx();
    ASSERT_NE(active(x), nullptr);
    // Today as order date and expected date, in the boxes and their calendars.
    const std::string today = vb::today(install).format();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(x.Text3[1 + i].text(), today);
        EXPECT_EQ(x.text5[i].text(), today);
    }
    // The caption is checked along with the index, so a reordering of the price choices would show
    // here and not as a wrong price later.
    click(x.prezz[2]);
    ASSERT_EQ(x.prezz[2].caption(), "Acquisto");
    click(x.bottone[1]);
    amborf::Amborcs& rows = program.amborcs();
    ASSERT_NE(active(rows), nullptr);
    EXPECT_TRUE(rows.prezz[2].value());
    EXPECT_EQ(rows.prezz[2].caption(), "Acquisto");
    qthost::testing::typeText(host, rows.righe.artic[0], code.c_str());
    // Return makes the row take the article for the typed code, before quantity and price are
    // entered.
    QTest::keyClick(host.widget(rows.righe.artic[0]), Qt::Key_Return);
    qthost::testing::typeText(host, rows.righe.quantita[0], "5");
    qthost::testing::typeText(host, rows.righe.prezzo[0], "0,03");
    // The controls of the grid count from 0 and the rows behind them from 1, so prezzo[0] feeds
    // righe[1]. A reading that stopped at the comma would leave 0 here.
    EXPECT_DOUBLE_EQ(rows.righe.righe[1].prezzo, 0.03);
    click(rows.comando[amb::orders::righeSalva]);
    ASSERT_TRUE(list.visible());
    vb::Err err;
    vb::Archive<amb::records::RecContatore> tot(err);
    ASSERT_TRUE(tot.open(file("ambrelo.tot")));
    // The count of this record is also the block of the last order saved, so it must be read
    // before another order is written.
    const long block = tot.get(15).count;
    const amb::archives::Ordine ordered = readOrder(block);
    EXPECT_DOUBLE_EQ(ordered.righe[1].prezzo, 0.03);
    // The forms show "Acquisto", yet the stored order carries Nessuna as its price choice, and the
    // row its own 0,03.
    EXPECT_EQ(ordered.condizioni.prezzo, amb::archives::SceltaPrezzo::Nessuna);

    // Received whole, by its number.
    openChoice(program, ordered.cliente);
    amborf::Amborcr& choice = program.amborcr();
    // The supplier may have other open orders, the demo's among them, so the row is looked up by
    // number. Row 0 is never tried and stands for "not found", which the ASSERT below turns into a
    // failure.
    int row = 0;
    for (int r = 1; r < choice.elenco.rows() && row == 0; ++r)
        if (vb::trim(choice.elenco.textMatrix(r, colonnaOrdine)) == ordered.numero)
            row = r;
    ASSERT_GT(row, 0);
    qthost::testing::clickCell(host, choice.elenco, row, colonnaOrdine);
    // These steps are those of confirm, written out because price and date have to be looked at on
    // the receipt before it is confirmed.
    click(choice.bottone[1]);
    amborf::Amborca& receipt = program.amborca();
    ASSERT_NE(active(receipt), nullptr);
    EXPECT_DOUBLE_EQ(receipt.righe.righe[1].prezzo, 0.03);
    EXPECT_EQ(receipt.text.text(), today);
    qthost::testing::typeText(host, receipt.Text1[0], "Carico da ordine");
    click(receipt.comando[amborf::caricoConferma]);
    ASSERT_TRUE(list.visible());
    EXPECT_DOUBLE_EQ(article(a).prezzoacquisto, 0.03);
    // All 5 pieces came in one delivery, so the order is closed at once.
    EXPECT_EQ(readOrder(block).ordineevaso, 1);
    program.endProgram();
}
