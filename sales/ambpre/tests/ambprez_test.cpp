// The modification window of a stored quote: its load from the block, the rows editor's
// lookups, the totals, and the commands that save, delete, insert and remove rows.

#include "sales/ambpre/tests/ambpre_fixture.h"

#include "common/layouts/layout_file.h"
#include "common/report/print_file.h"
#include "platform/forms/file_written.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/unreadable_file.h"

namespace {

using amb::archives::Preventivo;
using amb::archives::SceltaPrezzo;
using amb::records::RecArticolo;
using amb::records::RecCliente;
using forms::MsgResult;

class StoredQuote : public QuoteProgram
{
protected:
    // Customer 1 and 2, articles 1 and 2, and quote 1 for customer 2 with two article rows,
    // a text row and a row with a VAT code but no price.
    void SetUp() override
    {
        QuoteProgram::SetUp();
        putCustomer(1, "BIANCHI SRL");
        putCustomer(2, "ROSSI MARIO", [](RecCliente& c) {
            c.nomesec1 = "ROSSI SEDE";
            c.vettore1 = "VETTORE DEL CLIENTE";
            c.email = "rossi@example.it";
            c.postael = "1";
            c.prezzo = "1";
        });
        putArticle(1, "A001", "VITI", 10);
        putArticle(2, "B002", "BULLONI", 100, 2);
        setVatRates();
        Preventivo p;
        p.numero = "7";
        p.datapreventivo = "20240315";
        p.datascadenza = "20240430";
        p.cliente = 2;
        p.testi = {{{"RIF A", "RIF B", "RIF C"},
                    {"UFFICIO", "ACQUISTI", "VIA ROMA 1"},
                    {"50100", "FIRENZE", ""},
                    {"CORRIERE SPA", "VIA DEI TRASPORTI", "PRATO"}}};
        p.prezzo = SceltaPrezzo::Prezzo1;
        p.pagamento = 0;
        p.righe[1] = {1, "VITI A TESTA PIANA", "PZ", 2, 10, 0, 0, 1};
        p.righe[2] = {2, "BULLONI", "PZ", 1, 100, 10, 10, 2};
        p.righe[3] = {0, "RIGA DI SOLO TESTO", "", 0, 0, 0, 0, 1};
        p.righe[4] = {0, "SENZA PREZZO", "", 0, 0, 0, 0, 5};
        ASSERT_EQ(storeQuote(p), 1);
    }
    void open()
    {
        startProgram();
        openQuote(1);
        ASSERT_TRUE(quote().visible());
    }
};

TEST_F(StoredQuote, OpeningFillsRowsHeaderSwitchesAndTotals)
{
    // The article's code changed after the quote was saved: the new one shows.
    putArticle(1, "A001-NEW", "VITI", 10);
    open();
    EXPECT_FALSE(list().visible());
    EXPECT_EQ(program->clientepreventivo, 2);
    EXPECT_EQ(vb::trim(row(1).codice), "A001-NEW");
    EXPECT_EQ(row(1).descrizione, vb::padRight("VITI A TESTA PIANA", 60));
    EXPECT_EQ(row(1).iva, 1);
    EXPECT_EQ(row(3).numart, 0);
    EXPECT_EQ(row(4).iva, 0); // no price: no VAT code
    EXPECT_EQ(row(5).numart, 0);
    EXPECT_EQ(vb::trim(row(5).descrizione), "");
    EXPECT_EQ(quote().righe.artic[0].text(), "A001-NEW");
    EXPECT_EQ(quote().righe.quantita[0].text(), "2");
    EXPECT_EQ(quote().righe.civ[1].text(), "02");

    ambpre::Ambprem& h = header();
    EXPECT_FALSE(h.visible());
    EXPECT_EQ(h.Text3[0].text(), "7");
    EXPECT_EQ(h.Text3[1].text(), "15/03/2024");
    EXPECT_EQ(h.Text3[2].text(), "30/04/2024");
    EXPECT_EQ(h.Text3[4].text(), "RIF B");
    EXPECT_EQ(h.Text2[0].text(), "ROSSI MARIO");
    // The quote's own office and carrier replace the customer's.
    EXPECT_EQ(h.Text2[8].text(), "UFFICIO");
    EXPECT_EQ(h.Text2[12].text(), "FIRENZE");
    EXPECT_EQ(h.Text2[17].text(), "CORRIERE SPA");
    EXPECT_EQ(h.Combo1.listCount(), 60);
    EXPECT_EQ(h.Combo1.listIndex(), -1);
    // The stored price choice wins over the customer's second price list.
    EXPECT_TRUE(quote().prezz[0].value());
    // The customer asks for mail, the quote settings do not send quotes by mail.
    EXPECT_EQ(quote().postael.value(), forms::CheckBox::Unchecked);
    EXPECT_EQ(program->testatadarighe, 1);
    // 2 x 10 at 22 %; 100 less 10 % and 10 % = 81 at 10 %; 0 for the text rows.
    EXPECT_EQ(quote().totaliiva().riepilogoiva[1].imponibile, 20);
    EXPECT_EQ(quote().totaliiva().riepilogoiva[2].imponibile, 81);
    EXPECT_EQ(quote().tota[0].caption(), " 101,00");
    EXPECT_EQ(quote().tota[1].caption(), " 113,50");
    EXPECT_EQ(quote().tota[2].caption(), "  3");
}

// A stored quote whose customer or an article of its rows cannot be read when it is opened is
// said naming the file and not opened (its save would write back empty records' values);
// nothing is written and, readable again, the quote opens.
TEST_F(StoredQuote, AQuoteWhoseRecordsCannotBeReadIsSaidAndNotOpened)
{
    startProgram();
    const ambtest::ArchiveCase cases[] = {
        {"the customer", "ambrelo.cli", program->files().cli.file()},
        {"an article", "ambrelo.art", program->files().art.file()},
    };
    const std::string before = readBytes(companyFile("ambrelo.prv"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ambtest::failReads(c.archive);
        host.clearMessages();
        host.setAutoAcknowledge(true);
        openQuote(1);
        EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile(c.file)));
        EXPECT_FALSE(quote().visible());
        EXPECT_TRUE(list().visible());
        EXPECT_FALSE(c.archive.err());
        EXPECT_EQ(readBytes(companyFile("ambrelo.prv")), before);
        ASSERT_TRUE(c.archive.open(c.archive.path())); // reads again
    }
    openQuote(1);
    ASSERT_TRUE(quote().visible());
    EXPECT_EQ(vb::trim(row(1).codice), "A001");
    EXPECT_EQ(header().Text2[0].text(), "ROSSI MARIO");
}

