// The rows window of a new quote: what its activation sets up from the customer and the
// general record, the shared article lookups (with the barcode kept in the cell), the row
// commands and leaving without storing.

#include "sales/ambpre/tests/ambpre_fixture.h"

#include "sales/ambpre/ambpres.h"

#include "common/report/print_file.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/working_date.h"

#include <filesystem>

namespace {

using amb::records::RecArticolo;
using amb::records::RecCliente;

class NewQuote : public QuoteProgram
{
protected:
    void SetUp() override
    {
        QuoteProgram::SetUp();
        putCustomer(1, "BIANCHI SRL");
        putCustomer(2, "ROSSI MARIO", [](RecCliente& c) {
            c.email = "rossi@example.it";
            c.postael = "1";
            c.prezzo = "1";
            c.sconto1 = 5;
        });
        putArticle(1, "A001", "VITI A TESTA PIANA", 10);
        putArticle(2, "B002", "BULLONI", 100, 2,
                   [](RecArticolo& a) { a.codicebarre = "8000000000024"; });
        putBarcode(1, "8000000000024", 2);
        setVatRates();
    }
    // Starts the program, opens the new-quote header on customer `customer` and confirms it.
    void open(long customer)
    {
        startProgram();
        list().bottone[ambpre::bottoneNuovo].click();
        newHeader().HScroll1.setValue(static_cast<int>(customer));
        newHeader().bottone[1].click();
        ASSERT_TRUE(rows().visible());
    }
    ambpre::Ambpres& rows() { return program->ambpres(); }
    amb::docedit::RigaDoc& line(int r) { return rows().righe.righe[static_cast<size_t>(r)]; }
};

TEST_F(NewQuote, ConfirmedHeaderOpensEmptyRowsSetUpForTheCustomer)
{
    open(2);
    ambpre::Ambpres& w = rows();
    EXPECT_EQ(w.caption(), "Gestione preventivi");
    EXPECT_FALSE(newHeader().visible());
    EXPECT_TRUE(newHeader().loaded());
    EXPECT_FALSE(list().visible());
    EXPECT_EQ(program->numscelto, 2);
    EXPECT_EQ(w.bufcliente().ragsoc1.substr(0, 11), "ROSSI MARIO");
    // The customer's price choice, its e-mail choice cut by the PDF settings (none here).
    EXPECT_TRUE(w.prezz[1].value());
    EXPECT_EQ(w.postael.value(), forms::CheckBox::Unchecked);
    EXPECT_EQ(w.scorporo.value(), forms::CheckBox::Unchecked);
    EXPECT_EQ(w.righe.barcode.value(), forms::CheckBox::Unchecked);
    EXPECT_EQ(w.righe.List1.listCount(), 2);
    EXPECT_EQ(w.righe.VScroll1.value(), 1);
    EXPECT_TRUE(w.righe.artic[0].hasFocus());
    for (int r = 1; r <= amb::archives::righePreventivo; ++r)
        ASSERT_EQ(line(r).numart, 0) << r;
    const char* const captions[] = {"Annulla",       "Conferma", "Inserisci riga",
                                    "Cancella riga", "Imposta",  "Importa"};
    for (int i = 0; i < ambpre::comandiNuovo; ++i)
        EXPECT_EQ(w.comando[i].caption(), captions[i]);
}

TEST_F(NewQuote, EveryActivationStartsAfreshWithTheGeneralDefaults)
{
    open(1);
    rows().righe.artic[0].setFocus();
    rows().righe.artic[0].type("A0");
    rows().righe.artic[0].pressKey(forms::Key::Enter);
    ASSERT_EQ(line(1).numart, 1);
    program->settings().generale.autoscorporo = 1;
    program->settings().generale.autobarre = 1;
    rows().hide();
    rows().show();
    EXPECT_EQ(line(1).numart, 0);
    EXPECT_EQ(rows().righe.artic[0].text(), "");
    EXPECT_EQ(rows().tota[1].caption(), " ");
    EXPECT_TRUE(rows().prezz[0].value());
    EXPECT_EQ(rows().scorporo.value(), forms::CheckBox::Checked);
    // With barcodes on the article list stays off.
    EXPECT_EQ(rows().righe.barcode.value(), forms::CheckBox::Checked);
    EXPECT_FALSE(rows().righe.List1.enabled());
}

TEST_F(NewQuote, LookupsByCodeBarcodeAndDescriptionFillLinesAndTotals)
{
    open(1);
    auto& ed = rows().righe;
    // By the start of the code: the cell shows the code.
    ed.artic[0].setFocus();
    ed.artic[0].type("a0");
    ed.artic[0].pressKey(forms::Key::Enter);
    EXPECT_EQ(vb::trim(line(1).codice), "A001");
    EXPECT_EQ(ed.artic[0].text(), "A001");
    EXPECT_TRUE(ed.quantita[0].hasFocus());
    ed.quantita[0].userEdit("3");
    // By barcode: the cell keeps the barcode.
    ed.barcode.setValue(forms::CheckBox::Checked);
    ed.artic[1].setFocus();
    ed.artic[1].type("8000000000024");
    ed.artic[1].pressKey(forms::Key::Enter);
    EXPECT_EQ(line(2).numart, 2);
    EXPECT_EQ(vb::trim(line(2).codice), "8000000000024");
    EXPECT_EQ(ed.artic[1].text(), "8000000000024");
    EXPECT_EQ(line(2).prezzo, 100);
    EXPECT_EQ(line(2).iva, 2);
    // A barcode that is not stored.
    host.clearMessages();
    ed.artic[2].setFocus();
    ed.artic[2].type("8000000000017");
    ed.artic[2].pressKey(forms::Key::Enter);
    EXPECT_EQ(host.lastMessage().text, "Articolo non esistente");
    EXPECT_EQ(line(3).numart, 0);
    EXPECT_TRUE(ed.artic[2].hasFocus());
    // By the start of the description with F1, the article list on again.
    ed.barcode.setValue(forms::CheckBox::Unchecked);
    ASSERT_TRUE(ed.List1.enabled());
    ed.ds[2].setFocus();
    ed.ds[2].userEdit("bul");
    ed.ds[2].pressKey(112);
    EXPECT_EQ(line(3).numart, 2);
    EXPECT_EQ(vb::trim(line(3).codice), "B002");
    // 3 x 10 at 22 % and 100 at 10 % twice (no quantity): taxable 230, VAT 6.60 + 20.
    EXPECT_EQ(rows().tota[0].caption(), " 230,00");
    EXPECT_EQ(rows().tota[1].caption(), " 256,60");
    EXPECT_EQ(rows().totaliiva().pezzi, 3);
}

TEST_F(NewQuote, InsertAndDeleteMoveTheLinesBelowTheCurrentRow)
{
    open(1);
    auto& ed = rows().righe;
    for (int r = 0; r < 2; ++r) {
        ed.ds[r].setFocus();
        ed.ds[r].userEdit(r == 0 ? "PRIMA" : "SECONDA");
    }
    ed.ds[0].setFocus();
    rows().comando[ambpre::nuovoInserisci].click();
    EXPECT_EQ(vb::trim(line(1).descrizione), "");
    EXPECT_EQ(vb::trim(line(2).descrizione), "PRIMA");
    EXPECT_EQ(vb::trim(line(3).descrizione), "SECONDA");
    EXPECT_EQ(ed.ds[1].text(), "PRIMA");
    ed.ds[1].setFocus();
    rows().comando[ambpre::nuovoCancella].click();
    EXPECT_EQ(vb::trim(line(2).descrizione), "SECONDA");
    EXPECT_EQ(vb::trim(line(3).descrizione), "");
}

TEST_F(NewQuote, CancelAndCloseBoxStoreNothingAndShowTheList)
{
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        open(1);
        rows().righe.ds[0].setFocus();
        rows().righe.ds[0].userEdit("RIGA");
        // The close box drops the typed row once the person said so.
        if (closeBox) {
            host.answerNext(forms::MsgResult::Yes, "I dati inseriti non sono stati memorizzati: "
                                                   "uscire senza memorizzarli?");
            rows().userClose();
        } else {
            rows().comando[ambpre::nuovoAnnulla].click();
        }
        EXPECT_FALSE(rows().visible());
        EXPECT_TRUE(list().visible());
        // The close box leaves the header loaded; Annulla unloads it too.
        EXPECT_EQ(newHeader().loaded(), closeBox);
        EXPECT_EQ(readRecord<amb::records::RecContatore>("ambrelo.tot", 17).count, 0);
        EXPECT_EQ(program->aggiornaelenco, 0);
        program.reset();
    }
}

} // namespace

