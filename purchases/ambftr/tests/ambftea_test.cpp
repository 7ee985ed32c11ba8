// The supplier header with its pick list and the record editor as far as this version goes:
// captions, the working date, the rows-file link, the twelve VAT lines and the commands that
// are not yet available.

#include "purchases/ambftr/tests/ambftr_fixture.h"

#include "common/ambsel/ambsel.h"
#include "common/archives/received_rows.h"
#include "platform/vb/files.h"

#include <string>

namespace {

using forms::MsgResult;

class ReceivedEditor : public ReceivedProgram
{
protected:
    ambftr::Ambftem& header() { return program->ambftem(); }
    ambftr::Ambftea& editor() { return program->ambftea(); }
};

TEST_F(ReceivedEditor, ASupplierPickedFromTheListStartsANewInvoiceOnTheWorkingDate)
{
    putTables();
    putSupplier(1, "ALFA SRL");
    putSupplier(2, "BETA SPA");
    amb::records::RecContatore slot = counter(Slot::FattureRicevute);
    slot.serial = 41;
    writeCounter(Slot::FattureRicevute, slot);
    startProgram();
    reg().bottone[3].click();
    ASSERT_TRUE(header().visible());
    EXPECT_EQ(header().caption(), "Selezione fornitore");
    EXPECT_EQ(header().Text2[0].text(), "ALFA SRL");
    header().b_lista.click();
    ASSERT_TRUE(program->ambsel().visible());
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
    EXPECT_FALSE(program->datalavoro.empty());
    // The link is slot 10's serial raised under its lock; a link whose rows file exists is
    // passed over.
    EXPECT_EQ(editor().fattura().link, 42.0f);
    EXPECT_EQ(counter(Slot::FattureRicevute).serial, 42.0f);
    EXPECT_FALSE(editor().bottone[4].visible());

    // A valid registration date typed becomes the working date; another does not.
    editor().text3[2].setText("3/2/2024");
    EXPECT_EQ(program->datalavoro, "03/02/2024");
    editor().text3[2].setText("31/02/2024");
    EXPECT_EQ(program->datalavoro, "03/02/2024");
}

TEST_F(ReceivedEditor, ALinkWhoseRowsFileExistsIsPassedOver)
{
    putSupplier(1, "ALFA SRL");
    writeBytes(companyFile("1.ftr"), "");
    startProgram();
    newInvoice();
    EXPECT_EQ(editor().fattura().link, 2.0f);
    EXPECT_EQ(counter(Slot::FattureRicevute).serial, 2.0f);
}

TEST_F(ReceivedEditor, CaptionsFollowTheKindOfDocument)
{
    putSupplier(1, "ALFA SRL");
    putInvoice(1, "20240115", 7, 1, 100, 1);
    startProgram();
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

TEST_F(ReceivedEditor, AmountBoxesReadTheDecimalCommaAndTheTotalsFollow)
{
    putTables();
    putSupplier(1, "ALFA SRL");
    startProgram();
    newInvoice();
    editor().impon[0].setText("12,50");
    EXPECT_EQ(editor().ivai[0].text(), "2.75");
    editor().esent[1].setText("1.234,5");
    EXPECT_EQ(editor().total[0].caption(), "12,50");
    EXPECT_EQ(editor().total[1].caption(), "2,75");
    EXPECT_EQ(editor().total[2].caption(), "1.234,50");
    EXPECT_EQ(editor().total[3].caption(), "1.249,75");
    // Line 12 is reached at the scroll value 5, in box 7.
    editor().VScroll1.setValue(5);
    EXPECT_EQ(editor().iv[0].caption().substr(0, 2), "05");
    editor().esent[7].setText("10");
    editor().VScroll1.setValue(1);
    EXPECT_EQ(editor().impon[0].text(), "12.5");
    EXPECT_EQ(editor().total[2].caption(), "1.244,50");
    EXPECT_EQ(editor().fattura2().esente[3], 10);
}

TEST_F(ReceivedEditor, SaveAndDeleteAreNotYetAvailable)
{
    putSupplier(1, "ALFA SRL");
    putInvoice(1, "20240115", 7, 1);
    const std::string before = bytes("ambrelo.ftr");
    startProgram();
    reg().elenco.setRow(1);
    reg().elenco.setCol(0);
    reg().elenco.click();
    for (int button : {1, 4}) {
        editor().bottone[button].click();
        EXPECT_EQ(host.lastMessage().text,
                  "Funzione non ancora disponibile in questa versione di Ambrelo");
    }
    EXPECT_EQ(bytes("ambrelo.ftr"), before);
}

TEST_F(ReceivedEditor, ChangingTheSupplierOpensTheHeaderOnTheInvoicesSupplier)
{
    putSupplier(1, "ALFA SRL");
    putSupplier(2, "BETA SPA");
    putSupplier(3, "GAMMA");
    putInvoice(1, "20240115", 7, 3);
    amb::records::RecFornitore deleted = readRecord<amb::records::RecFornitore>("ambrelo.for", 2);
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
    EXPECT_EQ(program->modifica, 1);
    EXPECT_EQ(header().Text2[0].text(), "GAMMA");
    // A deleted supplier is shown with its warning and cannot be carried on.
    header().HScroll1.setValue(2);
    EXPECT_TRUE(header().label2.visible());
    header().bottone[1].click();
    EXPECT_TRUE(header().visible());
    header().HScroll1.setValue(1);
    header().bottone[1].click();
    EXPECT_FALSE(header().visible());
    EXPECT_EQ(program->numfornitore, 1);
    EXPECT_TRUE(editor().visible());
}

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