// An article picked for a line that cannot be read is said naming its file and the line takes
// nothing (an empty record gave a line with no code and no price).
TEST_F(StoredQuote, APickedArticleThatCannotBeReadIsSaidAndTheLineTakesNothing)
{
    open();
    auto& ed = quote().righe;
    ambtest::failReads(program->files().art.file());
    host.clearMessages();
    host.setAutoAcknowledge(true);
    ed.artic[5].setFocus();
    ed.artic[5].type("b0");
    ed.artic[5].pressKey(forms::Key::Enter);
    ASSERT_FALSE(host.messages().empty());
    EXPECT_NE(host.lastMessage().text.find(companyFile("ambrelo.art")), std::string::npos)
        << host.lastMessage().text;
    EXPECT_EQ(row(6).numart, 0);
    EXPECT_EQ(row(6).prezzo, 0);
    EXPECT_FALSE(program->files().art.file().err());
}

TEST_F(StoredQuote, SaveWritesTheBlockBackAndClosesToTheList)
{
    open();
    quote().righe.ds[0].setText(std::string(50, 'X') + std::string(10, 'Y'));
    quote().righe.quantita[2].setText("4");
    quote().prezz[1].setValue(true);
    header().Text3[3].setText("NUOVO RIFERIMENTO");
    host.answerNext(MsgResult::No, "Stampare il preventivo?");
    quote().comando[ambpre::comandoSalva].click();
    EXPECT_FALSE(quote().visible());
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(program->aggiornaelenco, 0); // the list's activation refreshed it
    const Preventivo p = readQuote(1);
    EXPECT_EQ(p.righe[1].descrizione, std::string(50, 'X'));
    EXPECT_EQ(p.righe[3].quantita, 4);
    EXPECT_EQ(p.righe[3].codiceiva, 1); // a text row without a code is stored with 1
    EXPECT_EQ(p.righe[4].codiceiva, 1);
    EXPECT_EQ(p.righe[200].codiceiva, 1);
    EXPECT_EQ(p.pagamento, 0);
    EXPECT_EQ(p.prezzo, SceltaPrezzo::Prezzo2);
    EXPECT_EQ(p.testi[0][0], "NUOVO RIFERIMENTO");
    EXPECT_EQ(p.datapreventivo, "20240315");
    EXPECT_EQ(p.cliente, 2);
    EXPECT_EQ(p.datainserimento, 45000);
}

