// The receipt program on a new user's demo installation, on the Qt host: a receipt for the
// first customer, one row by barcode and one picked in the article list, at VAT-inclusive
// prices, confirmed in the header with its first due date picked from the calendar, saved,
// printed and made a PDF; the stock goes down.
#include "platform/qt/tests/reach_check.h"
#include "platform/qt/tests/test_qt_host.h"
#include "shell/ambdemo/testing/demo_pdf.h"
#include "shell/ambdemo/testing/demo_test.h"

#include "common/records/article.h"
#include "common/records/counters.h"
#include "common/records/invoice.h"
#include "common/records/movement.h"
#include "platform/vb/archive.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "sales/ambemr/ambemr.h"
#include "sales/ambemr/ambemrt.h"
#include "sales/ambemr/ambemrx.h"
#include "sales/ambemr/program.h"

#include <QListWidget>
#include <QTest>

#include <string>
#include <vector>

namespace {

using amb::records::RecArticolo;

// Fixture of the receipt run: the demo installation of the base class shown on a Qt host, plus
// readers that open the company's archives from disk at each call. What they return is therefore
// what the program has written to file, not what its windows hold in memory.
class DemoReceiptsQt : public ambdemo::testing::DemoTest
{
protected:
    QWidget* active(forms::Form& form) { return qthost::testing::activate(host, form); }
    void click(forms::Control& c) { qthost::testing::click(host, c); }
    RecArticolo article(long n)
    {
        vb::Err err;
        vb::Archive<RecArticolo> art(err);
        EXPECT_TRUE(art.open(companyFile("ambrelo.art")));
        return art.get(n);
    }
    // R has to be the record type of the named file, and n is a record number. The archive lives
    // only for the call, so each read opens the file again and a later call sees what was saved
    // meanwhile.
    template <class R> R record(const char* file, long n)
    {
        vb::Err err;
        vb::Archive<R> a(err);
        EXPECT_TRUE(a.open(companyFile(file)));
        return a.get(n);
    }

    qthost::testing::TestQtHost host;
};

} // namespace

