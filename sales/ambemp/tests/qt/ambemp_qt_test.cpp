// The fee-note windows on the Qt host, as a person goes through them: a customer found by
// name, a new fee note, a service picked from the table and its fees typed, forward to the
// header and the confirmation that stores it, then its journal entry stored in the movement
// window.
#include "platform/qt/tests/test_qt_host.h"
#include "sales/ambemp/tests/ambemp_fixture.h"

#include "common/ambinc/ambxord.h"
#include "common/archives/services_table.h"
#include "common/records/account.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "platform/vb/strings.h"
#include "sales/ambemp/ambempt.h"
#include "sales/ambemp/ambempx.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>

#include <string>
#include <vector>

namespace {

// Runs the fee program on a real Qt host, so that mouse and keys reach the widgets as they would
// from a person. The test writes the tables, accounts, customers and services first, then starts
// the program and goes through the customers, rows, header and movement windows. Each window is
// activated before it is used. The amounts shown on the way are checked again in the stored
// invoice and in its journal entry, which are tied by the invoice's stamp.
class FeeWindowsQt : public FeeProgramOn<qthost::testing::TestQtHost>
{
protected:
    QWidget* active(forms::Form& form) { return qthost::testing::activate(host, form); }
    void click(forms::Control& c) { qthost::testing::click(host, c); }
};

} // namespace

TEST_F(FeeWindowsQt, AFeeNoteFromTheCustomerToItsJournalEntry)
{
    writeTables([](amb::archives::CodeTables& t) {
        t.setVatCodeIssued(1, {"22", "20", "0", "4", ""});
        // In the entry's description $D becomes the document's number and $N the customer's name:
        // "Parcella 1 a BETA STUDIO".
        t.setPostingDescription(amb::archives::PostingDescription::FatturaEmessa,
                                "Parcella $D a $N");
        t.setDefaultAccount(amb::archives::DefaultAccount::RitenutaVendite, "02050001");
        t.setDefaultAccount(amb::archives::DefaultAccount::RivalsaContributi, "05020001");
    });
    // The five accounts the entry can need: the customer's own, VAT and revenue, set on customer 2
    // below, and the two defaults set above for withholding and contribution.
    const char* const conti[5] = {"01020003", "02030004", "02050001", "05010001", "05020001"};
    for (long n = 1; n <= 5; ++n) {
        amb::records::RecConto c;
        c.codice = conti[n - 1];
        c.descrizione = "CONTO " + std::to_string(n);
        writeRecord("ambrelo.con", n, c);
    }
    // The count has to agree with the five records just written.
    setCount(Slot::Conti, 5);
    putCustomer(1, "ALFA SRL");
    putCustomer(2, "BETA STUDIO", [](amb::records::RecCliente& c) {
        c.contocliente = "01020003";
        c.contoricavi = "05010001";
        c.contoiva = "02030004";
    });
    amb::archives::TabellaServizi servizi{};
    // The service's short name, the text that goes into the row and its fee.
    servizi[0] = {"CONSULENZA", "CONSULENZA TECNICA", "", "", "500"};
    vb::Err err;
    ASSERT_TRUE(amb::archives::scriviservizi(err, companyFile("ambrelo.tpr"), servizi));
    // Puts the accounts among the installed modules, before the program starts.
    writeText(install().programFile("ambrelo.prg"), {"=PIA"});
    startProgram();
    ASSERT_NE(active(customers()), nullptr);
    QWidget* nome = host.widget(customers().nome);
    QTest::mouseClick(nome, Qt::LeftButton);
    // The beginning of the name is enough: Return finds "BETA STUDIO", which is not the first
    // customer.
    QTest::keyClicks(nome, "BETA");
    QTest::keyClick(nome, Qt::Key_Return);
    EXPECT_EQ(customers().Text2[0].text(), "BETA STUDIO");
    click(customers().bottone[ambemp::bottoneParcella]);

    ambemp::Ambempx& rows = program->ambempx();
    ASSERT_TRUE(rows.visible());
    ASSERT_NE(active(rows), nullptr);
    EXPECT_EQ(rows.caption(), "Emissione parcella");
    auto* list = qobject_cast<QListWidget*>(host.widget(rows.List1));
    ASSERT_NE(list, nullptr);
    // Clicking the first row's box makes it the row the service goes into. The list is then
    // clicked on its viewport, which is where Qt item views take mouse events and what
    // visualItemRect is measured in.
    click(rows.artic[0]);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(rows.ds[0].text(), "CONSULENZA TECNICA");
    EXPECT_EQ(rows.prezzo[0].text(), "500");
    QWidget* fees = host.widget(rows.prezzo[1]);
    QTest::mouseClick(fees, Qt::LeftButton);
    QTest::keyClicks(fees, "500");
    // The 500 from the table and the 500 typed in the second row.
    EXPECT_EQ(rows.tota[2].caption(), "1.000,00 ");
    click(rows.comando[ambemp::comandoConferma]);

    ambemp::Ambempt& header = program->ambempt();
    ASSERT_TRUE(header.visible());
    ASSERT_NE(active(header), nullptr);
    // The amount due: 1000 plus the 4% contribution makes 1040; 22% VAT adds 228.80, giving
    // 1268.80; the 20% withholding on 1040 takes off 208, leaving 1060.80.
    EXPECT_EQ(header.total[3].caption(), "1.060,80 ");
    EXPECT_EQ(header.Text2[0].text(), "1");
    // One copy printed, no other, no PDF.
    std::vector<std::string> asked;
    // Set before the click, which runs through the boxes before returning. Only the first question
    // gets a Yes; `asked` keeps the texts in order.
    qthost::testing::answerBoxes(
        host, asked, [](const std::string& text) { return text == "Iniziare la stampa?"; });
    click(header.comando[ambemp::headerConferma]);
    EXPECT_EQ(asked,
              (std::vector<std::string>{
                  "Iniziare la stampa?", "Stampa altra copia",
                  "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?"}));
    EXPECT_EQ(rows.stampata, 1);

    const auto h = readRecord<amb::records::RecFattura>("ambrelo.fte", 1);
    EXPECT_EQ(h.numcli, 2);
    EXPECT_EQ(h.flagparcella, 1);
    // The taxable amount includes the contribution: 1000 + 40.
    EXPECT_DOUBLE_EQ(h.imponibile[0], 1040);

    amb::ambinc::Ambxord& movement = program->ambxord();
    ASSERT_TRUE(movement.visible());
    ASSERT_NE(active(movement), nullptr);
    EXPECT_EQ(movement.Text1[0].text(), "Parcella 1 a BETA STUDIO");
    // The same 1060.80 as in the header, but in an input box: decimal point, no thousands
    // separator and no final zero.
    EXPECT_EQ(movement.dare[0].text(), "1060.8");
    // Button 1 stores the entry, the first in the journal.
    click(movement.bottone[1]);
    const auto entry = readRecord<amb::records::RecMovimento>("ambrelo.gio", 1);
    EXPECT_EQ(vb::trim(entry.descrizione), "Parcella 1 a BETA STUDIO");
    // The entry carries the invoice's stamp, which is how the two are matched.
    EXPECT_DOUBLE_EQ(entry.collegamento, h.marcatempo);
    EXPECT_DOUBLE_EQ(entry.importo1, 1060.8);
    EXPECT_TRUE(customers().visible());
}