TEST_F(StoredQuote, SavePrintsTheQuoteIntoThePrintFileAndOffersThePdf)
{
    writeQuoteLayout();
    open();
    host.answerNext(MsgResult::Yes, "Stampare il preventivo?");
    host.answerNext(MsgResult::Yes, "Iniziare la stampa?");
    host.answerNext(MsgResult::No, "Stampa altra copia?");
    host.answerNext(MsgResult::No,
                    "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?");
    quote().comando[ambpre::comandoSalva].click();
    EXPECT_EQ(quote().stampato, 1);
    const std::string rto = readBytes(amb::report::printFilePath(install()));
    EXPECT_NE(rto.find("PREVENTIVO"), std::string::npos);
    EXPECT_NE(rto.find("VITI A TESTA PIANA"), std::string::npos);
    EXPECT_TRUE(list().visible());
}

TEST_F(StoredQuote, HeaderChangesTheCustomerForTheNextSave)
{
    open();
    quote().comando[ambpre::comandoIntestazione].click();
    ambpre::Ambprem& h = header();
    ASSERT_TRUE(h.visible());
    // The first showing keeps the quote's header as loaded.
    EXPECT_EQ(h.Text2[8].text(), "UFFICIO");
    EXPECT_EQ(h.HScroll1.value(), 2);
    EXPECT_EQ(program->documentopronto, 1);
    h.HScroll1.setValue(1);
    EXPECT_EQ(h.Text2[0].text(), "BIANCHI SRL");
    h.bottone[1].click();
    EXPECT_FALSE(h.visible());
    EXPECT_EQ(program->clientepreventivo, 1);
    // The rows were not read again.
    quote().righe.quantita[0].setText("9");
    quote().show();
    EXPECT_EQ(row(1).quantita, 9);
    host.answerNext(MsgResult::No, "Stampare il preventivo?");
    quote().comando[ambpre::comandoSalva].click();
    EXPECT_EQ(readQuote(1).cliente, 1);
}

// The header shown again over the boxes the rows filled reads the quote's customer: one that
// cannot be read then is said naming its file and leaves no customer to confirm.
TEST_F(StoredQuote, TheHeaderSaysACustomerItCannotReadAndDoesNotConfirm)
{
    open();
    vb::RandomFile& cli = program->files().cli.file();
    ambtest::failReads(cli);
    host.clearMessages();
    host.setAutoAcknowledge(true);
    quote().comando[ambpre::comandoIntestazione].click();
    ambpre::Ambprem& h = header();
    ASSERT_TRUE(h.visible());
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.cli")));
    EXPECT_EQ(h.numerocliente(), 0);
    h.bottone[1].click();
    EXPECT_TRUE(h.visible());
    EXPECT_EQ(program->clientepreventivo, 2);
}

