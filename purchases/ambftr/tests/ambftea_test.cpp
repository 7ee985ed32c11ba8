// The supplier header with its pick list and the record editor's window: captions, the working
// date, the rows-file link and the twelve VAT lines with their totals.

#include "purchases/ambftr/tests/ambftr_fixture.h"

#include "common/ambsel/ambsel.h"
#include "common/archives/received_rows.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/files.h"

#include <string>

namespace {

using forms::MsgResult;

// The forms are fetched from the program at each call rather than kept, since a test may reset the
// program and start another, which would leave a stored reference dangling.
class ReceivedEditor : public ReceivedProgram
{
protected:
    ambftr::Ambftem& header() { return program->ambftem(); }
    ambftr::Ambftea& editor() { return program->ambftea(); }
};

// Follows a new invoice from the register through the header and the pick list to the editor, then
// checks the link it was given and how the registration date feeds back into the working date.
TEST_F(ReceivedEditor, ASupplierPickedFromTheListStartsANewInvoiceOnTheWorkingDate)
{
    putTables();
    putSupplier(1, "ALFA SRL");
    putSupplier(2, "BETA SPA");
    amb::records::RecContatore slot = counter(Slot::FattureRicevute);
    // Set before the program starts, so the new invoice must take 41 + 1 = 42 and leave 42 in the
    // counter.
    slot.serial = 41;
    writeCounter(Slot::FattureRicevute, slot);
    startProgram();
    reg().bottone[3].click();
    ASSERT_TRUE(header().visible());
    EXPECT_EQ(header().caption(), "Selezione fornitore");
    EXPECT_EQ(header().Text2[0].text(), "ALFA SRL");
    header().b_lista.click();
    ASSERT_TRUE(program->ambsel().visible());
    // codicesel tells the shared list which form asked for the choice; it has to return to 0 once
    // the row is picked.
    EXPECT_EQ(program->codicesel, ambftr::codiceTestata);
    program->ambsel().elenco.userClickCell(2, 0);
    EXPECT_EQ(program->codicesel, 0);
    EXPECT_EQ(header().Text2[0].text(), "BETA SPA");
    header().bottone[1].click();
    ASSERT_TRUE(editor().visible());
    EXPECT_EQ(program->numfornitore, 2);
    EXPECT_EQ(editor().caption(), "Memorizzazione fattura ricevuta");
    EXPECT_EQ(editor().fornitore.caption(), "BETA SPA");
    EXPECT_EQ(editor().text3[2].text(), program->datalavoro);
    // Without this the comparison above would also pass with both texts empty.
    EXPECT_FALSE(program->datalavoro.empty());
    // The link is slot 10's serial raised under its lock; a link whose rows file exists is
    // passed over.
    EXPECT_EQ(editor().fattura().link, 42.0f);
    EXPECT_EQ(counter(Slot::FattureRicevute).serial, 42.0f);
    EXPECT_FALSE(editor().bottone[4].visible());

    // A valid registration date typed becomes the working date; another does not.
    editor().text3[2].setText("3/2/2024");
    // The typed 3/2/2024 is kept in full form, with two digits for day and month. 31 February
    // below is no date, so this value stays.
    EXPECT_EQ(program->datalavoro, "03/02/2024");
    editor().text3[2].setText("31/02/2024");
    EXPECT_EQ(program->datalavoro, "03/02/2024");
}

TEST_F(ReceivedEditor, ALinkWhoseRowsFileExistsIsPassedOver)
{
    putSupplier(1, "ALFA SRL");
    // An empty file is enough: what counts is that 1.ftr exists, not what it holds.
    writeBytes(companyFile("1.ftr"), "");
    startProgram();
    newInvoice();
    EXPECT_EQ(editor().fattura().link, 2.0f);
    // The counter moves past the skipped link as well, so the next invoice does not try 1 again.
    EXPECT_EQ(counter(Slot::FattureRicevute).serial, 2.0f);
}

// Beyond 16,777,216 a Single cannot hold every whole number: adding 1 to it gives 16,777,216
// again, so the counter would stand still and hand out the same link. Hence the return to 1.
TEST_F(ReceivedEditor, TheLinkStartsAgainAtOnePastWhatASingleHolds)
{
    putSupplier(1, "ALFA SRL");
    // 16,777,216 is the last whole number a Single holds; 99,999,999 was stored by older data.
    const std::pair<float, float> cases[] = {
        {16777215.0f, 16777216.0f}, {16777216.0f, 1.0f}, {99999999.0f, 1.0f}};
    startProgram();
    for (const auto& [serial, link] : cases) {
        SCOPED_TRACE(serial);
        // The slot is rewritten while the program runs, so this also shows that a new invoice
        // reads the counter afresh.
        amb::records::RecContatore slot = counter(Slot::FattureRicevute);
        slot.serial = serial;
        writeCounter(Slot::FattureRicevute, slot);
        newInvoice();
        EXPECT_EQ(editor().fattura().link, link);
        EXPECT_EQ(counter(Slot::FattureRicevute).serial, link);
        // The editor is left without a rows file being made for the link. That is why the third
        // case can be given link 1 again, just after the second.
        editor().bottone[0].click();
    }
}

TEST_F(ReceivedEditor, CaptionsFollowTheKindOfDocument)
{
    putSupplier(1, "ALFA SRL");
    putInvoice(1, "20240115", 7, 1, 100, 1);
    startProgram();
    // The register's button 4 starts a credit note, where button 3 starts an invoice; the header
    // in between is the same.
    reg().bottone[4].click();
    header().bottone[1].click();
    EXPECT_EQ(editor().caption(), "Memorizzazione nota di credito ricevuta");
    editor().bottone[0].click();
    ASSERT_TRUE(reg().visible());
    reg().elenco.setRow(1);
    reg().elenco.setCol(0);
    reg().elenco.click();
    EXPECT_EQ(editor().caption(), "Modifica dati nota di credito ricevuta");
    EXPECT_EQ(editor().Text2[0].text(), "F1");
    EXPECT_EQ(editor().text3[2].text(), "15/01/2024");
    EXPECT_EQ(editor().fattura().link, 1.0f); // the stored link stays
    EXPECT_TRUE(editor().bottone[4].visible());
}

TEST_F(ReceivedEditor, VatLinesKeepTheirAmountsOverAPageChangeAndTotalTheDocument)
{
    writeTables([](amb::archives::CodeTables& t) {
        // The texts are the rate and the deductible percentage. An empty percentage, as in code 3,
        // reads as 0%, and 100 is left out of the caption.
        t.setVatCodeReceived(1, {"22", "100", {}});
        t.setVatCodeReceived(2, {"22", "40", {}});
        t.setVatCodeReceived(3, {"10", "", {}});
        t.setVatCodeReceived(5, {"22", "100", amb::archives::TipoIvaAcquisti::ReverseCharge});
        t.setVatCodeReceived(12, {"22", "100", amb::archives::TipoIvaAcquisti::Intra});
        amb::archives::ExemptionCode e;
        e.descrizione = "Esente art. 10";
        e.articolo = "Art. 10";
        t.setExemptionReceived(4, e);
    });
    putSupplier(1, "ALFA SRL");
    startProgram();
    ambftr::Ambftea& ed = newInvoice();
    // Every total is followed by one blank, and 0 shows as that blank alone.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ed.total[i].caption(), " ");
    EXPECT_EQ(ed.iv[0].caption(), "Aliquota iva 22%");
    EXPECT_EQ(ed.iv[1].caption(), "Aliquota iva 22% Detr 40%");
    EXPECT_EQ(ed.iv[2].caption(), "Aliquota iva 10% Detr 0%");
    EXPECT_EQ(ed.iv[3].caption(), "Esente art. 10");
    EXPECT_EQ(ed.es[3].caption(), "Art. 10");
    // Row 5 is code 6, which the tables above do not define.
    EXPECT_EQ(ed.iv[5].caption(), "Non definito");
    EXPECT_EQ(ed.part[4].caption(), "RC");
    EXPECT_EQ(ed.part[0].caption(), "");

    ed.impon[0].setText("1000");
    // 1000 at 22%, worked out as soon as the taxable amount is set.
    EXPECT_EQ(ed.ivai[0].text(), "220");
    ed.esent[3].setText("50");
    EXPECT_EQ(ed.total[0].caption(), "1.000,00 ");
    EXPECT_EQ(ed.total[1].caption(), "220,00 ");
    EXPECT_EQ(ed.total[2].caption(), "50,00 ");
    // 1000 taxable + 220 VAT + 50 exempt.
    EXPECT_EQ(ed.total[3].caption(), "1.270,00 ");
    EXPECT_EQ(ed.totaledoc(), 1270);
    // A VAT corrected by hand survives the page change, though refilling the taxable box
    // computes it again.
    ed.ivai[0].setText("219.99");
    // The page change refills the boxes with other lines and then with these again, which must not
    // count as typing a new taxable amount.
    ed.VScroll1.setValue(5);
    EXPECT_EQ(ed.part[7].caption(), "INT");
    EXPECT_EQ(ed.iv[7].caption(), "Aliquota iva 22%");
    ed.VScroll1.setValue(1);
    EXPECT_EQ(ed.ivai[0].text(), "219.99");
    EXPECT_EQ(ed.fattura().imposta[0], 219.99);
    EXPECT_EQ(ed.total[1].caption(), "219,99 ");

    // A box's amount reads the decimal comma.
    ed.impon[1].setText("12,50");
    EXPECT_EQ(ed.fattura().imponibile[1], 12.5);
    // 12.50 at 22%. The 40% deductibility of code 2 does not reduce the VAT of the line.
    EXPECT_EQ(ed.ivai[1].text(), "2.75");
    // Line 12 is row 7 at the scroll value 5.
    ed.VScroll1.setValue(5);
    ed.esent[7].setText("10");
    EXPECT_EQ(ed.fattura2().esente[3], 10);
}

TEST_F(ReceivedEditor, ChangingTheSupplierOpensTheHeaderOnTheInvoicesSupplier)
{
    putSupplier(1, "ALFA SRL");
    putSupplier(2, "BETA SPA");
    putSupplier(3, "GAMMA");
    putInvoice(1, "20240115", 7, 3);
    amb::records::RecFornitore deleted = readRecord<amb::records::RecFornitore>("ambrelo.for", 2);
    // The literal is split because a hex escape takes in every hex digit that follows: in one
    // piece, the B and E of BETA would become part of it.
    deleted.nome = "\xFF"
                   "BETA SPA";
    deleted.eliminato = 1;
    writeRecord("ambrelo.for", 2, deleted);
    startProgram();
    reg().elenco.setRow(1);
    reg().elenco.setCol(0);
    reg().elenco.click();
    editor().bottone[3].click();
    ASSERT_TRUE(header().visible());
    // The header was opened from an existing document, so it must show supplier 3 of the invoice
    // rather than the first one.
    EXPECT_EQ(program->modifica, 1);
    EXPECT_EQ(header().Text2[0].text(), "GAMMA");
    // A deleted supplier is shown with its warning and cannot be carried on.
    header().HScroll1.setValue(2);
    EXPECT_TRUE(header().label2.visible());
    // The click is refused: the header stays open until the bar stands on a supplier that is not
    // deleted.
    header().bottone[1].click();
    EXPECT_TRUE(header().visible());
    header().HScroll1.setValue(1);
    header().bottone[1].click();
    EXPECT_FALSE(header().visible());
    EXPECT_EQ(program->numfornitore, 1);
    EXPECT_TRUE(editor().visible());
}

// The supplier is read as the header's bar moves onto it and as the editor opens a new or a
// stored invoice: one that cannot be read then is said naming its file, no editor is left open
// on an empty supplier and nothing is written; readable again, it goes on.
TEST_F(ReceivedEditor, ASupplierThatCannotBeReadIsSaidAndTheEditorDoesNotOpen)
{
    // The three moments at which the supplier is read; each case makes the read fail at its own
    // moment and then repeats it with the file readable.
    enum class Momento { Barra, Nuova, Memorizzata };
    const struct
    {
        const char* what;
        Momento momento;
    } cases[] = {
        {"as the header's bar moves", Momento::Barra},
        {"as a new invoice opens", Momento::Nuova},
        {"as a stored invoice opens", Momento::Memorizzata},
    };
    putTables();
    putSupplier(1, "ALFA SRL");
    putSupplier(2, "BETA SPA");
    putInvoice(1, "20240115", 7, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startProgram();
        // Belongs to the program started in this round, so it is taken again after each start and
        // not used after the reset at the end.
        vb::RandomFile& forn = program->files().forn.file();
        const std::string ftr = readBytes(companyFile("ambrelo.ftr"));
        const std::string counters = readBytes(companyFile("ambrelo.tot"));
        const auto apri = [&] {
            if (c.momento == Momento::Memorizzata) {
                reg().elenco.setRow(1);
                reg().elenco.setCol(0);
                reg().elenco.click();
            } else {
                header().bottone[1].click();
            }
        };
        if (c.momento != Momento::Memorizzata) {
            reg().bottone[3].click();
            ASSERT_TRUE(header().visible());
            // Moved while the file still reads, so that the failure comes from opening the editor
            // and not from the bar.
            if (c.momento == Momento::Nuova)
                header().HScroll1.setValue(2);
        }
        ambtest::failReads(forn);
        host.clearMessages();
        if (c.momento == Momento::Barra) {
            header().HScroll1.setValue(2);
            EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.for")));
            EXPECT_EQ(header().Text2[0].text(), "");
            // The bar has already told of the failure: going on from the empty supplier must open
            // no editor and say nothing more.
            host.clearMessages();
            apri();
            EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
        } else {
            apri();
            EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.for")));
        }
        EXPECT_FALSE(editor().visible());
        EXPECT_EQ(readBytes(companyFile("ambrelo.ftr")), ftr);
        // The counters are compared too, since a new invoice that fails to open must not use up a
        // link.
        EXPECT_EQ(readBytes(companyFile("ambrelo.tot")), counters);

        ASSERT_TRUE(forn.open(forn.path())); // reads again
        host.clearMessages();
        if (c.momento != Momento::Memorizzata) {
            // The failed opening may have closed the header, so it is opened again if needed.
            if (!header().visible())
                reg().bottone[3].click();
            // The bar may already stand at 2, and setting the same value would be no move: going
            // through 1 makes it read supplier 2 again.
            header().HScroll1.setValue(1);
            header().HScroll1.setValue(2);
            EXPECT_EQ(header().Text2[0].text(), "BETA SPA");
        }
        apri();
        EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
        ASSERT_TRUE(editor().visible());
        EXPECT_EQ(editor().fornitore.caption(), "BETA SPA");
        // Closes this program before the next round starts its own on the same files.
        program.reset();
    }
}

// The search ignores case, as "be" finds BETA SPA, and a hit empties the search box. A miss must
// leave supplier 2 in place, not go back to the first.
TEST_F(ReceivedEditor, ANameNotFoundIsToldAndTheSupplierStays)
{
    putSupplier(1, "ALFA SRL");
    putSupplier(2, "BETA SPA");
    startProgram();
    reg().bottone[3].click();
    header().nome.setText("be");
    header().b_cerca.click();
    EXPECT_EQ(header().Text2[0].text(), "BETA SPA");
    EXPECT_EQ(header().nome.text(), "");
    header().nome.setText("ZZ");
    header().b_cerca.click();
    EXPECT_EQ(host.lastMessage().text, "Anagrafica non trovata");
    EXPECT_EQ(header().Text2[0].text(), "BETA SPA");
}

} // namespace