namespace {

class NewQuoteSave : public NewQuote
{
protected:
    // The header of quote 12 of 05/03/2024 with its references, and three rows.
    void fill()
    {
        open(2);
        ambpre::Ambprex& x = newHeader();
        x.Text3[0].setText("12");
        x.Text3[1].setText("05/03/2024");
        x.Text3[2].setText("30/04/2024");
        x.Text3[3].setText("RIF A");
        x.Text2[17].setText("CORRIERE SPA");
        auto& ed = rows().righe;
        ed.ds[0].setFocus();
        ed.ds[0].userEdit(std::string(40, 'A') + std::string(10, 'B') + std::string(10, 'C'));
        ed.prezzo[0].setFocus();
        ed.prezzo[0].userEdit("5");
        line(2).iva = 24;
        line(2).descrizione = "ESENTE";
        line(2).prezzo = 7;
        rows().scorporo.setValue(forms::CheckBox::Checked);
    }
    amb::records::RecContatore slot()
    {
        return readRecord<amb::records::RecContatore>("ambrelo.tot", 17);
    }
};

TEST_F(NewQuoteSave, ConfirmStoresTheFirstBlockRaisesTheSlotAndGoesBackToTheList)
{
    fill();
    host.answerNext(forms::MsgResult::No, "Stampare il preventivo?");
    rows().comando[ambpre::nuovoConferma].click();
    EXPECT_FALSE(rows().loaded());
    EXPECT_FALSE(newHeader().loaded());
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(slot().count, 1);
    EXPECT_EQ(slot().lastNumber, 12);
    const amb::archives::Preventivo p = readQuote(1);
    EXPECT_EQ(vb::trim(p.numero), "12");
    EXPECT_EQ(p.datapreventivo, "20240305");
    EXPECT_EQ(p.datascadenza, "20240430");
    EXPECT_EQ(p.cliente, 2);
    EXPECT_EQ(p.testi[0][0], "RIF A");
    EXPECT_EQ(p.testi[3][0], "CORRIERE SPA");
    EXPECT_EQ(p.prezzo, amb::archives::SceltaPrezzo::Prezzo2);
    EXPECT_EQ(p.scorporo, 1);
    // 60 typed characters keep 50; the customer's default VAT code 0 stores 1; 24 stays.
    EXPECT_EQ(p.righe[1].descrizione, std::string(40, 'A') + std::string(10, 'B'));
    EXPECT_EQ(p.righe[1].prezzo, 5);
    EXPECT_EQ(p.righe[1].codiceiva, 1);
    EXPECT_EQ(p.righe[2].codiceiva, 24);
    EXPECT_EQ(p.righe[200].codiceiva, 1);
    // The store time is the computer's date and time of the save.
    EXPECT_NEAR(p.datainserimento, static_cast<double>(vb::today(install()).serial()) + 0.5, 0.5);
    // The next new quote takes the next block (and the next number: 12 is taken).
    program.reset();
    fill();
    newHeader().Text3[0].setText("13");
    host.answerNext(forms::MsgResult::No, "Stampare il preventivo?");
    rows().comando[ambpre::nuovoConferma].click();
    EXPECT_EQ(slot().count, 2);
    EXPECT_EQ(readQuote(2).righe[2].descrizione.substr(0, 6), "ESENTE");
}

// Another desk stored quote 12 of 2024 while this one was open on 12: the save says so,
// stores nothing and proposes 13 in the header's number box; confirming again stores 13.
TEST_F(NewQuoteSave, ANumberAnotherQuoteOfTheYearHasIsRefusedAndTheNextFreeOneProposed)
{
    fill();
    host.answerNext(forms::MsgResult::No, "Stampare il preventivo?");
    rows().comando[ambpre::nuovoConferma].click();
    ASSERT_EQ(slot().count, 1);
    program.reset();

    fill();
    host.clearMessages();
    rows().comando[ambpre::nuovoConferma].click();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text,
              "Il numero 12 è già stato usato da un altro documento: si propone il numero 13");
    EXPECT_TRUE(rows().visible());
    EXPECT_EQ(newHeader().Text3[0].text(), "13");
    EXPECT_EQ(slot().count, 1);

