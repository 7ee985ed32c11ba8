// The record editor's save, read-back and deletion driven through its commands: what lands
// in the archives, the rows files and the counters, and which questions and messages come.

#include "sales/ambfte/tests/ambfte_fixture.h"

#include "common/archives/invoice_parts.h"
#include "common/archives/rows_file.h"
#include "common/invoices/invoice_store.h"
#include "common/testing/next_posting.h"
#include "platform/testing/at_write.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/kill_points.h"
#include "platform/testing/partial_write.h"
#include "platform/testing/unreadable_file.h"
#include "sales/ambfte/ambftec.h"
#include "sales/ambfte/ambftex.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace {

using amb::records::RecArticolo;
using amb::records::RecConto;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using amb::records::RecMovimento;
using amb::records::RecMovMag;
using forms::MsgResult;

class Saving : public InvoiceProgram
{
public:
    void SetUp() override
    {
        std::vector<std::string> tab(930);
        tab[0] = "22"; // VAT code 1 at 22 %
        writeText(companyFile("ambrelo.tab"), tab);
        putCustomer(1, "ROSSI MARIO");
    }
    // A new invoice of 100 + 22 due in one instalment, as the header window leaves it.
    void openNew(int tipo = 0)
    {
        doc().nuovo(1, tipo);
        program->inizializzato = 0;
        program->editorimpostato = 0;
        browser().hide();
        editor().show();
        editor().impon[0].setText("100");
        editor().dsca[0].setText("15/04/2024");
        editor().sca[0].setText("122");
    }
    void openStored(long n)
    {
        program->ambfte().show();
        browser().elenco.userClickCell(static_cast<int>(n), 2);
        ASSERT_TRUE(editor().visible());
    }
    // Rows file 5 of invoice 12 of customer 1, issued on 14/03/2024, with `righe` from the first.
    void putRowsFile5(
        const std::vector<std::array<std::string, amb::archives::invoiceRowCells>>& righe)
    {
        amb::archives::InvoiceRows rows;
        rows.numcliente = 1;
        rows.numero = "12";
        rows.dataemissione = "14/03/2024";
        rows.dataregistrazione = "15/03/2024";
        std::copy(righe.begin(), righe.end(), rows.righe.begin());
        vb::Err err;
        ASSERT_TRUE(amb::archives::writeInvoiceRows(err, companyFile("f5"), rows))
            << err.description();
    }
    std::vector<std::string> messageTexts() const
    {
        std::vector<std::string> out;
        for (const auto& m : host.messages())
            out.push_back(m.text);
        return out;
    }
};

} // namespace

TEST_F(Saving, ANewInvoiceGoesAfterTheLastOneWithItsNumberAndNoRowsFile)
{
    setCount(Slot::FattureEmesse, 41, 16);
    startProgram();
    openNew();
    editor().Text2[0].setText("17");
    editor().bottone[1].click();
    EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
    auto slot7 = counter(Slot::FattureEmesse);
    EXPECT_EQ(slot7.count, 42);
    EXPECT_EQ(slot7.lastNumber, 17);
    EXPECT_EQ(slot7.changed, 1);
    RecFattura f = readRecord<RecFattura>("ambrelo.fte", 42);
    EXPECT_EQ(vb::trim(f.numero), "17");
    EXPECT_EQ(f.numcli, 1);
    EXPECT_EQ(f.imponibile[0], 100);
    EXPECT_EQ(f.imposta[0], 22);
    EXPECT_EQ(f.rata[0], 122);
    EXPECT_EQ(f.link, 0);
    EXPECT_NE(f.marcatempo, 0);
    EXPECT_EQ(readRecord<RecFattura2>("ambrelo.f2e", 42).marcatore, 999);
    EXPECT_FALSE(exists(companyFile("f0")));
    EXPECT_EQ(program->listamodificata, 1);
    EXPECT_FALSE(editor().visible());
    EXPECT_EQ(doc().numreg, 42);
    EXPECT_EQ(program->modificamov, 0);
    // The ledger-movement window follows with the proposal.
    EXPECT_TRUE(program->ambftec().visible());
    EXPECT_EQ(program->ambftec().caption(), "Estremi movimento contabile");
    EXPECT_EQ(program->ambftec().dare[0].text(), "122");
    EXPECT_EQ(program->ambftec().avere[1].text(), "100");
    EXPECT_EQ(program->ambftec().avere[2].text(), "22");
}

// Another desk stored invoice 17 of the same year while this editor was open on 17: the save
// says so, stores nothing and proposes 18; confirming again stores 18. A number typed below the
// last is stored and the last number stays.
TEST_F(Saving, ANumberAnotherInvoiceOfTheYearHasIsRefusedAndTheNextFreeOneProposed)
{
    setCount(Slot::FattureEmesse, 0, 16);
    startProgram();
    openNew();
    EXPECT_EQ(editor().Text2[0].text(), "17");
    const std::string oggi = editor().text3[1].text();
    RecFattura other;
    other.numero = "17";
    other.dataemissione = oggi.substr(6, 4) + oggi.substr(3, 2) + oggi.substr(0, 2);
    writeRecord("ambrelo.fte", 1, other);
    setCount(Slot::FattureEmesse, 1, 17);
    editor().bottone[1].click();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text,
              "Il numero 17 è già stato usato da un altro documento: si propone il numero 18");
    EXPECT_TRUE(editor().visible());
    EXPECT_EQ(editor().Text2[0].text(), "18");
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 1);
    EXPECT_EQ(doc().numreg, 0);

    editor().bottone[1].click();
    EXPECT_EQ(host.messages().size(), 1u) << host.lastMessage().text;
    EXPECT_EQ(doc().numreg, 2);
    EXPECT_EQ(vb::trim(readRecord<RecFattura>("ambrelo.fte", 2).numero), "18");
    EXPECT_EQ(counter(Slot::FattureEmesse).lastNumber, 18);
}