TEST_F(StoredQuote, HeaderActivationReloadsCarriersAndRewritesTheBoxesUnlessTheRowsFilledThem)
{
    writeTables([](amb::archives::CodeTables& t) {
        t.setCarrier(1, "PRIMO VETTORE", "RIGA UNO", "RIGA DUE");
    });
    open();
    quote().comando[ambpre::comandoIntestazione].click();
    ambpre::Ambprem& h = header();
    ASSERT_TRUE(h.visible());
    // The first carrier is selected without its lines taking the quote's carrier boxes.
    EXPECT_EQ(h.Combo3.listIndex(), 0);
    EXPECT_EQ(h.Combo3.list(0), "PRIMO VETTORE");
    EXPECT_EQ(h.Text2[17].text(), "CORRIERE SPA");
    EXPECT_EQ(h.Text2[8].text(), "UFFICIO");
    EXPECT_EQ(h.numerocliente(), 2);

    // The close box hides the dialog with its boxes as they are and shows the rows form.
    h.Text2[8].setText("UFFICIO MODIFICATO");
    // Cancelled: the dialog stays loaded.
    EXPECT_FALSE(h.userClose());
    EXPECT_FALSE(h.visible());
    EXPECT_TRUE(quote().visible());
    EXPECT_EQ(h.Text2[8].text(), "UFFICIO MODIFICATO");
    EXPECT_EQ(program->clientepreventivo, 2);

    // A later activation reads the carriers afresh and, with the rows form not filling the
    // boxes this time, shows the quote's customer from the archive.
    writeTables([](amb::archives::CodeTables& t) {
        t.setCarrier(1, "NUOVO VETTORE", "", "");
    });
    h.HScroll1.setValue(1);
    h.show();
    EXPECT_EQ(h.Combo3.list(0), "NUOVO VETTORE");
    EXPECT_EQ(h.HScroll1.value(), 2);
    EXPECT_EQ(h.Text2[0].text(), "ROSSI MARIO");
    EXPECT_EQ(h.Text2[8].text(), "ROSSI SEDE");
    EXPECT_EQ(h.Text2[17].text(), "VETTORE DEL CLIENTE");
    // Scrolling shows the customer at the new position; "Continua" makes it the quote's.
    h.HScroll1.setValue(1);
    EXPECT_EQ(h.Text2[0].text(), "BIANCHI SRL");
    EXPECT_EQ(program->clientepreventivo, 2);
    h.bottone[1].click();
    EXPECT_EQ(program->clientepreventivo, 1);
}

TEST_F(StoredQuote, InsertAndDeleteMoveTheRowsBelowTheActiveOne)
{
    open();
    auto& ed = quote().righe;
    ed.artic[1].setFocus();
    quote().comando[ambpre::comandoInserisci].click();
    EXPECT_EQ(row(2).numart, 0);
    EXPECT_EQ(vb::trim(row(2).descrizione), "");
    EXPECT_EQ(row(3).numart, 2);
    EXPECT_EQ(vb::trim(row(4).descrizione), "RIGA DI SOLO TESTO");
    EXPECT_EQ(ed.artic[2].text(), "B002");
    ed.artic[0].setFocus();
    quote().comando[ambpre::comandoCancella].click();
    EXPECT_EQ(row(1).numart, 0); // the empty row moved up
    EXPECT_EQ(row(2).numart, 2);
    EXPECT_EQ(vb::trim(row(200).descrizione), "");
    // The totals follow the cells refilled by the commands.
    EXPECT_EQ(quote().totaliiva().riepilogoiva[1].imponibile, 0);
}

