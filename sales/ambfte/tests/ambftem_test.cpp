// The header window: the customer of a new document, the header values it keeps in the open
// document, the selection list and the way to the record editor.

#include "sales/ambfte/tests/ambfte_fixture.h"

#include "common/ambsel/ambsel.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/working_date.h"

namespace {

using ambfte::FrameTestata;

// Adds two steps to the invoice program's fixture: customers named by letter, and the way from the
// browser window to the header window. The tests store their records and tables first and call
// startProgram() afterwards.
class Header : public InvoiceProgram
{
public:
    void putCustomers(int n)
    {
        // Record i gets the letter at 'A' + i - 1, so 1 is CLIENTE A and 5 is CLIENTE E. Record
        // order and name order therefore agree, which the position checks rely on. Past n = 26 the
        // character is no longer a letter.
        for (int i = 1; i <= n; ++i)
            putCustomer(i, "CLIENTE " + std::string(1, static_cast<char>('A' + i - 1)));
    }
    void newInvoice()
    {
        // Button 3 opens a document of tipodoc 0, button 4 one of tipodoc 1. A failed ASSERT here
        // ends only this helper, and the calling test runs on.
        browser().bottone[3].click();
        ASSERT_TRUE(header().visible());
    }
};

TEST_F(Header, ANewDocumentStartsOnTheFirstCustomerWithTheAccountingFrame)
{
    putCustomers(3);
    // The stored record is read back and rewritten, so everything but these two fields stays as
    // putCustomer() left it.
    amb::records::RecCliente c = readRecord<amb::records::RecCliente>("ambrelo.cli", 1);
    c.contocliente = "05030012";
    c.pagamento = 2;
    writeRecord("ambrelo.cli", 1, c);
    startProgram();
    newInvoice();
    EXPECT_FALSE(browser().visible());
    EXPECT_EQ(header().frameVisibile(), FrameTestata::Contabili);
    EXPECT_TRUE(header().Frame3[2].visible());
    EXPECT_FALSE(header().Frame3[0].visible());
    EXPECT_EQ(header().Text2[0].text(), "CLIENTE A");
    // The account 05030012 is spread over three boxes of two, two and four digits: 05, 03 and
    // 0012.
    EXPECT_EQ(header().Text2[30].text(), "05");
    EXPECT_EQ(header().Text2[31].text(), "03");
    EXPECT_EQ(header().Text2[32].text(), "0012");
    // Payment terms count from 1 in the record and list positions from 0, so term 2 is position 1.
    EXPECT_EQ(header().Combo1.listIndex(), 1);
    EXPECT_EQ(header().clientecorrente(), 1);
    EXPECT_EQ(doc().testata.cliente[0], "CLIENTE A");
    EXPECT_EQ(doc().tipodoc, 0);
}

TEST_F(Header, SearchByNameAndTheEmptySearch)
{
    putCustomers(5);
    startProgram();
    newInvoice();
    // Typed in lower case, the name still finds CLIENTE D. A search that finds its customer
    // empties the box.
    header().nome.setText("cliente d");
    header().b_cerca.click();
    EXPECT_EQ(header().Text2[0].text(), "CLIENTE D");
    EXPECT_EQ(header().nome.text(), "");
    // An empty name matches the first probe: position 5 / 2 + 1.
    header().b_cerca.click();
    EXPECT_EQ(header().posindice(), 3);
    EXPECT_EQ(header().Text2[0].text(), "CLIENTE C");
    // A search without a match says so and leaves the customer already shown, here CLIENTE C, in
    // place.
    header().nome.setText("NESSUNO");
    header().b_cerca.click();
    EXPECT_EQ(host.lastMessage().text, "Anagrafica non trovata");
    EXPECT_EQ(header().Text2[0].text(), "CLIENTE C");
}

TEST_F(Header, WithOneCustomerTheBrowseBarDoesNothing)
{
    putCustomers(1);
    startProgram();
    newInvoice();
    // The typed text serves as a marker: showing the customer again would replace it with CLIENTE
    // A.
    header().Text2[0].setText("CAMBIATO");
    // Raises the limit so that the value 2 set next lies inside the bar's range although there is
    // only one customer.
    header().HScroll1.setMax(3);
    header().HScroll1.setValue(2);
    EXPECT_EQ(header().Text2[0].text(), "CAMBIATO");
}

TEST_F(Header, ADeletedCustomerShowsTheBannerAndCannotBeConfirmed)
{
    putCustomers(1);
    // The last argument stores ZETA as a deleted customer. It comes second both by record and by
    // name, so bar position 2 shows it.
    putCustomer(2, "ZETA", 1);
    startProgram();
    newInvoice();
    header().HScroll1.setValue(2);
    EXPECT_EQ(header().Text2[0].text(), "ZETA");
    EXPECT_TRUE(header().label2.visible());
    header().bottone[1].click();
    EXPECT_TRUE(header().visible());
    EXPECT_FALSE(editor().visible());
    // Back on a customer that is not deleted, the banner goes and the same button confirms, so the
    // refusal depends on the customer shown and leaves nothing behind.
    header().HScroll1.setValue(1);
    EXPECT_FALSE(header().label2.visible());
    header().bottone[1].click();
    EXPECT_FALSE(header().visible());
    EXPECT_TRUE(editor().visible());
    EXPECT_EQ(doc().numcliente, 1);
    EXPECT_EQ(vb::trim(doc().cliente.ragsoc1), "CLIENTE A");
}

TEST_F(Header, AListPickSearchesThePickedName)
{
    putCustomers(4);
    startProgram();
    newInvoice();
    header().nome.setText("c");
    header().b_lista.click();
    ASSERT_TRUE(program->ambsel().visible());
    // While the list is open chiamante holds the code of the window that asked for it. It returns
    // to 0 both after a pick and after the list's exit.
    EXPECT_EQ(program->chiamante, ambfte::codiceAmbftem);
    // Customer rows count from 1 in this grid, so row 3 is CLIENTE C.
    program->ambsel().elenco.userClickCell(3, 0);
    EXPECT_EQ(program->chiamante, 0);
    EXPECT_EQ(header().Text2[0].text(), "CLIENTE C");
    EXPECT_EQ(header().nome.text(), "");
}

TEST_F(Header, CarrierChoiceCopiesOnlyLinesThatAreNotStars)
{
    writeTables([](amb::archives::CodeTables& t) {
        t.setCarrier(1, "PRIMO", "*", "*");
        t.setCarrier(2, "SECONDO", "VIA ROMA 1", "*");
    });
    putCustomers(1);
    amb::records::RecCliente c = readRecord<amb::records::RecCliente>("ambrelo.cli", 1);
    // The customer has three carrier lines of its own, so a line left alone can be told from one
    // that was blanked.
    c.vettore1 = "MIO";
    c.vettore2 = "RIGA DUE";
    c.vettore3 = "RIGA TRE";
    writeRecord("ambrelo.cli", 1, c);
    startProgram();
    newInvoice();
    // Position 1 is carrier 2. Its first two lines replace MIO and RIGA DUE, while its third is a
    // star and leaves RIGA TRE standing.
    header().Combo4.setListIndex(1);
    EXPECT_EQ(header().Text2[17].text(), "SECONDO");
    EXPECT_EQ(header().Text2[18].text(), "VIA ROMA 1");
    EXPECT_EQ(header().Text2[19].text(), "RIGA TRE");
    EXPECT_EQ(doc().testata.cliente[17], "SECONDO");
}

TEST_F(Header, VatRegimeTextsCarryTheirContributionMarks)
{
    writeTables([](amb::archives::CodeTables& t) {
        // The first value is the rate, the next three the R.A., C.I. and C.P. percentages. A part
        // that is 0 or empty is left out: code 1 shows no C.P., code 2 shows only C.P.2%.
        t.setVatCodeIssued(1, {"22", "20", "4", "0", ""});
        t.setVatCodeIssued(2, {"10", "", "", "2", ""});
        t.setExemptionIssued(1, {"Art.15", "Escluso", std::nullopt, ' '});
    });
    putCustomers(1);
    startProgram();
    newInvoice();
    EXPECT_EQ(header().ivaspe.list(0), "Iva22% - R.A.20% - C.I.4%");
    EXPECT_EQ(header().ivaono.list(1), "Iva10% - C.P.2%");
    // Code 3 is not set by this test, and its entry is the bare text without a rate.
    EXPECT_EQ(header().ivaspe.list(2), "Iva%");
    EXPECT_EQ(header().ivaant.list(0), "Art.15");
    // The lists have a fixed length however many codes are filled in: one exemption is set here
    // and twelve entries appear.
    EXPECT_EQ(header().ivaant.listCount(), 12);
    EXPECT_EQ(header().Combo1.listCount(), 60);
    EXPECT_EQ(header().Combo3.listCount(), 40);
    EXPECT_EQ(header().Combo3.listIndex(), -1);
}

TEST_F(Header, ShippingBoxesGoIntoTheDocumentAndTheTransportDateIntoThePicker)
{
    putCustomers(1);
    startProgram();
    newInvoice();
    header().Text3[0].setText("DDT 12 del 01/03/2024");
    header().Text3[4].setText("05/03/2024");
    EXPECT_EQ(header().text5.text(), "05/03/2024");
    // There is no 31 February. The box and the document keep the text as typed, while the picker,
    // which can hold only a real date, goes to today's working date.
    header().Text3[4].setText("31/02/2024");
    EXPECT_EQ(header().Text3[4].text(), "31/02/2024");
    EXPECT_EQ(header().text5.text(), vb::today(install()).format());
    header().Combo3.setListIndex(4);
    header().sped[1].setValue(true);
    header().Text4[2].setText("pratica");
    // No button has been pressed by now: the boxes, the list and the option write to the open
    // document as they change.
    const ambfte::Testata& t = doc().testata;
    EXPECT_EQ(t.trasporto[0], "DDT 12 del 01/03/2024");
    EXPECT_EQ(t.trasporto[4], "31/02/2024");
    EXPECT_EQ(t.causale, 4);
    EXPECT_EQ(t.sped, ambfte::Spedizione::Destinatario);
    EXPECT_EQ(t.pratica[2], "pratica");
}

TEST_F(Header, TheNextNewDocumentStartsWithEmptyHeaderValues)
{
    putCustomers(2);
    startProgram();
    newInvoice();
    header().Text3[1].setText("ORDINE 9");
    header().Combo2.setListIndex(3);
    // Leaves for the browser without confirming, so the values typed above are still those of the
    // abandoned document.
    header().bottone[0].click();
    ASSERT_TRUE(browser().visible());
    browser().bottone[4].click();
    EXPECT_EQ(doc().tipodoc, 1);
    EXPECT_EQ(doc().testata.trasporto[1], "");
    // -1 means that nothing is chosen; 0 would be the first entry of the list.
    EXPECT_EQ(doc().testata.aspetto, -1);
    EXPECT_TRUE(doc().righe.rowEmpty(0));
}

TEST_F(Header, FromTheEditorOfAStoredDocumentTheShippingFrameKeepsItsBoxes)
{
    putCustomers(2);
    amb::records::RecFattura a = invoice(2, "5", 10, 2.2);
    putInvoice(1, a, second());
    startProgram();
    browser().elenco.userClickCell(1, 2);
    ASSERT_TRUE(editor().visible());
    program->testatapronta = 1; // the stored document's header was read back
    // Typed before the header window is shown. If opening it loaded or cleared the boxes again,
    // the 3 would be lost.
    header().Text3[2].setText("3");
    editor().bottone[6].click();
    ASSERT_TRUE(header().visible());
    // Coming from the editor the window starts on the shipping frame, where a new document starts
    // on the accounting one. The customer shown is the invoice's, number 2.
    EXPECT_EQ(header().frameVisibile(), FrameTestata::Spedizione);
    EXPECT_EQ(header().Text3[2].text(), "3");
    EXPECT_EQ(header().posindice(), 2);
    EXPECT_EQ(header().clientecorrente(), 2);
}

} // namespace