TEST_F(Saving, ANewDocumentWhoseRowsWereOpenedGetsTheNextSerialAndItsRowsFile)
{
    setCount(Slot::FattureEmesse, 3);
    {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        tot.open(companyFile("ambrelo.tot"));
        auto s = tot.read(Slot::FattureEmesse);
        s.serial = 41;
        ASSERT_TRUE(tot.write(Slot::FattureEmesse, s));
    }
    startProgram();
    openNew(1);
    editor().bottone[2].click(); // the rows: link -1
    doc().righe.setCell(0, ambfte::colonnaNumart, "12");
    doc().righe.setCell(0, ambfte::colonnaDescrizione, "Viti");
    doc().righe.setCell(0, ambfte::colonnaQuantita, "2,5");
    doc().righe.setCell(0, ambfte::colonnaPrezzo, "10");
    editor().show();
    // The rows file is in place before the count is raised: a crash leaves no counted document
    // whose link names no file.
    bool rowsBeforeCount = false;
    ambtest::AtWrite count(program->files().tot.file(), static_cast<long>(Slot::FattureEmesse),
                           ambtest::AtWrite::Before,
                           [&] { rowsBeforeCount = exists(companyFile("f42")); });
    editor().bottone[1].click();
    EXPECT_TRUE(count.called());
    EXPECT_TRUE(rowsBeforeCount);
    RecFattura f = readRecord<RecFattura>("ambrelo.fte", 4);
    EXPECT_EQ(f.link, 42.0f);
    EXPECT_EQ(f.notacredito, 1);
    EXPECT_EQ(counter(Slot::FattureEmesse).serial, 42.0f);
    std::vector<std::string> lines = readText(companyFile("f42"));
    ASSERT_EQ(lines.size(), 5015u);
    EXPECT_EQ(lines[0], " 1 ");
    EXPECT_EQ(lines[1], " 1 "); // credit note
    EXPECT_EQ(lines[8], "-1 ");
    EXPECT_EQ(lines[15], " 12 ");
    EXPECT_EQ(lines[18], "Viti");
    EXPECT_EQ(lines[23], " 2.5 ");
    // No stock moves on a new document.
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 0);
}

TEST_F(Saving, ChecksStopTheSaveBeforeAnythingIsWritten)
{
    setCount(Slot::FattureEmesse, 2);
    startProgram();
    openNew();
    editor().dsca[0].setText(""); // an amount without its due date
    editor().bottone[1].click();
    EXPECT_EQ(host.lastMessage().text, "Una o più date di scadenza non sono valide");
    EXPECT_EQ(host.lastMessage().title, "Attenzione");
    EXPECT_TRUE(editor().visible());
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 2);

    // The split that does not match: No stops, Yes stores.
    openNew();
    editor().sca[0].setText("121.99");
    host.answerNext(MsgResult::No,
                    "Il frazionamento in scadenze non coincide con il totale della fattura. "
                    "Continuare?");
    editor().bottone[1].click();
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 2);
    EXPECT_TRUE(editor().visible());
    host.answerNext(MsgResult::Yes);
    editor().bottone[1].click();
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 3);
}

TEST_F(Saving, AFailedWriteKeepsTheEditorAndNamesTheFile)
{
    setCount(Slot::FattureEmesse, 2);
    startProgram();
    openNew();
    {
        ambtest::FileSizeLimit limit(2 * RecFattura2::length + 10);
        ASSERT_TRUE(limit.active());
        editor().bottone[1].click();
    }
    ASSERT_FALSE(host.messages().empty());
    EXPECT_NE(host.lastMessage().text.find("ambrelo.f2e"), std::string::npos)
        << host.lastMessage().text;
    EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Critical);
    EXPECT_TRUE(editor().visible());
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 2);
    EXPECT_EQ(doc().numreg, 0);
}

// Electronic-invoice settings that are there but cannot be read stop the save, naming the
// file, before anything is written; missing, the invoice is numbered with the others.
TEST_F(Saving, UnreadableElectronicInvoiceSettingsStopTheSaveAndMissingOnesDoNot)
{
    setCount(Slot::FattureEmesse, 2, 16);
    std::filesystem::create_directory(companyFile("ambrelo.fpa"));
    startProgram();
    openNew();
    editor().bottone[1].click();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text, "Impossibile leggere il file " +
                                           companyFile("ambrelo.fpa") +
                                           ": il documento non è stato memorizzato");
    EXPECT_TRUE(editor().visible());
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 2);
    EXPECT_EQ(counter(Slot::FattureEmesse).lastNumber, 16);

    std::filesystem::remove(companyFile("ambrelo.fpa"));
    editor().bottone[1].click();
    EXPECT_EQ(host.messages().size(), 1u) << host.lastMessage().text;
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 3);
    EXPECT_EQ(counter(Slot::FattureEmesse).lastNumber, 17);
}

TEST_F(Saving, AChangedInvoiceRewritesItsRowsAndReplacesItsMovements)
{
    RecFattura a = invoice(1, "12", 27, 5.94);
    a.link = 5;
    a.marcatempo = 45366.5;
    putInvoice(1, a, second());
    putRowsFile5({{"12", "", "A1", "Viti", "pz", "10", "", "1", "3", "10"},
                  {"13", "##4", "B", "Da scontrino", "", "", "", "1", "1", "5"}});
    RecArticolo art;
    art.disponibile = 10;
    writeRecord("ambrelo.art", 12, art);
    writeRecord("ambrelo.art", 13, art);
    // An earlier movement of the invoice, still in force.
    RecMovMag old;
    old.marcatempo = 45366.5;
    old.articolo = 12;
    old.quantita = 1;
    old.prezzo = 10;
    old.tipo = 1; // a sale, as the invoice posts it
    old.progressivi = 1;
    writeRecord("ambrelo.mag", 1, old);
    // A received invoice's load that older data gave the same stamp: not the invoice's.
    old.tipo = static_cast<int16_t>(amb::records::TipoMovimento::Carico);
    old.quantita = 5;
    writeRecord("ambrelo.mag", 2, old);
    setCount(Slot::MovimentiMagazzino, 2);
    startProgram();
    openStored(1);
    EXPECT_EQ(doc().righe.cell(0, ambfte::colonnaDescrizione), "Viti");
    EXPECT_EQ(doc().fattura.link, 5);

    host.answerNext(MsgResult::Yes,
                    "Desideri aggiornare anche gli eventuali movimento di magazzino?");
    host.answerNext(MsgResult::No, "Desideri aggiornare l'eventuale movimento contabile?");
    editor().bottone[1].click();
    EXPECT_EQ(host.messages().size(), 2u) << host.lastMessage().text;
    EXPECT_EQ(host.messages()[0].title, "Modifica fattura");
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 1);
    EXPECT_EQ(readRecord<RecFattura>("ambrelo.fte", 1).marcatempo, 45366.5);
    EXPECT_EQ(readText(companyFile("f5")).size(), 5015u);
    EXPECT_EQ(readText(companyFile("f5"))[18], "Viti");
    // The old movement undone and cancelled, one new movement at 9.00 (10 less 10 %).
    EXPECT_EQ(readRecord<RecMovMag>("ambrelo.mag", 1).annullato, 1);
    EXPECT_EQ(readRecord<RecMovMag>("ambrelo.mag", 2).annullato, 0);
    ASSERT_EQ(counter(Slot::MovimentiMagazzino).count, 3);
    RecMovMag m = readRecord<RecMovMag>("ambrelo.mag", 3);
    EXPECT_EQ(m.quantita, 3);
    EXPECT_EQ(m.prezzo, 9);
    EXPECT_EQ(vb::trim(m.documento), "FT 12");
    EXPECT_EQ(m.data, "20240315");
    EXPECT_EQ(readRecord<RecArticolo>("ambrelo.art", 12).disponibile, 8); // 10 + 1 - 3
    EXPECT_EQ(readRecord<RecArticolo>("ambrelo.art", 13).disponibile, 10);
    EXPECT_TRUE(browser().visible());
}