    host.answerNext(forms::MsgResult::No, "Stampare il preventivo?");
    rows().comando[ambpre::nuovoConferma].click();
    EXPECT_FALSE(rows().loaded());
    EXPECT_EQ(slot().count, 2);
    EXPECT_EQ(slot().lastNumber, 13);
    EXPECT_EQ(vb::trim(readQuote(2).numero), "13");
}

TEST_F(NewQuoteSave, ARefusedSaveNamesTheFileKeepsTheSlotAndTheFormOpen)
{
    struct Case
    {
        const char* what;
        int16_t count;     // the slot's count before the save
        bool closeArchive; // the quote archive closed: its number check cannot read it
        const char* says;
    } cases[] = {
        {"full", 32767, false, "32767"},
        {"archive closed", 3, true, "Impossibile leggere il file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setCount(Slot::Preventivi, c.count);
        fill();
        if (c.closeArchive)
            program->files().prv.close();
        host.clearMessages();
        rows().comando[ambpre::nuovoConferma].click();
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_NE(host.lastMessage().text.find(c.says), std::string::npos);
        EXPECT_NE(host.lastMessage().text.find("ambrelo.prv"), std::string::npos);
        EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Critical);
        EXPECT_EQ(slot().count, c.count);
        EXPECT_TRUE(rows().visible());
        EXPECT_EQ(vb::trim(line(2).descrizione), "ESENTE");
        EXPECT_EQ(program->aggiornaelenco, 0);
        program.reset();
    }
}