TEST_F(StoredQuote, DeleteAsksAndMarksOnlyTheFirstRecord)
{
    open();
    host.answerNext(MsgResult::No, "Sei proprio sicuro?");
    quote().comando[ambpre::comandoElimina].click();
    EXPECT_TRUE(quote().visible());
    EXPECT_EQ(readQuote(1).eliminato, 0);
    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    quote().comando[ambpre::comandoElimina].click();
    EXPECT_FALSE(quote().visible());
    EXPECT_TRUE(list().visible());
    const Preventivo p = readQuote(1);
    EXPECT_EQ(p.eliminato, 1);
    EXPECT_EQ(vb::trim(p.righe[2].descrizione), "BULLONI");
}

TEST_F(StoredQuote, LeaveWritesNothing)
{
    open();
    quote().righe.quantita[0].setText("50");
    const std::string before = readBytes(companyFile("ambrelo.prv"));
    quote().comando[ambpre::comandoEsci].click();
    EXPECT_FALSE(quote().visible());
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(readBytes(companyFile("ambrelo.prv")), before);
}

TEST_F(StoredQuote, ArticleCodeAndBarcodeLookups)
{
    putArticle(3, "C003", "DADI", 5, 1, [](RecArticolo& a) {
        a.codicebarre = "8000000000017";
        a.eliminato = 1;
    });
    putArticle(2, "B002", "BULLONI", 100, 2, [](RecArticolo& a) {
        a.codicebarre = "8000000000024";
    });
    putBarcode(1, "8000000000017", 3);
    putBarcode(2, "8000000000024", 2);
    open();
    auto& ed = quote().righe;
    ASSERT_EQ(ed.statolista, 0);
    // Two articles listed: the deleted one is not.
    EXPECT_EQ(ed.List1.listCount(), 2);

    struct Case
    {
        bool barcode;
        const char* typed;
        const char* message; // nullptr: taken
        const char* code;
    } cases[] = {
        {false, "b0", nullptr, "B002"},
        {false, "ZZ", "Articolo non esistente", nullptr},
        {true, " 8000000000024 ", nullptr, "B002"},
        {true, "8000000000017", "Articolo non esistente", nullptr}, // deleted
        {true, "123", "Articolo non esistente", nullptr},
    };
    int r = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ed.barcode.setValue(c.barcode ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);
        host.clearMessages();
        ed.artic[r].setFocus();
        ed.artic[r].type(c.typed);
        ed.artic[r].pressKey(forms::Key::Enter);
        if (c.message) {
            EXPECT_EQ(host.lastMessage().text, c.message);
            EXPECT_EQ(row(r + 1).numart, 0);
        } else {
            EXPECT_TRUE(host.messages().empty());
            EXPECT_EQ(vb::trim(row(r + 1).codice), c.code);
            // The customer's second price list is not the quote's: price 1 is taken.
            EXPECT_EQ(row(r + 1).prezzo, 100);
            EXPECT_EQ(row(r + 1).iva, 2);
            EXPECT_TRUE(ed.quantita[r].hasFocus());
        }
        ++r;
    }
    // Backspace searches with its own character after the text: nothing matches until
    // another character is typed.
    ed.barcode.setValue(forms::CheckBox::Unchecked);
    host.clearMessages();
    ed.artic[10].setFocus();
    ed.artic[10].type("b0");
    ed.artic[10].pressKey(forms::Key::Back);
    ed.artic[10].pressKey(forms::Key::Enter);
    EXPECT_EQ(host.lastMessage().text, "Articolo non esistente");
    ed.artic[10].type("0");
    ed.artic[10].pressKey(forms::Key::Enter);
    EXPECT_EQ(vb::trim(row(11).codice), "B002");
    // Enter on an empty cell moves to the description.
    ed.artic[11].setFocus();
    ed.artic[11].pressKey(forms::Key::Enter);
    EXPECT_TRUE(ed.ds[11].hasFocus());
}