TEST_F(Saving, TheOlderRowsFileIsReadAndTheNextSaveWritesUnderANewLink)
{
    RecFattura a = invoice(1, "0012", 10, 2.2);
    a.dataemissione = "20240315";
    a.link = 42; // no file f42
    putInvoice(1, a, second());
    amb::archives::InvoiceRows rows;
    rows.righe[0] = {"0", "", "", "Consulenza", "", "", "", "1", "1", "10"};
    rows.spedizione[0] = "DDT 3";
    rows.sped = "7";
    rows.scorporo = "2";
    vb::Err err;
    ASSERT_TRUE(amb::archives::writeInvoiceRows(err, companyFile("ftr12.a24"), rows));
    {
        vb::Err e;
        amb::archives::CountersFile tot(e);
        tot.open(companyFile("ambrelo.tot"));
        auto s = tot.read(Slot::FattureEmesse);
        s.serial = 60;
        ASSERT_TRUE(tot.write(Slot::FattureEmesse, s));
    }
    startProgram();
    openStored(1);
    EXPECT_EQ(doc().fattura.link, -1);
    EXPECT_EQ(doc().righe.cell(0, ambfte::colonnaDescrizione), "Consulenza");
    EXPECT_EQ(doc().testata.trasporto[0], "DDT 3");
    EXPECT_EQ(doc().testata.sped, ambfte::Spedizione::Vettore);
    EXPECT_TRUE(doc().scorporo);
    EXPECT_EQ(program->testatapronta, 1);
    EXPECT_EQ(doc().testata.cliente[0], "ROSSI MARIO");

    host.answerNext(MsgResult::No, "Desideri aggiornare l'eventuale movimento contabile?");
    editor().bottone[1].click();
    EXPECT_EQ(readRecord<RecFattura>("ambrelo.fte", 1).link, 61.0f);
    EXPECT_EQ(readText(companyFile("f61"))[18], "Consulenza");
    EXPECT_TRUE(exists(companyFile("ftr12.a24")));
}

TEST_F(Saving, NoRowsFileUnderEitherNameLeavesTheLinkZeroAndTheRowsEmpty)
{
    RecFattura a = invoice(1, "12", 10, 2.2);
    a.link = 42;
    putInvoice(1, a, second());
    startProgram();
    doc().righe.setCell(3, 3, "left over");
    openStored(1);
    EXPECT_EQ(doc().fattura.link, 0);
    EXPECT_EQ(doc().righe.cell(3, 3), "");
    EXPECT_EQ(doc().testata.cliente[0], "ROSSI MARIO");
}

TEST_F(Saving, DeletionUndoesMovementsRemovesTheRowsFileAndAnnulsTheEntry)
{
    const double stamp = 45366.5;
    RecFattura a = invoice(1, "12", 50, 11);
    a.link = 5;
    a.marcatempo = stamp;
    putInvoice(1, a, second());
    writeBytes(companyFile("f5"), "");
    RecArticolo art;
    art.disponibile = 7;
    art.qtavenduta = 5;
    art.importovendite = 50;
    writeRecord("ambrelo.art", 12, art);
    RecMovMag m;
    m.marcatempo = stamp;
    m.articolo = 12;
    m.quantita = 3;
    m.prezzo = 10;
    m.tipo = 1; // sales, as the invoice posts them
    m.progressivi = 1;
    writeRecord("ambrelo.mag", 1, m);
    m.quantita = 2;
    writeRecord("ambrelo.mag", 2, m);
    m.annullato = 1; // cancelled by an earlier change: never undone again
    writeRecord("ambrelo.mag", 3, m);
    // A received invoice's load that older data gave the same stamp: not the invoice's.
    m.annullato = 0;
    m.tipo = static_cast<int16_t>(amb::records::TipoMovimento::Carico);
    m.quantita = 4;
    writeRecord("ambrelo.mag", 4, m);
    setCount(Slot::MovimentiMagazzino, 4);
    RecConto c;
    c.codice = "05030001";
    c.progdare = 61;
    writeRecord("ambrelo.con", 1, c);
    c.codice = "60010001";
    c.progdare = 0;
    c.progavere = 50;
    writeRecord("ambrelo.con", 2, c);
    setCount(Slot::Conti, 2);
    RecMovimento e;
    e.collegamento = stamp;
    e.setRiga(1, {0, "05030001", 61});
    e.setRiga(2, {1, "60010001", 50});
    writeRecord("ambrelo.gio", 1, e);
    setCount(Slot::MovimentiContabili, 1);
    // The mark a change stopped by a crash left goes with the invoice.
    vb::Err err;
    ASSERT_TRUE(amb::archives::segnaModifica(err, companyFile(""), 1, stamp));
    startProgram();
    openStored(1);

    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    host.answerNext(MsgResult::Yes,
                    "Desideri eliminare anche gli eventuali movimento di magazzino?");
    host.answerNext(MsgResult::Yes, "Desideri eliminare anche l'eventuale movimento contabile?");
    editor().bottone[4].click();
    EXPECT_EQ(host.lastMessage().text, "Il movimento associato alla fattura è stato eliminato. "
                                       "Riordinare l'archivio dei movimenti contabili.");
    EXPECT_EQ(host.lastMessage().title, "Eliminazione fattura");
    EXPECT_EQ(readRecord<RecFattura>("ambrelo.fte", 1).eliminata, 1);
    EXPECT_EQ(counter(Slot::FattureEmesse).deleted, 1);
    RecArticolo after = readRecord<RecArticolo>("ambrelo.art", 12);
    EXPECT_EQ(after.disponibile, 12);
    EXPECT_EQ(after.qtavenduta, 0);
    EXPECT_EQ(after.importovendite, 0);
    EXPECT_EQ(readRecord<RecMovMag>("ambrelo.mag", 4).annullato, 0);
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).deleted, 1);
    EXPECT_FALSE(exists(companyFile("f5")));
    EXPECT_FALSE(exists(amb::archives::segnoModifica(companyFile(""), 1)));
    EXPECT_EQ(readRecord<RecMovimento>("ambrelo.gio", 1).annullato, 1);
    EXPECT_EQ(readRecord<RecConto>("ambrelo.con", 1).progdare, 0);
    EXPECT_EQ(readRecord<RecConto>("ambrelo.con", 2).progavere, 0);
    EXPECT_EQ(counter(Slot::MovimentiContabili).deleted, 1);
    EXPECT_EQ(program->listamodificata, 1);
    EXPECT_TRUE(browser().visible());
}