TEST_F(NewQuoteSave, PrintWritesThePrintFileAndOnlyAWrittenOneOffersThePdf)
{
    const std::string pdfQuestion =
        "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?";
    struct Case
    {
        const char* what;
        forms::MsgResult start; // answer to "Iniziare la stampa?"
        bool blocked;           // a folder stands where the print file goes
        int stampato;
        const char* numero; // each run stores its own quote
    } cases[] = {
        {"printed", forms::MsgResult::Yes, false, 1, "12"},
        {"declined", forms::MsgResult::No, false, 0, "13"},
        {"not writable", forms::MsgResult::Yes, true, 0, "14"},
    };
    const std::string rto = amb::report::printFilePath(install());
    writeQuoteLayout();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(rto);
        if (c.blocked)
            std::filesystem::create_directories(rto);
        fill();
        newHeader().Text3[0].setText(c.numero);
        host.clearMessages();
        host.answerNext(forms::MsgResult::Yes, "Stampare il preventivo?");
        host.answerNext(c.start, "Iniziare la stampa?");
        if (c.blocked) {
            host.answerNext(forms::MsgResult::Ok); // the print file's failure, named below
        } else {
            host.answerNext(forms::MsgResult::No, "Stampa altra copia?");
        }
        if (c.stampato == 1)
            host.answerNext(forms::MsgResult::No, pdfQuestion);
        rows().comando[ambpre::nuovoConferma].click();
        EXPECT_EQ(rows().stampato, c.stampato);
        int offers = 0;
        for (const auto& m : host.messages())
            offers += m.text == pdfQuestion ? 1 : 0;
        EXPECT_EQ(offers, c.stampato);
        if (c.blocked) {
            bool named = false;
            for (const auto& m : host.messages())
                named = named || m.text.rfind("Operazione non riuscita sul file " + rto, 0) == 0;
            EXPECT_TRUE(named);
        }
        if (c.stampato == 1) {
            const std::string file = readBytes(rto);
            EXPECT_NE(file.find("PREVENTIVO"), std::string::npos);
            EXPECT_NE(file.find(std::string(40, 'A')), std::string::npos);
            EXPECT_NE(file.find("ESENTE"), std::string::npos);
        }
        // The quote was stored before the printout, whatever came of it.
        EXPECT_TRUE(list().visible());
        program.reset();
    }
    std::filesystem::remove_all(rto);
}

} // namespace

namespace {

// The rows of a new quote take the confirmed customer's prices, VAT substitution and e-mail: a
// customer that cannot be read when they open is said naming its file, the rows do not open and
// the list is shown again; nothing is written, and once the file reads the rows open on it.
TEST_F(NewQuote, RowsWhoseCustomerCannotBeReadAreSaidAndNotOpened)
{
    startProgram();
    list().bottone[ambpre::bottoneNuovo].click();
    newHeader().HScroll1.setValue(2);
    const std::string before = readBytes(companyFile("ambrelo.cli")) +
                               readBytes(companyFile("ambrelo.tot")) +
                               readBytes(companyFile("ambrelo.prv"));
    vb::RandomFile& cli = program->files().cli.file();
    ambtest::failReads(cli);
    host.clearMessages();
    host.setAutoAcknowledge(true);
    newHeader().bottone[1].click();
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.cli")));
    EXPECT_FALSE(rows().visible());
    EXPECT_FALSE(newHeader().visible());
    EXPECT_TRUE(list().visible());
    EXPECT_FALSE(cli.err());
    EXPECT_EQ(readBytes(companyFile("ambrelo.cli")) + readBytes(companyFile("ambrelo.tot")) +
                  readBytes(companyFile("ambrelo.prv")),
              before);
    ASSERT_TRUE(cli.open(cli.path())); // reads again
    host.clearMessages();
    list().bottone[ambpre::bottoneNuovo].click();
    newHeader().HScroll1.setValue(2);
    newHeader().bottone[1].click();
    EXPECT_TRUE(host.messages().empty());
    ASSERT_TRUE(rows().visible());
    EXPECT_EQ(rows().bufcliente().ragsoc1.substr(0, 11), "ROSSI MARIO");
    EXPECT_TRUE(rows().prezz[1].value());
}

} // namespace