TEST_F(StoredQuote, ExtendedDescriptionLinesPastTheLastRowAreDropped)
{
    amb::records::RecDescrizione d;
    d.riga1 = "PRIMA RIGA";
    d.riga2 = "   ";
    d.riga3 = "TERZA RIGA";
    d.marcatore = 123;
    writeRecord("ambrelo.prx", 1, d);
    open();
    auto& ed = quote().righe;
    ed.VScroll1.setValue(189); // rows 189 .. 200 shown
    ed.artic[10].setFocus();   // row 199
    ed.artic[10].type("A0");
    ed.artic[10].pressKey(forms::Key::Enter);
    EXPECT_EQ(row(199).numart, 1);
    EXPECT_EQ(vb::trim(row(200).descrizione), "PRIMA RIGA");
    EXPECT_EQ(quote().righe.righe.size(), 201u);

    ed.VScroll1.setValue(1);
    ed.artic[4].setFocus(); // row 5
    ed.artic[4].type("A0");
    ed.artic[4].pressKey(forms::Key::Enter);
    EXPECT_EQ(vb::trim(row(6).descrizione), "PRIMA RIGA");
    EXPECT_EQ(vb::trim(row(7).descrizione), "TERZA RIGA");
    EXPECT_EQ(row(7).numart, 0);
}

TEST_F(StoredQuote, VatListChoiceStoresTheCodeAndRecomputes)
{
    open();
    auto& ed = quote().righe;
    EXPECT_EQ(ed.Combo1.listCount(), 24);
    EXPECT_EQ(ed.Combo1.list(0), "01 Iva 22%");
    ed.civ[0].setFocus();
    EXPECT_TRUE(ed.Combo1.visible());
    EXPECT_EQ(ed.Combo1.listIndex(), 0);
    ed.Combo1.setListIndex(1);
    EXPECT_EQ(row(1).iva, 2);
    EXPECT_EQ(ed.civ[0].text(), "02");
    EXPECT_EQ(quote().totaliiva().riepilogoiva[2].imponibile, 101);
}

TEST_F(StoredQuote, PdfHandOffAsksThenStartsThePdfProgramOrTellsWhyNot)
{
    writeText(companyFile("ambrelo.pdf"), [] {
        std::vector<std::string> lines(84);
        lines[8 * 4 + 1] = "1";
        lines[8 * 4 + 2] = "/srv/pdf";
        return lines;
    }());
    open();
    std::vector<std::string> started;
    vb::ProcessStatus status;
    program->runProgram = program->startProgram = [&](const std::string& line) {
        started.push_back(line);
        return status;
    };
    ambpre::Ambprez& q = quote();
    q.postael.setValue(forms::CheckBox::Checked);

    host.answerNext(MsgResult::No,
                    "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?");
    q.generapdf();
    EXPECT_TRUE(started.empty());

    host.answerNext(MsgResult::Yes);
    q.generapdf();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], "\\ambwin\\ambwin\\ambxpdf \\ambwin\\ambwin\\ambaz0.000\\ambrelo.lxv,"
                          "c:\\ambdoc.rto,/srv/pdf\\prv7.pdf,rossi@example.it");

    status.error = vb::ErrorCode::FileNotFound;
    host.clearMessages();
    host.answerNext(MsgResult::Yes);
    q.generapdf();
    EXPECT_EQ(host.lastMessage().text,
              "Non è possibile eseguire il programma invio del documento a mezzo internet.");

    // A recipient with a comma would shift the PDF program's fields: nothing is started.
    writeRecord("ambrelo.cli", 2, [] {
        RecCliente c;
        c.ragsoc1 = "ROSSI MARIO";
        c.email = "a@b.it,c@d.it";
        return c;
    }());
    program->testatadarighe = 0;
    program->documentopronto = 0;
    q.comando[ambpre::comandoEsci].click();
    openQuote(1);
    program->runProgram = program->startProgram = [&](const std::string& line) {
        started.push_back(line);
        return vb::ProcessStatus{};
    };
    q.postael.setValue(forms::CheckBox::Checked);
    host.clearMessages();
    host.answerNext(MsgResult::Yes);
    q.generapdf();
    EXPECT_EQ(started.size(), 2u);
    EXPECT_EQ(host.lastMessage().text,
              "Il PDF non può essere generato: l'indirizzo di posta elettronica del cliente "
              "contiene una virgola (a@b.it,c@d.it).");
}