// A deletion whose journal entry cannot be read, or cannot be annulled, deletes nothing: the
// books would keep the entry of an invoice that no longer exists.
TEST_F(Saving, AnEntryThatCannotBeReadOrAnnulledKeepsTheInvoiceInForce)
{
    enum class Fault { Unreadable, Unwritable };
    for (const Fault fault : {Fault::Unreadable, Fault::Unwritable}) {
        SCOPED_TRACE(fault == Fault::Unreadable ? "unreadable" : "unwritable");
        const double stamp = 45366.5;
        RecFattura a = invoice(1, "12", 50, 11);
        a.marcatempo = stamp;
        a.flagparcella = 1; // a fee note: no movement question
        putInvoice(1, a, second());
        RecConto c;
        c.codice = "05030001";
        c.progdare = 61;
        writeRecord("ambrelo.con", 1, c);
        setCount(Slot::Conti, 1);
        RecMovimento e;
        e.collegamento = stamp;
        e.setRiga(1, {0, "05030001", 61});
        writeRecord("ambrelo.gio", 1, e);
        setCount(Slot::MovimentiContabili, 1);
        setCount(Slot::MovimentiMagazzino, 1);
        startProgram();
        openStored(1);
        vb::RandomFile& gio = program->files().gio.file();
        std::optional<ambtest::LandsThenFails> annulment;
        if (fault == Fault::Unreadable)
            ambtest::failReads(gio);
        else
            annulment.emplace(gio, 1, 0);
        host.clearMessages();
        host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
        host.answerNext(MsgResult::Yes,
                        "Desideri eliminare anche l'eventuale movimento contabile?");
        editor().bottone[4].click();
        if (annulment) {
            EXPECT_TRUE(annulment->happened());
        }
        EXPECT_NE(host.lastMessage().text.find(companyFile("ambrelo.gio")), std::string::npos)
            << host.lastMessage().text;
        EXPECT_NE(host.lastMessage().text.find("il documento non è stato eliminato"),
                  std::string::npos)
            << host.lastMessage().text;
        EXPECT_EQ(readRecord<RecFattura>("ambrelo.fte", 1).eliminata, 0);
        EXPECT_EQ(counter(Slot::FattureEmesse).deleted, 0);
        EXPECT_EQ(readRecord<RecMovimento>("ambrelo.gio", 1).annullato, 0);
        EXPECT_EQ(readRecord<RecConto>("ambrelo.con", 1).progdare, 61);
        EXPECT_EQ(counter(Slot::MovimentiContabili).deleted, 0);
        program.reset();
    }
}

TEST_F(Saving, DeletionAsksOnlyWhatApplies)
{
    RecFattura a = invoice(1, "12", 50, 11); // stamp 0: no movement or journal question
    putInvoice(1, a, second());
    setCount(Slot::MovimentiMagazzino, 3);
    setCount(Slot::MovimentiContabili, 3);
    startProgram();
    openStored(1);
    host.answerNext(MsgResult::No, "Sei proprio sicuro?");
    editor().bottone[4].click();
    EXPECT_EQ(readRecord<RecFattura>("ambrelo.fte", 1).eliminata, 0);
    EXPECT_TRUE(editor().visible());

    host.clearMessages();
    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    editor().bottone[4].click();
    EXPECT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(readRecord<RecFattura>("ambrelo.fte", 1).eliminata, 1);
}

TEST_F(Saving, AJournalWithoutTheInvoicesEntrySaysSo)
{
    RecFattura a = invoice(1, "12", 50, 11);
    a.marcatempo = 45366.5;
    a.flagparcella = 1; // a fee note: no movement question
    putInvoice(1, a, second());
    RecMovimento collection; // a collection entry carrying the stamp is not the invoice's
    collection.tipo = 99;
    collection.collegamento = 45366.5;
    writeRecord("ambrelo.gio", 1, collection);
    setCount(Slot::MovimentiContabili, 1);
    setCount(Slot::MovimentiMagazzino, 1);
    startProgram();
    openStored(1);
    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    host.answerNext(MsgResult::Yes, "Desideri eliminare anche l'eventuale movimento contabile?");
    editor().bottone[4].click();
    EXPECT_EQ(host.lastMessage().text,
              "Non è stato trovato alcun movimento contabile associato alla fattura");
    EXPECT_EQ(host.lastMessage().icon, forms::MsgIcon::Critical);
    EXPECT_EQ(counter(Slot::MovimentiContabili).deleted, 0);
}

namespace {

class Ledger : public Saving
{
public:
    void SetUp() override
    {
        Saving::SetUp();
        amb::records::RecCliente c = readRecord<amb::records::RecCliente>("ambrelo.cli", 1);
        c.contocliente = "05030001";
        c.contoricavi = "60010001";
        c.contoiva = "28030001";
        c.contoesenti = "62010001";
        writeRecord("ambrelo.cli", 1, c);
        putAccounts({"05030001", "60010001", "28030001", "62010001"});
    }
    ambfte::Ambftec& entry() { return program->ambftec(); }
    std::pair<double, double> progressives(long n)
    {
        RecConto a = readRecord<RecConto>("ambrelo.con", n);
        return {a.progdare, a.progavere};
    }
};

} // namespace

// A new invoice is stored only after the stored ones of its register were looked through for a
// later date: an invoice that cannot be read then is said naming its file and nothing is stored;
// readable again, the save goes on.
TEST_F(Saving, AStoredInvoiceThatCannotBeReadForTheDateCheckIsSaidAndNothingStored)
{
    putInvoice(1, invoice(1, "1", 10, 2.2), second());
    startProgram();
    openNew();
    editor().Text2[0].setText("2");
    vb::RandomFile& fte = program->files().fte.file();
    const std::string before = readBytes(companyFile("ambrelo.fte"));
    const std::string counters = readBytes(companyFile("ambrelo.tot"));
    ambtest::failReads(fte);
    host.clearMessages();
    editor().bottone[1].click();
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.fte")));
    EXPECT_TRUE(editor().visible());
    EXPECT_EQ(readBytes(companyFile("ambrelo.fte")), before);
    EXPECT_EQ(readBytes(companyFile("ambrelo.tot")), counters);

    ASSERT_TRUE(fte.open(fte.path())); // reads again
    host.clearMessages();
    editor().bottone[1].click();
    EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
    EXPECT_EQ(counter(Slot::FattureEmesse).count, 2);
    EXPECT_EQ(vb::trim(readRecord<RecFattura>("ambrelo.fte", 2).numero), "2");
}