TEST_F(DemoReceiptsQt, ANewUserIssuesAReceiptByBarcodeAndListSavedPrintedAndMadePdf)
{
    AMB_NEED_TOOLS("pdftotext", "qpdf");
    makeDemo();
    // Read before the program starts: these two copies keep the opening stock that the last checks
    // subtract the typed quantities from.
    const RecArticolo bolt = article(1), nut = article(2);
    const std::string barcode = vb::trim(bolt.codicebarre);
    ASSERT_FALSE(barcode.empty());
    // Records 8 and 11 hold the counts of receipts and of movements. A new record goes in at the
    // count plus one, which is how the saved ones are found below.
    const long receiptsBefore = record<amb::records::RecContatore>("ambrelo.tot", 8).count;
    const long movementsBefore = record<amb::records::RecContatore>("ambrelo.tot", 11).count;

    // Yes to every question but another copy.
    std::vector<std::string> asked;
    qthost::testing::answerBoxes(
        host, asked, [](const std::string& text) { return text != "Stampa altra copia"; });
    ambemr::Program program(host, install, args());
    program.start();
    std::vector<std::string> pdfs;
    // One converter serves both launch hooks and adds the path of each PDF to pdfs.
    program.runProgram = program.startProgram = ambdemo::testing::pdfConverter(host, install, pdfs);

    ambemr::Ambemr& start = program.ambemr();
    ASSERT_NE(active(start), nullptr);
    EXPECT_EQ(start.magazzino.text(), "Scarico per vendita diretta");
    const std::string customer = vb::trim(start.Text2[0].text());
    // An empty name would be found in any text and make the last check of the PDF meaningless.
    ASSERT_FALSE(customer.empty());
    click(start.bottone[ambemr::bottoneContinua]);
    ambemr::Ambemrx& x = program.ambemrx();
    ASSERT_TRUE(x.visible());
    ASSERT_NE(active(x), nullptr);
    EXPECT_EQ(x.scorporo.value(), forms::CheckBox::Checked);

    // Row 1 by the barcode reader.
    if (x.righe.barcode.value() != forms::CheckBox::Checked)
        click(x.righe.barcode);
    qthost::testing::typeText(host, x.righe.artic[0], barcode.c_str());
    QTest::keyClick(host.widget(x.righe.artic[0]), Qt::Key_Return);
    // The row's controls count from 0 and the rows from 1: artic[0] fills righe[1].
    EXPECT_EQ(x.righe.righe[1].numart, 1);
    qthost::testing::typeText(host, x.righe.quantita[0], "2");
    // Row 2 picked in the list of stored articles.
    click(x.righe.barcode);
    ASSERT_EQ(x.righe.barcode.value(), forms::CheckBox::Unchecked);
    click(x.righe.artic[1]);
    auto* list = qobject_cast<QListWidget*>(host.widget(x.righe.List1));
    ASSERT_NE(list, nullptr);
    QListWidgetItem* pick = nullptr;
    // Stops at the first entry that begins with the nut's code; the article number checked after
    // the click confirms that it was the right one.
    for (int i = 0; i < list->count() && !pick; ++i)
        if (list->item(i)->text().startsWith(QString::fromStdString(vb::trim(nut.codice))))
            pick = list->item(i);
    ASSERT_NE(pick, nullptr);
    // The item's rectangle is in viewport coordinates, so an item scrolled out of sight would be
    // clicked outside the viewport.
    list->scrollToItem(pick);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(pick).center());
    EXPECT_EQ(x.righe.righe[2].numart, 2);
    qthost::testing::typeText(host, x.righe.quantita[1], "10");

    click(x.comando[amb::docedit::righeConferma]);
    ambemr::Ambemrt& h = program.ambemrt();
    ASSERT_TRUE(h.visible());
    ASSERT_NE(active(h), nullptr);
    EXPECT_EQ(h.Text2[0].text(), std::to_string(receiptsBefore + 1));
    const std::string number = h.Text2[0].text();
    const auto faults = qthost::testing::reachFaults(host, h);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    // The first due date picked from the calendar beside it.
    qthost::testing::pickFromCalendar(host, h.ddsca[0], QDate(2031, 7, 15));
    EXPECT_EQ(h.dsca[0].text(), "15/07/2031");
    // Drops the questions asked so far, so that the comparison covers just those of the
    // confirmation, in their order.
    asked.clear();
    click(h.comando[ambemr::testataConferma]);
    EXPECT_EQ(asked, (std::vector<std::string>{"Iniziare la stampa?", "Stampa altra copia",
                                               "Generare il file PDF ed eventualmente inviarlo "
                                               "tramite posta elettronica?",
                                               pdfs.empty() ? std::string()
                                                            : forms::fileCreato(pdfs.back())}))
        << ::testing::PrintToString(asked);
    EXPECT_TRUE(start.visible());

    // Saved: the record, one movement a row, the stock down, the rows file.
    EXPECT_EQ(record<amb::records::RecContatore>("ambrelo.tot", 8).count, receiptsBefore + 1);
    // One movement for each of the two rows.
    EXPECT_EQ(record<amb::records::RecContatore>("ambrelo.tot", 11).count, movementsBefore + 2);
    const auto r = record<amb::records::RecFattura>("ambrelo.ric", receiptsBefore + 1);
    EXPECT_EQ(vb::trim(r.numero), number);
    // Stored as day, month and year without separators: 15/07/2031 becomes 15072031.
    EXPECT_EQ(r.scadenza[0], "15072031");
    // The rows file is named by the record's link; the trim takes off the blank that VB's Str puts
    // before a positive number, so a link of 5 gives r5.
    EXPECT_TRUE(vb::fileExists(companyFile(("r" + vb::trim(vb::str(r.link))).c_str())));
    const auto m = record<amb::records::RecMovMag>("ambrelo.mag", movementsBefore + 1);
    EXPECT_EQ(vb::trim(m.documento), "RF " + number);
    // The article is read again from disk: 2 is the quantity typed in row 1, and 10 that of row 2.
    EXPECT_DOUBLE_EQ(article(1).disponibile, bolt.disponibile - 2);
    EXPECT_DOUBLE_EQ(article(2).disponibile, nut.disponibile - 10);
    // Printed, and its PDF written and sound.
    const std::string paper = ambdemo::testing::pdfText(host.printedPdf());
    EXPECT_NE(paper.find("RICEVUTA FISCALE"), std::string::npos) << paper;
    // Stops the test here if there is no PDF, since the lines below index pdfs[0].
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_NE(pdfs[0].find("ric" + number + ".pdf"), std::string::npos) << pdfs[0];
    // qpdf exits with 0 only when it finds neither errors nor warnings.
    EXPECT_EQ(ambtest::runCommand("qpdf --check '" + pdfs[0] + "'").status, 0);
    const std::string pdf = ambdemo::testing::pdfText(pdfs[0]);
    EXPECT_NE(pdf.find("RICEVUTA FISCALE"), std::string::npos) << pdf;
    EXPECT_NE(pdf.find(customer), std::string::npos) << pdf;
}