namespace {

TEST_F(Header, TheListsExitClearsTheNameAndSearchesNothing)
{
    putCustomers(3);
    startProgram();
    newInvoice();
    // Moves off the opening customer, so that CLIENTE B at the end is the one left on show and not
    // the first one displayed again.
    header().HScroll1.setValue(2);
    header().nome.setText("cliente");
    header().b_lista.click();
    ASSERT_TRUE(program->ambsel().visible());
    program->ambsel().elenco.userClickCell(20, 0); // an empty row: the list stays
    EXPECT_TRUE(program->ambsel().visible());
    program->ambsel().indice.click();
    EXPECT_FALSE(program->ambsel().visible());
    EXPECT_EQ(header().nome.text(), "");
    EXPECT_EQ(program->chiamante, 0);
    EXPECT_EQ(header().Text2[0].text(), "CLIENTE B");
    // Confirming after the list's exit takes the customer still displayed, record 2.
    header().bottone[1].click();
    EXPECT_EQ(doc().numcliente, 2);
}

} // namespace

// A customer, or its index entry, that cannot be read when the bar moves onto it is said naming
// its file and shows no customer to confirm; the confirmation reads the customer again and one
// that cannot be read then is said and opens no editor. Readable again, both go on.
TEST_F(Header, ACustomerThatCannotBeReadIsSaidAndCannotBeConfirmed)
{
    putCustomers(2);
    startProgram();
    newInvoice();
    // These are the running program's own files, so a failure set on them hits the reads its
    // windows make. The cases hold references to them, and the program must stay alive throughout
    // the loop.
    ambfte::InvoiceFiles& f = program->files();
    struct Case
    {
        const char* what;
        const char* file;
        vb::RandomFile& archive;
        bool onConfirm; // failing at the confirmation, else when the bar moves
    };
    const Case cases[] = {
        {"the customer as the bar moves", "ambrelo.cli", f.cli.file(), false},
        {"the index entry as the bar moves", "ambrelo.src", f.src.file(), false},
        {"the customer at the confirmation", "ambrelo.cli", f.cli.file(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from CLIENTE A with every file readable, so that going to 2 is a real
        // move.
        header().HScroll1.setValue(1);
        ASSERT_EQ(header().Text2[0].text(), "CLIENTE A");
        if (!c.onConfirm) {
            // The file fails before the bar moves, so the move itself meets the error. In the
            // other branch the move comes first: CLIENTE B is shown properly and only the
            // confirmation's new read fails.
            ambtest::failReads(c.archive);
            host.clearMessages();
            header().HScroll1.setValue(2);
            EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile(c.file)));
            EXPECT_EQ(header().Text2[0].text(), "");
            // 0 stands for no customer, which leaves the confirmation below nothing to take.
            EXPECT_EQ(header().clientecorrente(), 0);
        } else {
            header().HScroll1.setValue(2);
            ambtest::failReads(c.archive);
        }
        host.clearMessages();
        header().bottone[1].click();
        if (c.onConfirm) {
            EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile(c.file)));
        }
        EXPECT_TRUE(header().visible());
        EXPECT_FALSE(editor().visible());

        // Opening the file again on its own path ends the failure; without it the next case would
        // start on a broken file.
        ASSERT_TRUE(c.archive.open(c.archive.path())); // reads again
        // The bar already stands at 2, so it goes to 1 and back to make a new move onto the
        // customer.
        header().HScroll1.setValue(1);
        host.clearMessages();
        header().HScroll1.setValue(2);
        EXPECT_EQ(header().Text2[0].text(), "CLIENTE B");
        EXPECT_EQ(header().clientecorrente(), 2);
        EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
    }
    header().bottone[1].click();
    EXPECT_TRUE(editor().visible());
    EXPECT_EQ(vb::trim(doc().cliente.ragsoc1), "CLIENTE B");
}