// The entry window proposes the entry of the invoice it reads when shown: an invoice that cannot
// be read then is said naming its file, no entry is proposed or posted and the browser comes
// back; readable again, the window opens on the invoice.
TEST_F(Ledger, AnInvoiceThatCannotBeReadWhenTheEntryOpensIsSaidAndNoEntryProposed)
{
    startProgram();
    openNew();
    editor().bottone[1].click();
    ASSERT_TRUE(entry().visible());
    entry().hide();
    vb::RandomFile& fte = program->files().fte.file();
    const std::string journal = readBytes(companyFile("ambrelo.gio"));
    ambtest::failReads(fte);
    host.clearMessages();
    entry().show();
    // Said by the entry window, then by the browser's list as it comes back over the same file.
    ASSERT_FALSE(host.messages().empty());
    for (const auto& m : host.messages())
        EXPECT_NE(m.text.find(companyFile("ambrelo.fte")), std::string::npos) << m.text;
    EXPECT_FALSE(entry().visible());
    EXPECT_TRUE(browser().visible());
    EXPECT_EQ(readBytes(companyFile("ambrelo.gio")), journal);

    ASSERT_TRUE(fte.open(fte.path())); // reads again
    host.clearMessages();
    browser().hide();
    entry().show();
    EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
    EXPECT_TRUE(entry().visible());
    EXPECT_EQ(entry().ds[0].text(), "CONTO 1");
}

TEST_F(Ledger, ANewInvoicesEntryIsStoredWithItsStampAndAChangeReplacesIt)
{
    startProgram();
    openNew();
    editor().bottone[1].click();
    ASSERT_TRUE(entry().visible());
    EXPECT_EQ(entry().ds[0].text(), "CONTO 1");
    entry().bottone[1].click();
    ASSERT_EQ(counter(Slot::MovimentiContabili).count, 1);
    const RecFattura f = readRecord<RecFattura>("ambrelo.fte", 1);
    RecMovimento m = readRecord<RecMovimento>("ambrelo.gio", 1);
    EXPECT_EQ(m.tipo, 0);
    EXPECT_EQ(m.collegamento, f.marcatempo);
    EXPECT_EQ(m.tipofattura, "1");
    EXPECT_EQ(m.riga(1).conto, "05030001");
    EXPECT_EQ(m.riga(1).importo, 122);
    EXPECT_EQ(m.riga(4).conto, "        ");
    EXPECT_EQ(progressives(1), std::make_pair(122.0, 0.0));
    EXPECT_EQ(progressives(2), std::make_pair(0.0, 100.0));
    EXPECT_FALSE(entry().visible());
    EXPECT_TRUE(browser().visible());

    // Changed to 200 + 44: the earlier entry is replaced, its amounts taken off first.
    openStored(1);
    editor().impon[0].setText("200");
    host.answerNext(MsgResult::Yes, "Desideri aggiornare l'eventuale movimento contabile?");
    host.answerNext(MsgResult::No); // a new proposal rather than the recorded rows
    editor().bottone[1].click();
    ASSERT_TRUE(entry().visible());
    EXPECT_EQ(entry().caption(), "Modifica movimento contabile");
    EXPECT_EQ(entry().dare[0].text(), "244");
    entry().bottone[1].click();
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 1);
    EXPECT_EQ(readRecord<RecMovimento>("ambrelo.gio", 1).riga(1).importo, 244);
    EXPECT_EQ(progressives(1), std::make_pair(244.0, 0.0));
    EXPECT_EQ(progressives(2), std::make_pair(0.0, 200.0));
    EXPECT_EQ(progressives(3), std::make_pair(0.0, 44.0));
}

// An invoice stored without its journal entry (its entry window left, or its entry undone by a
// restore) is posted the way the person is told to (invoices::daContabilizzare): opened from the
// list of "Gestione fatture emesse", "Memorizza", Yes to the entry's question, No to the one on
// an earlier entry, then "Registra". No other question comes, and the entry carries the invoice's
// stamp.
TEST_F(Ledger, AnInvoiceWithoutItsEntryIsPostedTheWayThePersonIsTold)
{
    RecFattura a = invoice(1, "12", 100, 22);
    a.marcatempo = 45366.5;
    putInvoice(1, a, second());
    startProgram();
    EXPECT_EQ(browser().caption(), "Gestione fatture emesse");
    openStored(1);
    EXPECT_EQ(editor().bottone[1].caption(), "Memorizza");
    host.clearMessages();
    host.answerNext(MsgResult::Yes, "Desideri aggiornare l'eventuale movimento contabile?");
    host.answerNext(MsgResult::No,
                    "Se desideri modificare il movimento contabile registrato in precedenza clic "
                    "su 'SI', se invece desideri far generare un nuovo movimento sulla base delle "
                    "nuove caratteristiche della fattura, clic su 'NO'");
    editor().bottone[1].click();
    ASSERT_TRUE(entry().visible());
    EXPECT_EQ(entry().bottone[1].caption(), "Registra");
    entry().bottone[1].click();
    EXPECT_EQ(host.messages().size(), 2u);
    EXPECT_FALSE(entry().visible());
    ASSERT_EQ(counter(Slot::MovimentiContabili).count, 1);
    const RecMovimento m = readRecord<RecMovimento>("ambrelo.gio", 1);
    EXPECT_EQ(m.collegamento, 45366.5);
    EXPECT_EQ(m.tipofattura, "1");
    EXPECT_EQ(m.riga(1).conto, "05030001");
    EXPECT_EQ(m.riga(1).importo, 122);
    EXPECT_EQ(progressives(2), std::make_pair(0.0, 100.0));
}

TEST_F(Ledger, AnIntegratedSelfInvoiceShowingItsMarkPostsOnlyTheVat)
{
    struct Case
    {
        const char* kinds; // purchase kind digit of each VAT line
        const char* dare0;
        const char* avere1;
    };
    // Marked (kind 1 on its only VAT line): the customer carries the VAT alone against the
    // VAT account. Unmarked (kind 0): the whole invoice, the revenue first.
    for (const Case& c : {Case{"1", "22", "22"}, Case{"0", "122", "100"}}) {
        writeTables([&](amb::archives::CodeTables& t) { t.setCell(4, 0, 0, c.kinds); });
        RecFattura2 b = second();
        b.marcaacquisto = 1;
        putInvoice(1, invoice(1, "12", 100, 22), b);
        program.reset();
        startProgram();
        openStored(1);
        host.answerNext(MsgResult::Yes, "Desideri aggiornare l'eventuale movimento contabile?");
        host.answerNext(MsgResult::No);
        editor().bottone[1].click();
        ASSERT_TRUE(entry().visible()) << c.kinds;
        EXPECT_EQ(entry().dare[0].text(), c.dare0) << c.kinds;
        EXPECT_EQ(entry().avere[1].text(), c.avere1) << c.kinds;
    }
}