// The PDF of a stored quote says where it was written once the PDF program wrote it, and
// nothing of a file the run did not write.
TEST_F(StoredQuote, ThePdfOfAQuoteSaysWhereItWasWritten)
{
    open();
    const std::string made = install().resolve("C:\\prv7.pdf");
    for (bool writes : {false, true}) {
        SCOPED_TRACE(writes);
        std::vector<std::string> started;
        program->runProgram = program->startProgram = [&](const std::string& line) {
            started.push_back(line);
            if (writes)
                writeBytes(made, "%PDF-1.4");
            return vb::ProcessStatus{};
        };
        host.clearMessages();
        host.answerNext(
            MsgResult::Yes,
            "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?");
        quote().generapdf();
        ASSERT_EQ(started.size(), 1u);
        EXPECT_NE(started[0].find(",C:\\prv7.pdf,"), std::string::npos) << started[0];
        ASSERT_EQ(host.messages().size(), writes ? 2u : 1u);
        if (writes) {
            EXPECT_EQ(host.lastMessage().text, forms::fileCreato(made));
        }
    }
}

// What another program writes into record k of quote 1 while the window is open.
void changeQuoteRecord(const std::string& file, long k,
                       const std::function<void(amb::records::RecRigaPrev&)>& change)
{
    vb::Err err;
    vb::Archive<amb::records::RecRigaPrev> prv(err);
    ASSERT_TRUE(prv.open(file));
    amb::records::RecRigaPrev r = prv.get(k);
    change(r);
    ASSERT_TRUE(prv.put(k, r));
}

TEST_F(StoredQuote, SaveKeepsTheAcceptanceMarkAndARowAnotherProgramWroteMeanwhile)
{
    open();
    quote().righe.quantita[2].setText("4");
    changeQuoteRecord(companyFile("ambrelo.prv"), 1, [](auto& r) { r.evaso = 1; });
    changeQuoteRecord(companyFile("ambrelo.prv"), 2, [](auto& r) { r.prezzo = 95; });
    host.answerNext(MsgResult::No, "Stampare il preventivo?");
    quote().comando[ambpre::comandoSalva].click();
    EXPECT_FALSE(quote().visible());
    const Preventivo p = readQuote(1);
    EXPECT_EQ(p.evaso, 1);
    EXPECT_EQ(p.righe[2].prezzo, 95);
    EXPECT_EQ(p.righe[3].quantita, 4);
}

TEST_F(StoredQuote, ARowChangedByBothIsRefusedAndTheWindowStaysOpenWithItsBoxes)
{
    open();
    quote().righe.quantita[2].setText("4");
    changeQuoteRecord(companyFile("ambrelo.prv"), 3, [](auto& r) { r.quantita = 9; });
    const std::string before = readBytes(companyFile("ambrelo.prv"));
    host.answerNext(MsgResult::Ok,
                    "Il preventivo 7 è stato modificato da un altro programma mentre era aperto: "
                    "le modifiche non sono state memorizzate, per non cancellare quelle "
                    "dell'altro programma. Annullare e riaprire per vedere i dati attuali.");
    quote().comando[ambpre::comandoSalva].click();
    EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Exclamation);
    EXPECT_EQ(readBytes(companyFile("ambrelo.prv")), before);
    EXPECT_TRUE(quote().visible());
    EXPECT_EQ(quote().righe.quantita[2].text(), "4");
}

} // namespace