TEST_F(Ledger, TheRecordedEntryComesBackAndAnUnbalancedOneAsks)
{
    RecFattura a = invoice(1, "12", 100, 22);
    a.marcatempo = 45366.5;
    putInvoice(1, a, second());
    RecMovimento m;
    m.data = "20240315";
    m.descrizione = "Fattura 12";
    m.collegamento = 45366.5;
    m.setRiga(1, {0, "05030001", 122});
    m.setRiga(2, {1, "60010001", 100});
    m.setRiga(3, {1, "28030001", 12});
    m.setRiga(4, {1, "62010001", 10});
    writeRecord("ambrelo.gio", 1, m);
    setCount(Slot::MovimentiContabili, 1);
    startProgram();
    openStored(1);
    host.answerNext(MsgResult::Yes, "Desideri aggiornare l'eventuale movimento contabile?");
    host.answerNext(MsgResult::Yes); // the recorded rows
    editor().bottone[1].click();
    ASSERT_TRUE(entry().visible());
    EXPECT_EQ(entry().Text1[0].text(), "Fattura 12");
    EXPECT_EQ(entry().text2.text(), "15/03/2024");
    EXPECT_EQ(entry().avere[3].text(), "10");
    EXPECT_EQ(entry().cn1[4].text(), "");

    entry().avere[3].setText("5"); // 122 against 117
    host.clearMessages();
    host.answerNext(MsgResult::No, "La partita non è in pareggio. Memorizzarla ugualmente?");
    entry().bottone[1].click();
    EXPECT_TRUE(entry().visible());
    EXPECT_EQ(readRecord<RecMovimento>("ambrelo.gio", 1).riga(4).importo, 10);
    host.answerNext(MsgResult::Yes, "La partita non è in pareggio. Memorizzarla ugualmente?");
    entry().bottone[1].click();
    EXPECT_FALSE(entry().visible());
    EXPECT_EQ(readRecord<RecMovimento>("ambrelo.gio", 1).riga(4).importo, 5);
    EXPECT_EQ(counter(Slot::MovimentiContabili).count, 1);
    EXPECT_EQ(progressives(4), std::make_pair(0.0, -5.0)); // 10 taken off, 5 added
}

TEST_F(Saving, AFeeNotesRowsComeBackFromItsFileAndGoBackOnSave)
{
    RecFattura a = invoice(1, "7", 1000, 220);
    a.flagparcella = 1;
    a.link = 7;
    a.marcatempo = 45366.5;
    putInvoice(1, a, second());
    amb::archives::FeeRows rows;
    rows.numcliente = 1;
    rows.pratica = {"Causa Rossi", "contro Bianchi", "", ""};
    rows.ivaspe = 1;
    rows.ivaono = 2;
    rows.numero = "7";
    rows.dataemissione = "01/02/2024";
    rows.dataregistrazione = "05/02/2024";
    rows.righe[0] = {"01/02/2024", "Udienza", "12,5", "", "200"};
    vb::Err err;
    ASSERT_TRUE(amb::archives::writeFeeRows(err, companyFile("p7"), rows));
    startProgram();
    openStored(1);
    EXPECT_EQ(doc().fattura.link, 7);
    EXPECT_EQ(doc().testata.pratica[1], "contro Bianchi");
    EXPECT_EQ(doc().testata.ivaspe, 1);
    EXPECT_EQ(doc().testata.ivaono, 2);
    EXPECT_EQ(doc().righeNota.cell(0, ambfte::colonnaSpese), "12.5");
    EXPECT_EQ(doc().righeNota.cell(0, ambfte::colonnaAnticipazioni), "0");
    EXPECT_EQ(editor().text3[2].text(), "05/02/2024");

    // A fee note: no stock question; its entry is proposed from the fee rows (codes 2 and 3
    // carry no rate: 12.5 + 200 with neither VAT nor withholding).
    setCount(Slot::MovimentiMagazzino, 2);
    host.answerNext(MsgResult::Yes, "Desideri aggiornare l'eventuale movimento contabile?");
    host.answerNext(MsgResult::No, "Se desideri modificare il movimento contabile registrato in "
                                   "precedenza clic su 'SI', se invece desideri far generare un "
                                   "nuovo movimento sulla base delle nuove caratteristiche della "
                                   "fattura, clic su 'NO'");
    editor().bottone[1].click();
    ASSERT_TRUE(program->ambftec().visible());
    EXPECT_EQ(program->ambftec().dare[0].text(), "212.5");
    EXPECT_EQ(program->ambftec().avere[1].text(), "212.5");
    EXPECT_EQ(program->ambftec().dare[2].text() + program->ambftec().avere[2].text(), "");
    std::vector<std::string> lines = readText(companyFile("p7"));
    ASSERT_EQ(lines.size(), 1012u);
    EXPECT_EQ(lines[3], "contro Bianchi");
    EXPECT_EQ(lines[14], "12.5");
    EXPECT_EQ(lines[11], "05/02/2024");
}

TEST_F(Saving, RowsConfirmedInTheRowsWindowAreSavedWithTheirTotalsAndRowsFile)
{
    RecFattura a = invoice(1, "12", 0, 0);
    a.link = 5;
    a.marcatempo = 45366.5;
    // The new amounts are redistributed over the instalments: the first has its date.
    a.scadenza[0] = "14042024";
    putInvoice(1, a, second());
    putRowsFile5({{"12", "", "A1", "Viti", "pz", "10", "", "1", "3", "10"}});
    RecArticolo art;
    art.codice = "A1";
    art.disponibile = 10;
    writeRecord("ambrelo.art", 12, art);
    setCount(Slot::Articoli, 12);
    setCount(Slot::MovimentiMagazzino, 0);
    startProgram();
    openStored(1);
    editor().bottone[2].click();
    ASSERT_TRUE(program->ambftex().visible());
    program->ambftex().comando[1].click(); // Conferma
    ASSERT_TRUE(editor().visible());
    EXPECT_EQ(editor().impon[0].text(), "27");

    // No movement is in the archive yet: no stock question, only the ledger one.
    host.answerNext(MsgResult::No, "Desideri aggiornare l'eventuale movimento contabile?");
    editor().bottone[1].click();
    RecFattura f = readRecord<RecFattura>("ambrelo.fte", 1);
    EXPECT_DOUBLE_EQ(f.imponibile[0], 27);
    EXPECT_DOUBLE_EQ(f.imposta[0], 5.94);
    EXPECT_EQ(f.link, 5.0f);
    std::vector<std::string> lines = readText(companyFile("f5"));
    ASSERT_EQ(lines.size(), 5015u);
    EXPECT_EQ(lines[15], " 12 ");
    EXPECT_EQ(lines[18], "Viti");
    EXPECT_EQ(lines[23], " 3 ");
    EXPECT_EQ(lines[24], " 10 ");
}

namespace {

// A stored fee note of fees 1000 at code 1 (VAT 22, withholding 20, integrative contribution
// 4, VAT on the contribution), with the withholding and contribution accounts in the chart.
class FeeLedger : public Ledger
{
public:
    void SetUp() override
    {
        Ledger::SetUp();
        writeTables([](amb::archives::CodeTables& t) {
            amb::archives::VatCodeIssued c = t.vatCodeIssued(1);
            c.ra = "20";
            c.ci = "4";
            t.setVatCodeIssued(1, c);
            t.setVatSwitches(true, false);
            t.setDefaultAccount(amb::archives::DefaultAccount::RitenutaVendite, "05080001");
            t.setDefaultAccount(amb::archives::DefaultAccount::ContributoIntegrativo,
                                "29010001");
            t.setPostingDescription(amb::archives::PostingDescription::FatturaEmessa,
                                    "Parcella $D del $G - $N");
        });
        const char* codes[] = {"05080001", "29010001"};
        for (long n = 5; n <= 6; ++n) {
            RecConto a;
            a.codice = codes[n - 5];
            a.descrizione = "CONTO " + std::to_string(n);
            writeRecord("ambrelo.con", n, a);
        }
        setCount(Slot::Conti, 6);
        RecFattura a = invoice(1, "12", 1000, 228.8);
        a.flagparcella = 1;
        a.link = 7;
        a.marcatempo = 45366.5;
        putInvoice(1, a, second());
        amb::archives::FeeRows rows;
        rows.numcliente = 1;
        rows.numero = "12";
        rows.dataemissione = "05/03/2014";
        rows.dataregistrazione = "06/03/2014";
        rows.righe[0] = {"05/03/2014", "Consulenza", "", "", "1000"};
        vb::Err err;
        ASSERT_TRUE(amb::archives::writeFeeRows(err, companyFile("p7"), rows));
    }
    void save(MsgResult reload)
    {
        host.answerNext(MsgResult::Yes, "Desideri aggiornare l'eventuale movimento contabile?");
        host.answerNext(reload);
        editor().bottone[1].click();
    }
};

} // namespace

TEST_F(FeeLedger, AFeeNotesEntryIsProposedFromItsRowsAndRecorded)
{
    startProgram();
    openStored(1);
    save(MsgResult::No);
    ASSERT_TRUE(entry().visible());
    EXPECT_EQ(entry().Text1[0].text(), "Parcella 12 del 05/03/2014 - ROSSI MARIO");
    EXPECT_EQ(entry().text2.text(), "06/03/2014");
    const char* const conti[] = {"05030001", "05080001", "60010001", "28030001", "29010001"};
    const char* const dare[] = {"1068.8", "200", "", "", ""};
    const char* const avere[] = {"", "", "1000", "228.8", "40"};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(entry().cn1[k].text() + entry().cn2[k].text() + entry().cn3[k].text(), conti[k]);
        EXPECT_EQ(entry().dare[k].text(), dare[k]) << k;
        EXPECT_EQ(entry().avere[k].text(), avere[k]) << k;
    }
    EXPECT_EQ(entry().cn1[5].text(), "");
    entry().bottone[1].click();
    ASSERT_EQ(counter(Slot::MovimentiContabili).count, 1);
    const RecMovimento m = readRecord<RecMovimento>("ambrelo.gio", 1);
    EXPECT_EQ(m.collegamento, 45366.5);
    EXPECT_DOUBLE_EQ(m.riga(1).importo, 1068.8);
    EXPECT_EQ(progressives(5), std::make_pair(200.0, 0.0));
    EXPECT_EQ(progressives(6), std::make_pair(0.0, 40.0));
}

TEST_F(FeeLedger, TheReloadSkipsAnnulledEntriesAndTellsWhenNoneIsLeft)
{
    RecMovimento annullato;
    annullato.data = "20140306";
    annullato.descrizione = "Movimento annullato";
    annullato.collegamento = 45366.5;
    annullato.annullato = 1;
    annullato.setRiga(1, {0, "05030001", 999});
    writeRecord("ambrelo.gio", 1, annullato);
    setCount(Slot::MovimentiContabili, 1);
    startProgram();
    openStored(1);
    save(MsgResult::Yes);
    EXPECT_EQ(host.lastMessage().text,
              "Non è stato possibile recuperare il movimento contabile registrato in precedenza: "
              "verrà generato un nuovo movimento contabile");
    ASSERT_TRUE(entry().visible());
    EXPECT_EQ(entry().dare[0].text(), "1068.8"); // the new proposal

    RecMovimento valido = annullato;
    valido.annullato = 0;
    valido.descrizione = "Parcella 12 registrata";
    valido.setRiga(1, {0, "05030001", 1068.8});
    writeRecord("ambrelo.gio", 2, valido);
    setCount(Slot::MovimentiContabili, 2);
    entry().bottone[0].click(); // back, without storing
    openStored(1);
    save(MsgResult::Yes);
    ASSERT_TRUE(entry().visible());
    EXPECT_EQ(entry().Text1[0].text(), "Parcella 12 registrata");
    EXPECT_EQ(entry().dare[0].text(), "1068.8");
    EXPECT_EQ(entry().cn1[1].text(), "");
}

namespace {

// Invoice 12 with its issues, for the crash tests of its change and deletion.
class KilledSave : public Saving
{
protected:
    static constexpr double stamp = 45366.5;
    // Invoice 1 "12" of `imponibile` under the stamp with rows file 5 (empty), articles 12 and 13,
    // and an issue of article 12 at `prezzo` in force for each quantity of `issues`.
    void putInvoiceWithIssues(double imponibile, double imposta, const std::vector<double>& issues,
                              double prezzo)
    {
        RecFattura a = invoice(1, "12", imponibile, imposta);
        a.link = 5;
        a.marcatempo = stamp;
        putInvoice(1, a, second());
        writeBytes(companyFile("f5"), "");
        RecArticolo art;
        art.disponibile = 7;
        writeRecord("ambrelo.art", 12, art);
        writeRecord("ambrelo.art", 13, art);
        setCount(Slot::Articoli, 13);
        RecMovMag m;
        m.marcatempo = stamp;
        m.articolo = 12;
        m.prezzo = prezzo;
        m.tipo = 1;
        m.progressivi = 1;
        long n = 0;
        for (const double q : issues) {
            m.quantita = q;
            writeRecord("ambrelo.mag", ++n, m);
        }
        setCount(Slot::MovimentiMagazzino, n);
    }
    // The quantity issued in force under the stamp.
    double issued()
    {
        double q = 0;
        for (long n = 1; n <= counter(Slot::MovimentiMagazzino).count; ++n) {
            const RecMovMag m = readRecord<RecMovMag>("ambrelo.mag", n);
            if (m.marcatempo == stamp && m.annullato == 0)
                q += m.quantita;
        }
        return q;
    }
    // Whether the check of the invoices' parts names invoice 1.
    bool named()
    {
        const amb::archives::InvoicePartsCheck check =
            amb::archives::fattureSenzaParti(install(), 0);
        EXPECT_EQ(check.unreadable, "");
        return std::any_of(check.found.begin(), check.found.end(),
                           [](const auto& f) { return f.record == 1; });
    }
    // Another program's issue of article 13: the next posting of the movements.
    void nextPosting() { ambtest::postAnIssue(companyFile(""), stamp + 1, 13); }
};

// Invoice 12, with two issues in force and a journal entry, deleted with both, killed at each of
// the deletion's changes of the files, then the next posting of the movements: the invoice is in
// force with its issues, or deleted with them cancelled and its entry annulled; an invoice in
// force whose entry the deletion annulled first is named by the check of the invoices' parts,
// and its deletion done again finishes it.
TEST_F(KilledSave, ReviewADeletionKilledAtAnyChangeLeavesNoDeletedInvoiceWithItsMovementsOrEntry)
{
    putInvoiceWithIssues(50, 11, {3, 2}, 10);
    RecConto c;
    c.codice = "05030001";
    c.progdare = 61;
    writeRecord("ambrelo.con", 1, c);
    setCount(Slot::Conti, 1);
    RecMovimento e;
    e.collegamento = stamp;
    e.tipofattura = "1";
    e.setRiga(1, {0, "05030001", 61});
    writeRecord("ambrelo.gio", 1, e);
    setCount(Slot::MovimentiContabili, 1);
    const auto deletion = [&] {
        startProgram();
        openStored(1);
        host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
        host.answerNext(MsgResult::Yes,
                        "Desideri eliminare anche gli eventuali movimento di magazzino?");
        host.answerNext(MsgResult::Yes,
                        "Desideri eliminare anche l'eventuale movimento contabile?");
    };
    const auto work = [&] {
        editor().bottone[4].click();
        return browser().visible();
    };
    const ambtest::FolderSnapshot before(root());
    bool annulledFirst = false;
    const int changes = ambtest::killedAtEachChange(before, deletion, work, [&] {
        const bool deleted = readRecord<RecFattura>("ambrelo.fte", 1).eliminata == 1;
        nextPosting();
        const bool annulled = readRecord<RecMovimento>("ambrelo.gio", 1).annullato == 1;
        EXPECT_EQ(issued(), deleted ? 0 : 5);
        EXPECT_TRUE(annulled || !deleted) << "a deleted invoice's entry in force";
        EXPECT_EQ(named(), !deleted && annulled);
        if (!deleted && annulled) {
            annulledFirst = true;
            deletion();
            EXPECT_TRUE(work());
            program.reset();
            EXPECT_EQ(readRecord<RecFattura>("ambrelo.fte", 1).eliminata, 1);
            EXPECT_EQ(issued(), 0);
            EXPECT_FALSE(named());
        }
    });
    // The entry, the marker, the mark, the slots, two issues and their article, the rows file.
    EXPECT_GE(changes, 8);
    EXPECT_TRUE(annulledFirst);
}

// Invoice 12 (27 taxable, one row of 3 of article 12, their issue in force) changed in the editor
// into 36 and 4, its movements asked for, killed at each of the change's changes of the files,
// then the next posting of the movements: the invoice keeps its old amounts with its old row and
// issue, or has the new ones with the new row and issue; any other state is named by the check
// of the invoices' parts, and the change made again puts it right.
TEST_F(KilledSave, ReviewAChangedInvoiceKilledAtAnyChangeKeepsItsAmountsWithItsRows)
{
    putInvoiceWithIssues(27, 5.94, {3}, 9);
    putRowsFile5({{"12", "", "A1", "Viti", "pz", "10", "", "1", "3", "10"}});
    const auto change = [&] {
        startProgram();
        openStored(1);
        doc().righe.setCell(0, ambfte::colonnaQuantita, "4");
        editor().impon[0].setText("36");
        editor().dsca[0].setText("15/04/2024");
        editor().sca[0].setText("43,92");
        host.answerNext(MsgResult::Yes,
                        "Desideri aggiornare anche gli eventuali movimento di magazzino?");
        host.answerNext(MsgResult::No, "Desideri aggiornare l'eventuale movimento contabile?");
    };
    const auto work = [&] {
        editor().bottone[1].click();
        return browser().visible();
    };
    // The taxable amount, the row's quantity and the quantity issued in force.
    struct State
    {
        double imponibile;
        std::string quantita;
        double issued;
        bool operator==(const State&) const = default;
    };
    const auto state = [&] {
        State s{readRecord<RecFattura>("ambrelo.fte", 1).imponibile[0], "", issued()};
        vb::Err e;
        const auto r = amb::archives::readInvoiceRows(e, companyFile("f5"));
        EXPECT_TRUE(r) << e.description();
        if (r)
            s.quantita = vb::trim(r->righe[0][ambfte::colonnaQuantita]);
        else
            e.dismiss("said by the expectation");
        return s;
    };
    const State was{27, "3", 3};
    const State changed{36, "4", 4};
    const ambtest::FolderSnapshot before(root());
    bool stoppedMidway = false;
    const int changes = ambtest::killedAtEachChange(before, change, work, [&] {
        nextPosting();
        const State now = state();
        const bool whole = now == was || now == changed;
        stoppedMidway = stoppedMidway || !whole;
        const bool said = named();
        EXPECT_TRUE(whole || said) << now.imponibile << " " << now.quantita << " " << now.issued;
        if (said) {
            // The change made again puts it right.
            change();
            EXPECT_TRUE(work());
            program.reset();
            EXPECT_TRUE(state() == changed);
            EXPECT_FALSE(named());
        }
    });
    // The mark, two records, the slot, the rows file's copy and name, the issue, its article, the
    // old issue, the mark again.
    EXPECT_GE(changes, 8);
    EXPECT_TRUE(stoppedMidway);
}

} // namespace
