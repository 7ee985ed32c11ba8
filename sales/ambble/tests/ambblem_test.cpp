// The header dialog and the modification form of a stored DDT: the header as the body holds
// it, the status choice, the save with and without the movements posted again, the deletion.

#include "sales/ambble/tests/ambble_fixture.h"

#include "common/archives/counters_file.h"
#include "common/archives/warehouse_movements.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/installation_copy.h"
#include "platform/testing/kill_points.h"
#include "platform/testing/partial_write.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/record_save.h"
#include "sales/ambble/ddt_save.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

using amb::records::RecDdt;
using forms::MsgResult;

namespace {

constexpr double link45 = 45367.4375;
constexpr const char* domandaMovimenti =
    "Desideri aggiornare anche il registro dei movimenti di magazzino?";
constexpr const char* domandaStampa = "Stampare il documento di trasporto?";

} // namespace

// Line 10 "02": "Porto franco" and "Vettore"; "1": "Porto assegnato" and the first transport;
// a reason of -1 or 40 shows the first entry.
TEST_F(DdtProgram, TheHeaderShowsTheStoredListPositions)
{
    struct Case
    {
        const char* line10;
        const char* causale;
        const char* porto;
        const char* trasporto;
        int reason;
    };
    const Case cases[] = {
        {"02", " 1 ", "Porto franco", "Vettore", 1},
        {"1", " 1 ", "Porto assegnato", "Mittente", 1},
        {"00", "-1 ", "Porto franco", "Mittente", 0},
        {"00", " 40 ", "Porto franco", "Mittente", 0},
    };
    putCustomer(1, "ROSSI SRL");
    putDdt(1, 45, "20240316", 1, 3);
    startProgram();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line10 + std::string("/") + c.causale);
        putBody("b3", heading(c.line10, c.causale), 0, 0, 0);
        clickRecord(1);
        EXPECT_EQ(testata().Combo4[0].text(), c.porto);
        EXPECT_EQ(testata().Combo4[1].text(), c.trasporto);
        EXPECT_EQ(testata().Combo1.listIndex(), c.reason);
        EXPECT_EQ(testata().Text3[ambble::casellaNumeroDdt].text(), "45");
        EXPECT_EQ(testata().Text2[10].text(), "Via Po 1");
        testata().b_fine.click();
    }
}

// A stored customer the name index does not hold is shown from its own record, not the one
// shown before; a body without its closing lines shows the customer's own lines.
TEST_F(DdtProgram, AStoredCustomerMissingFromTheIndexIsShownFromItsRecord)
{
    putCustomer(1, "ROSSI SRL");
    putCustomer(2, "BIANCHI SPA", [](amb::records::RecCliente& c) { c.indirizzosec = "Via Roma"; });
    putNameIndex("ambrelo.src", 2, "ZZZ", 1); // position 2 no longer names record 2
    putDdt(1, 45, "20240316", 1, 3);
    putBody("b3", heading(), 0, 0, 0);
    std::vector<std::string> h = heading();
    h[0] = " 2 ";
    putDdt(2, 46, "20240316", 2, 4);
    putBody("b4", h, 0, 0, 0, false);
    startProgram();
    clickRecord(1);
    testata().b_fine.click();
    clickRecord(2);
    EXPECT_EQ(testata().numerocliente(), 2);
    EXPECT_EQ(testata().Text2[0].text(), "BIANCHI SPA");
    EXPECT_EQ(testata().Text2[10].text(), "Via Roma");
    testata().b_ins.click();
    EXPECT_EQ(program->clienteddt, 2);
    EXPECT_TRUE(righe().visible());
}

TEST(DdtStatusChoice, EachChoiceWritesItsThreeFields)
{
    struct Case
    {
        int indice;
        int16_t fatturare, fatturato, eliminato;
    };
    const Case cases[] = {{0, 99, 0, 0}, {1, 0, 0, 0}, {2, 1, 0, 0}, {3, 1, 1, 0}, {7, 99, 0, 0}};
    for (const Case& c : cases) {
        const ambble::StatoScelto s = ambble::statoscelto(c.indice);
        EXPECT_EQ(s.fatturare, c.fatturare) << c.indice;
        EXPECT_EQ(s.fatturato, c.fatturato) << c.indice;
        EXPECT_EQ(s.eliminato, c.eliminato) << c.indice;
        RecDdt d;
        d.fatturare = s.fatturare;
        d.fatturato = s.fatturato;
        EXPECT_EQ(ambble::statomostrato(d), c.indice == 7 ? 0 : c.indice);
    }
    RecDdt deleted;
    deleted.fatturare = 1;
    deleted.eliminato = 1;
    EXPECT_EQ(ambble::statomostrato(deleted), 0);
}

// Two saves posting the movements again leave the stock as one issue of the latest rows; a
// DDT not to be invoiced posts at price 0 outside the sales, so a later save or deletion
// lowers no sales it never raised.
TEST_F(DdtProgram, SavesPostingTheMovementsAgainReplaceThemByTheirKind)
{
    putIssuedDdt(link45);
    startProgram();

    struct Save
    {
        int stato;
        double stock, venduta, vendite;
        int16_t progressivi;
        double prezzo;
    };
    const Save saves[] = {{2, 7, 3, 30, 1, 10}, {2, 7, 3, 30, 1, 10}, {1, 7, 0, 0, 0, 0}};
    // The register starts stating the DDT not to be invoiced, so that the reload shows.
    RecDdt d = ddt(1);
    d.fatturare = 0;
    writeRecord("ambrelo.bol", 1, d);
    long last = 1;
    for (const Save& s : saves) {
        SCOPED_TRACE(s.stato);
        clickRecord(1);
        testata().b_ins.click();
        ASSERT_TRUE(righe().visible());
        EXPECT_EQ(righe().righe.righe[1].quantita, 3);
        righe().Combo2.setListIndex(s.stato);
        host.answerNext(MsgResult::Yes, domandaMovimenti);
        host.answerNext(MsgResult::No, domandaStampa);
        righe().comando[ambble::comandoSalva].click();
        EXPECT_FALSE(righe().visible());
        EXPECT_EQ(article(1).disponibile, s.stock);
        EXPECT_EQ(article(1).qtavenduta, s.venduta);
        EXPECT_EQ(article(1).importovendite, s.vendite);
        EXPECT_EQ(movement(last).annullato, 1);
        // Between the movement replaced and its replacement, the markers of earlier changes
        // the count took in: cancelled records of no quantity.
        const long now = counter(Slot::MovimentiMagazzino).count;
        ASSERT_GT(now, last);
        for (long n = last + 1; n < now; ++n) {
            EXPECT_EQ(movement(n).annullato, 1);
            EXPECT_EQ(movement(n).quantita, 0);
        }
        last = now;
        const amb::records::RecMovMag m = movement(last);
        EXPECT_EQ(m.annullato, 0);
        EXPECT_EQ(m.marcatempo, link45);
        EXPECT_EQ(m.progressivi, s.progressivi);
        EXPECT_EQ(m.prezzo, s.prezzo);
        EXPECT_EQ(vb::trim(m.descrizione), "Vendita al banco");
        // The register, activated again, reloaded the changed DDT.
        EXPECT_EQ(registro().elenco.textMatrix(1, ambble::colonnaStatus),
                  s.stato == 2 ? "Da fatturare" : "Da non fatturare");
    }
    EXPECT_EQ(ddt(1).fatturare, 0);

    // The deletion gives the stock back and leaves the sales as they are.
    clickRecord(1);
    testata().b_ins.click();
    host.answerNext(MsgResult::Yes, "Confermi l'eliminazione del DDT?");
    righe().comando[ambble::comandoElimina].click();
    EXPECT_EQ(article(1).disponibile, 10);
    EXPECT_EQ(article(1).qtavenduta, 0);
    EXPECT_EQ(article(1).importovendite, 0);
    EXPECT_EQ(ddt(1).eliminato, 1);
    EXPECT_FALSE(vb::fileExists(companyFile("b3")));
}

// A received invoice's load that older data gave the DDT's stamp is not the DDT's: a save posting
// the movements again leaves it in force and takes the description of the DDT's own issue.
TEST_F(DdtProgram, ASavePostingAgainLeavesALoadSharingTheStampAlone)
{
    putCustomer(1, "ROSSI SRL");
    putArticle(1, "VITE", 7, 3, 30);
    putArticle(2, "DADO", 10);
    putDdt(1, 45, "20240316", 1, 3, link45);
    putBody("b3", heading(), 1, 3, 10);
    putMovement(1, link45, 2, 4, 5);
    amb::records::RecMovMag carico = movement(1);
    carico.tipo = static_cast<int16_t>(amb::records::TipoMovimento::Carico);
    carico.descrizione = "Carico da fornitore";
    writeRecord("ambrelo.mag", 1, carico);
    putMovement(2, link45, 1, 3, 10);
    startProgram();
    clickRecord(1);
    testata().b_ins.click();
    ASSERT_TRUE(righe().visible());
    host.answerNext(MsgResult::Yes, domandaMovimenti);
    host.answerNext(MsgResult::No, domandaStampa);
    righe().comando[ambble::comandoSalva].click();
    EXPECT_FALSE(righe().visible());
    EXPECT_EQ(movement(1).annullato, 0);
    EXPECT_EQ(article(2).disponibile, 10);
    EXPECT_EQ(movement(2).annullato, 1);
    ASSERT_EQ(counter(Slot::MovimentiMagazzino).count, 3);
    EXPECT_EQ(vb::trim(movement(3).descrizione), "Vendita al banco");
    EXPECT_EQ(article(1).disponibile, 7);
}

// A save without posting changes only the record and the body: a DDT without a link gets one,
// a DDT without serial its first serial and a new body; the header's changes are stored.
TEST_F(DdtProgram, ASaveWithoutPostingStoresTheHeaderAndTheBody)
{
    putCustomer(1, "ROSSI SRL");
    putCustomer(2, "BIANCHI SPA");
    putArticle(1, "VITE", 7);
    putDdt(1, 15, "20140316", 1, 0);
    setCount(Slot::DocumentiTrasporto, 1);
    putBody("bll15.a14", heading(), 1, 3, 10);
    startProgram();
    clickRecord(1);
    testata().Text3[ambble::casellaNumeroDdt].setText("16");
    testata().HScroll1.setValue(2);
    testata().b_ins.click();
    EXPECT_EQ(righe().xx_versione.caption(), "Link: 0");
    host.answerNext(MsgResult::No, domandaMovimenti);
    host.answerNext(MsgResult::No, domandaStampa);
    righe().comando[ambble::comandoSalva].click();
    const RecDdt d = ddt(1);
    EXPECT_EQ(d.numero, 16);
    EXPECT_EQ(d.cliente, 2);
    EXPECT_GT(d.marcatempo, 0);
    EXPECT_EQ(d.serial, 1);
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 0);
    EXPECT_EQ(article(1).disponibile, 7);
    vb::Err err;
    const auto body =
        amb::archives::readGoodsRows(err, companyFile("b1"), amb::archives::GoodsKind::Ddt);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->lines, 2020);
    EXPECT_EQ(body->testata[0], "2");
    EXPECT_EQ(body->testata[1], "16");
    EXPECT_EQ(body->righe[0][8], "3");
    EXPECT_TRUE(vb::fileExists(companyFile("bll15.a14")));

    // The deletion removes the bodies the DDT was opened from, not those of the edited number.
    putBody("bll17.a14", heading(), 0, 0, 0);
    clickRecord(1);
    testata().Text3[ambble::casellaNumeroDdt].setText("17");
    testata().b_ins.click();
    host.answerNext(MsgResult::Yes, "Confermi l'eliminazione del DDT?");
    righe().comando[ambble::comandoElimina].click();
    EXPECT_FALSE(vb::fileExists(companyFile("b1")));
    EXPECT_TRUE(vb::fileExists(companyFile("bll17.a14")));
    EXPECT_EQ(ddt(1).fatturare, 0);
}

// A stored line without price (a free article) keeps its VAT code through the rows form and
// the save.
TEST_F(DdtProgram, ALineWithoutPriceKeepsItsVatCode)
{
    putCustomer(1, "ROSSI SRL");
    putArticle(1, "VITE", 7);
    putDdt(1, 15, "20140316", 1, 0);
    setCount(Slot::DocumentiTrasporto, 1);
    putBody("bll15.a14", heading(), 1, 3, 0);
    startProgram();
    clickRecord(1);
    testata().b_ins.click();
    EXPECT_EQ(righe().righe.righe[1].iva, 1);
    host.answerNext(MsgResult::No, domandaMovimenti);
    host.answerNext(MsgResult::No, domandaStampa);
    righe().comando[ambble::comandoSalva].click();
    vb::Err err;
    const auto body =
        amb::archives::readGoodsRows(err, companyFile("b1"), amb::archives::GoodsKind::Ddt);
    ASSERT_TRUE(body);
    EXPECT_EQ(vb::val(body->righe[0][7]), 1);
    EXPECT_EQ(vb::val(body->righe[0][8]), 3);
}

// A body file that cannot be written stops the save, naming it: the movements, the articles
// and the record stay as they were.
TEST_F(DdtProgram, AFailedWriteStopsTheSaveAndPutsEverythingBack)
{
    putIssuedDdt(link45);
    startProgram();
    clickRecord(1);
    testata().b_ins.click();
    const std::string files[] = {"ambrelo.mag", "ambrelo.art", "ambrelo.bol", "ambrelo.tot"};
    std::vector<std::string> before;
    for (const std::string& f : files)
        before.push_back(readBytes(companyFile(f)));
    // The body's place taken by a folder: it cannot be replaced.
    vb::Err err;
    ASSERT_TRUE(vb::deleteFile(err, companyFile("b3")));
    ASSERT_TRUE(vb::makeFolder(err, companyFile("b3")));
    host.answerNext(MsgResult::Yes, domandaMovimenti);
    righe().comando[ambble::comandoSalva].click();
    EXPECT_EQ(host.lastMessage().text.rfind("Impossibile scrivere il file " + companyFile("b3"), 0),
              0u)
        << host.lastMessage().text;
    EXPECT_TRUE(righe().visible());
    // A movement written past the count is never read: the file up to the count is the same.
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(readBytes(companyFile(files[i])).substr(0, before[i].size()), before[i])
            << files[i];
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 1);
}

// A save that fails after it wrote the register record (the count of the movements it posts
// again, or the slot of the first serial it gives a DDT without one, not written) puts the
// record back with the body and the movements, and says the file.
TEST_F(DdtProgram, ASaveFailingAfterItsRecordPutsTheRecordBack)
{
    const struct
    {
        const char* what;
        float serial;
        const char* corpo; // the body file the DDT is opened from
        const char* nuovo; // the body file a first serial would name; "" none
        Slot slot;         // whose write fails
        MsgResult posta;
    } cases[] = {
        {"posting the movements again", 3, "b3", "", Slot::MovimentiMagazzino, MsgResult::Yes},
        {"giving a first serial", 0, "bll45.a24", "b1", Slot::DocumentiTrasporto, MsgResult::No},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        program.reset();
        putCustomer(1, "ROSSI SRL");
        putArticle(1, "VITE", 7, 3, 30);
        putDdt(1, 45, "20240316", 1, c.serial, link45, 1, 1);
        putBody(c.corpo, heading(), 1, 3, 10);
        putMovement(1, link45, 1, 3, 10);
        startProgram();
        clickRecord(1);
        testata().Text3[ambble::casellaNumeroDdt].setText("46");
        testata().b_ins.click();
        ASSERT_TRUE(righe().visible());
        const std::string bol = readBytes(companyFile("ambrelo.bol"));
        const std::string corpo = readBytes(companyFile(c.corpo));
        host.clearMessages();
        host.answerNext(c.posta, domandaMovimenti);
        {
            const ambtest::LandsThenFails slot(program->files().tot.file(),
                                               static_cast<long>(c.slot), 0);
            righe().comando[ambble::comandoSalva].click();
            EXPECT_TRUE(slot.happened());
        }
        EXPECT_EQ(host.lastMessage().text,
                  "Impossibile scrivere il file " + companyFile("ambrelo.tot") +
                      ": il documento di trasporto non è stato memorizzato");
        EXPECT_TRUE(righe().visible());
        EXPECT_EQ(ddt(1).numero, 45);
        EXPECT_EQ(readBytes(companyFile("ambrelo.bol")), bol);
        EXPECT_EQ(readBytes(companyFile(c.corpo)), corpo);
        if (*c.nuovo) {
            EXPECT_FALSE(vb::fileExists(companyFile(c.nuovo)));
        }
        EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 1);
        EXPECT_EQ(movement(1).annullato, 0);
        EXPECT_EQ(article(1).disponibile, 7);
    }
}

// The modification form stands on the register record (its customer, its status) and on the
// body's articles (their weights): one that cannot be read when it opens is said naming its file
// and the form is not opened, nothing written; readable again, it opens with the record's status
// and the article's weight.
TEST_F(DdtProgram, TheFormSaysARecordItCannotReadAndDoesNotOpen)
{
    putIssuedDdt(link45);
    startProgram();
    const ambtest::ArchiveCase cases[] = {
        {"the register record", "ambrelo.bol", program->files().bol.file()},
        {"an article of the body", "ambrelo.art", program->files().art.file()},
    };
    const std::string before = ddtFiles();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clickRecord(1);
        ASSERT_TRUE(testata().visible());
        ambtest::failReads(c.archive);
        host.clearMessages();
        host.setAutoAcknowledge(true);
        testata().b_ins.click();
        EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile(c.file)));
        EXPECT_FALSE(righe().visible());
        EXPECT_TRUE(registro().visible());
        EXPECT_FALSE(c.archive.err());
        EXPECT_EQ(ddtFiles(), before);
        ASSERT_TRUE(c.archive.open(c.archive.path())); // reads again
        host.setAutoAcknowledge(false);
    }
    clickRecord(1);
    host.clearMessages();
    testata().b_ins.click();
    EXPECT_TRUE(host.messages().empty());
    ASSERT_TRUE(righe().visible());
    EXPECT_EQ(righe().Combo2.listIndex(), ambble::statomostrato(ddt(1)));
    EXPECT_EQ(righe().righe.righe[1].quantita, 3);
    EXPECT_EQ(righe().righe.righe[1].peso, 1.5);
}

// A save posting the movements again gives the new ones the description of the old: a movement
// that cannot be read then is said naming its file, and nothing is written; the form stays. Once
// the file reads, the save posts them with the old description.
TEST_F(DdtProgram, ASavePostingAgainSaysAMovementItCannotReadAndWritesNothing)
{
    putIssuedDdt(link45);
    startProgram();
    clickRecord(1);
    testata().b_ins.click();
    ASSERT_TRUE(righe().visible());
    const std::string before = ddtFiles();
    vb::RandomFile& mag = program->files().mag.file();
    ambtest::failReads(mag);
    host.clearMessages();
    host.answerNext(MsgResult::Yes, domandaMovimenti);
    righe().comando[ambble::comandoSalva].click();
    ASSERT_FALSE(host.messages().empty());
    EXPECT_EQ(host.lastMessage().text.rfind(
                  "Impossibile leggere il file " + companyFile("ambrelo.mag"), 0),
              0u)
        << host.lastMessage().text;
    EXPECT_TRUE(righe().visible());
    EXPECT_FALSE(mag.err());
    EXPECT_EQ(ddtFiles(), before);
    ASSERT_TRUE(mag.open(mag.path())); // reads again
    host.answerNext(MsgResult::Yes, domandaMovimenti);
    host.answerNext(MsgResult::No, domandaStampa);
    righe().comando[ambble::comandoSalva].click();
    EXPECT_FALSE(righe().visible());
    EXPECT_EQ(movement(1).annullato, 1);
    EXPECT_EQ(vb::trim(movement(2).descrizione), "Vendita al banco");
}

// A stored customer the name index does not hold is read from its own record: one that cannot
// be read is said naming its file, the boxes stay blank and the header has no customer to
// confirm; readable again, it is shown and confirmed.
TEST_F(DdtProgram, AStoredCustomerItCannotReadIsSaidAndNotConfirmed)
{
    putCustomer(1, "ROSSI SRL");
    putCustomer(2, "BIANCHI SPA");
    putNameIndex("ambrelo.src", 2, "ZZZ", 1); // position 2 no longer names record 2
    std::vector<std::string> h = heading();
    h[0] = " 2 ";
    putDdt(1, 46, "20240316", 2, 4);
    putBody("b4", h, 0, 0, 0, false);
    startProgram();
    vb::RandomFile& cli = program->files().cli.file();
    ambtest::failReads(cli);
    host.clearMessages();
    host.setAutoAcknowledge(true);
    clickRecord(1);
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.cli")));
    EXPECT_EQ(testata().numerocliente(), 0);
    EXPECT_EQ(testata().Text2[0].text(), "");
    testata().b_ins.click();
    EXPECT_FALSE(righe().visible());
    EXPECT_FALSE(cli.err());
    ASSERT_TRUE(cli.open(cli.path())); // reads again
    host.setAutoAcknowledge(false);
    testata().b_fine.click();
    host.clearMessages();
    clickRecord(1);
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(testata().Text2[0].text(), "BIANCHI SPA");
    testata().b_ins.click();
    EXPECT_EQ(program->clienteddt, 2);
    EXPECT_TRUE(righe().visible());
}

// The PDF of a saved and printed DDT goes to the customer the header confirmed, read after the
// print: one that cannot be read then is said naming its file and no PDF is made for an empty
// customer (the DDT stays saved). Readable again, the next save's PDF is made.
TEST_F(DdtProgram, ThePdfOfASaveIsNotMadeForACustomerItCannotRead)
{
    putIssuedDdt(link45);
    std::vector<std::string> started;
    ambtest::startModule(program, host, install(), {}, ambtest::Messages::Acknowledged,
                         [&started](ambble::Program& p) {
                             p.runProgram = [&started](const std::string& line) {
                                 started.push_back(line);
                                 return vb::ProcessStatus{};
                             };
                         });
    host.answerWhenShown("Iniziare la stampa?", MsgResult::Yes);
    host.answerWhenShown("Stampa altra copia?", MsgResult::No);
    host.answerWhenShown(
        "Generare il file PDF ed eventualmente inviarlo tramite posta elettronica?",
        MsgResult::Yes);
    host.answerWhenShown(domandaMovimenti, MsgResult::No);
    host.answerWhenShown(domandaStampa, MsgResult::Yes);
    // The register is not listed again after the save: only the PDF's read of the customer.
    program->settings().generale.autoliste = "0";
    vb::RandomFile& cli = program->files().cli.file();
    for (const bool leggibile : {false, true}) {
        SCOPED_TRACE(leggibile);
        clickRecord(1);
        testata().b_ins.click();
        ASSERT_TRUE(righe().visible());
        if (!leggibile)
            ambtest::failReads(cli);
        host.clearMessages();
        righe().comando[ambble::comandoSalva].click();
        EXPECT_FALSE(righe().visible());
        int detti = 0;
        for (const auto& m : host.messages())
            detti += m.text.find(companyFile("ambrelo.cli")) != std::string::npos ? 1 : 0;
        EXPECT_EQ(detti, leggibile ? 0 : 1);
        EXPECT_EQ(started.size(), leggibile ? 1u : 0u);
        EXPECT_FALSE(cli.err());
        if (!leggibile) {
            ASSERT_TRUE(cli.open(cli.path())); // reads again
        }
    }
}

// A DDT another desk invoiced while it stood open, whose body file cannot be read when it is
// saved: its goods cannot be compared with the invoiced ones, so the file is said and nothing is
// asked or written.
TEST_F(DdtProgram, ASaveOfADdtInvoicedMeanwhileSaysABodyItCannotRead)
{
    putIssuedDdt(link45);
    startProgram();
    clickRecord(1);
    testata().b_ins.click();
    ASSERT_TRUE(righe().visible());
    changeElsewhere(1, [](RecDdt& d) {
        d.fatturato = 1;
        return true;
    });
    const std::string before = ddtFiles();
    ambtest::FolderInPlace folder(companyFile("b3"));
    host.clearMessages();
    righe().comando[ambble::comandoSalva].click();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text,
              "Impossibile leggere il file " + companyFile("b3") +
                  " delle righe del documento di trasporto n. 45, fatturato da un'altra "
                  "postazione: le modifiche non sono state memorizzate");
    EXPECT_TRUE(righe().visible());
    folder.restore();
    EXPECT_EQ(ddtFiles(), before);
}

namespace {

// Another desk's changes of a DDT: invoiced, set not to invoice.
bool fattura(RecDdt& d)
{
    d.fatturato = 1;
    return true;
}

bool nonFatturare(RecDdt& d)
{
    d.fatturare = 0;
    return true;
}

// What the person does with the DDT that stands open.
enum class Azione { Salva, SalvaConMovimenti, CambiaStato, CambiaRighe, Elimina };

// While DDT 45 stands open another desk invoices it (its invoiced mark set under the record's
// lock, as the invoicing programs do), sets it not to be invoiced, or deletes it. A save keeps
// the invoiced mark, posting the movements again or not, and the status set, without posting
// them again; a save that changes the status box or the goods of the invoiced DDT, that posts the
// movements again as a sale the status set no longer is, a deletion of the invoiced DDT and any
// save of the deleted one are refused naming the DDT, and write nothing.
TEST_F(DdtProgram, ADdtAnotherDeskInvoicedWhileOpenKeepsItsMarkAndIsNotDeleted)
{
    const auto elimina = [](RecDdt& d) {
        d.fatturare = 0;
        d.eliminato = 1;
        return true;
    };
    struct Case
    {
        const char* what;
        std::function<bool(RecDdt&)> meanwhile;
        Azione azione;
        bool chiesto;     // the movements question is asked: refused only under the lock
        std::string said; // the refusal; empty: saved
        int16_t fatturare, fatturato, eliminato;
    };
    const std::string cambiato = "Lo stato del documento di trasporto n. 45 è stato cambiato da "
                                 "un'altra postazione: le modifiche non sono state memorizzate";
    const Case cases[] = {
        {"invoiced, saved", fattura, Azione::Salva, true, "", 1, 1, 0},
        {"invoiced, saved posting the movements again", fattura, Azione::SalvaConMovimenti, true,
         "", 1, 1, 0},
        {"invoiced, saved with the status changed", fattura, Azione::CambiaStato, false, cambiato,
         1, 1, 0},
        {"invoiced, saved with other goods", fattura, Azione::CambiaRighe, false,
         "Il documento di trasporto n. 45 è stato fatturato da un'altra postazione con le righe "
         "che aveva: le modifiche non sono state memorizzate",
         1, 1, 0},
        {"invoiced, deleted", fattura, Azione::Elimina, false,
         "Il documento di trasporto n. 45 è stato fatturato da un altro programma, su questo o su "
         "un altro computer: non viene eliminato",
         1, 1, 0},
        {"set not to invoice, saved", nonFatturare, Azione::Salva, true, "", 0, 0, 0},
        {"set not to invoice, saved posting the movements again as a sale", nonFatturare,
         Azione::SalvaConMovimenti, true, cambiato, 0, 0, 0},
        {"deleted, saved posting the movements again", elimina, Azione::SalvaConMovimenti, false,
         "Il documento di trasporto n. 45 è stato eliminato da un'altra postazione: le modifiche "
         "non sono state memorizzate",
         0, 0, 1},
    };
    putIssuedDdt(link45);
    const KeptFiles initial =
        keep({"ambrelo.bol", "ambrelo.art", "ambrelo.mag", "ambrelo.tot", "b3"});
    // The files as a reader sees them: a movement written past the count by a save refused under
    // the record's lock is never read.
    const auto letti = [this] {
        std::string all;
        for (const char* f : {"ambrelo.bol", "ambrelo.art", "ambrelo.tot", "b3"})
            all += readBytes(companyFile(f)) + '|';
        const size_t contati = static_cast<size_t>(counter(Slot::MovimentiMagazzino).count);
        return all + readBytes(companyFile("ambrelo.mag"))
                         .substr(0, contati * amb::records::RecMovMag::length);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openAgain(initial);
        changeElsewhere(1, c.meanwhile);
        const std::string before = letti();
        host.clearMessages();
        // Answered per case, not standing: a standing answer would serve every later case too.
        const bool posta = c.azione == Azione::SalvaConMovimenti;
        if (c.chiesto)
            host.answerNext(posta ? MsgResult::Yes : MsgResult::No, domandaMovimenti);
        host.answerWhenShown(domandaStampa, MsgResult::No);
        host.answerWhenShown("Confermi l'eliminazione del DDT?", MsgResult::Yes);
        if (c.azione == Azione::CambiaStato)
            righe().Combo2.setListIndex(1);
        if (c.azione == Azione::CambiaRighe) {
            righe().righe.quantita[0].setText("5");
            ASSERT_EQ(righe().righe.righe[1].quantita, 5);
        }
        righe()
            .comando[c.azione == Azione::Elimina ? ambble::comandoElimina : ambble::comandoSalva]
            .click();
        EXPECT_EQ(std::count_if(host.messages().begin(), host.messages().end(),
                                [](const auto& m) { return m.text == domandaMovimenti; }),
                  c.chiesto ? 1 : 0);
        const RecDdt d = ddt(1);
        EXPECT_EQ(d.fatturare, c.fatturare);
        EXPECT_EQ(d.fatturato, c.fatturato);
        EXPECT_EQ(d.eliminato, c.eliminato);
        if (c.said.empty()) {
            EXPECT_FALSE(righe().visible());
            // Posted again or not, the DDT's goods are issued once.
            EXPECT_EQ(article(1).disponibile, 7);
            EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, posta ? 2 : 1);
            EXPECT_EQ(movement(1).annullato, posta ? 1 : 0);
        } else {
            ASSERT_FALSE(host.messages().empty());
            EXPECT_EQ(host.lastMessage().text, c.said);
            EXPECT_TRUE(righe().visible());
            EXPECT_EQ(letti(), before);
        }
    }
}

} // namespace

// The date of DDT 45 changed at this desk and at another desk while it stood open: the refusal
// is said before the stock question, and nothing is written.
TEST_F(DdtProgram, ADateAnotherDeskChangedTooIsRefusedBeforeTheStockQuestion)
{
    putIssuedDdt(link45);
    startProgram();
    clickRecord(1);
    testata().b_ins.click();
    ASSERT_TRUE(righe().visible());
    testata().Text3[1].setText("17/03/2024");
    changeElsewhere(1, [](RecDdt& d) {
        d.data = "20240318";
        return true;
    });
    const std::string before = ddtFiles();
    host.clearMessages();
    righe().comando[ambble::comandoSalva].click();
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.lastMessage().text, "Il documento di trasporto n. 45 è stato modificato da "
                                       "un'altra postazione: le modifiche non sono state "
                                       "memorizzate");
    EXPECT_TRUE(righe().visible());
    EXPECT_TRUE(ddtFiles() == before);
}

// A save the person confirms posting the movements again, refused under the record's lock (the
// DDT invoiced while the stock question stood open, its goods changed at this desk; or set not to
// invoice before the save, so that a sale posted again no longer fits it): the question is asked
// once, the refusal said, and no byte of any file written, not even a movement past the count.
TEST_F(DdtProgram, ASaveRefusedAfterTheStockQuestionWritesNothing)
{
    struct Case
    {
        const char* what;
        std::function<bool(RecDdt&)> prima;   // another desk's change before the save
        std::function<bool(RecDdt&)> domanda; // another desk's change while the question is open
        bool altreRighe;
        std::string said;
    };
    const Case cases[] = {
        {"invoiced while asked, other goods",
         {},
         fattura,
         true,
         "Il documento di trasporto n. 45 è stato fatturato da un'altra postazione con le righe "
         "che aveva: le modifiche non sono state memorizzate"},
        {"set not to invoice, posted again as a sale",
         nonFatturare,
         {},
         false,
         "Lo stato del documento di trasporto n. 45 è stato cambiato da un'altra postazione: le "
         "modifiche non sono state memorizzate"},
    };
    const char* const files[] = {"ambrelo.bol", "ambrelo.art", "ambrelo.mag", "ambrelo.tot", "b3"};
    const auto bytes = [&] {
        std::vector<std::string> b;
        for (const char* f : files)
            b.push_back(readBytes(companyFile(f)));
        return b;
    };
    putIssuedDdt(link45);
    const KeptFiles initial =
        keep({"ambrelo.bol", "ambrelo.art", "ambrelo.mag", "ambrelo.tot", "b3"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openAgain(initial);
        if (c.altreRighe) {
            righe().righe.quantita[0].setText("5");
            ASSERT_EQ(righe().righe.righe[1].quantita, 5);
        }
        if (c.prima)
            changeElsewhere(1, c.prima);
        if (c.domanda)
            host.whileShown(domandaMovimenti, [&] { changeElsewhere(1, c.domanda); });
        host.answerNext(MsgResult::Yes, domandaMovimenti);
        // The refusal is said with the record's lock let go: another desk takes it at once.
        host.whileShown(c.said, [this] {
            vb::Err err;
            vb::Archive<RecDdt> bol(err);
            ASSERT_TRUE(bol.open(companyFile("ambrelo.bol")));
            EXPECT_TRUE(vb::lockRecord(bol, 1, {1, 0}).locked());
        });
        const std::vector<std::string> before = bytes();
        host.clearMessages();
        righe().comando[ambble::comandoSalva].click();
        ASSERT_EQ(host.messages().size(), 2u);
        EXPECT_EQ(host.messages()[0].text, domandaMovimenti);
        EXPECT_EQ(host.lastMessage().text, c.said);
        EXPECT_TRUE(righe().visible());
        if (c.domanda) {
            // The other desk's mark taken off again: the files as they were.
            RecDdt d = ddt(1);
            EXPECT_EQ(d.fatturato, 1);
            d.fatturato = 0;
            writeRecord("ambrelo.bol", 1, d);
        }
        const std::vector<std::string> after = bytes();
        for (size_t f = 0; f < after.size(); ++f)
            EXPECT_TRUE(after[f] == before[f])
                << files[f] << ": " << before[f].size() << " bytes, now " << after[f].size();
    }
}

namespace {

// DDT 45 saved again with 5 VITE in place of 3, its movements posted anew, killed at each of the
// save's writes as a crash would stop it: the DDT keeps its old movement in force or its new
// one, never none. After the next save of it, exactly its new movement is in force and no work
// copy of its body is left.
TEST_F(DdtProgram, ADdtSavedAgainKilledAtAnyWriteKeepsItsOldMovementOrItsNewOne)
{
    putIssuedDdt(link45);
    const std::filesystem::path folder =
        std::filesystem::path(companyFile("ambrelo.tot")).parent_path();
    // The installation as it was before the save, put back before each kill.
    const ambtest::FolderSnapshot before(root());
    const auto openWithFive = [&] {
        startProgram();
        host.answerWhenShown(domandaMovimenti, MsgResult::Yes);
        host.answerWhenShown(domandaStampa, MsgResult::No);
        clickRecord(1);
        testata().b_ins.click();
        ASSERT_TRUE(righe().visible());
        righe().righe.quantita[0].setText("5");
        ASSERT_EQ(righe().righe.righe[1].quantita, 5);
    };
    const auto work = [&] {
        righe().comando[ambble::comandoSalva].click();
        return !righe().visible();
    };
    // The quantities of DDT 45's movements in force, in record order.
    const auto inForce = [&] {
        std::vector<double> q;
        for (long n = 1; n <= counter(Slot::MovimentiMagazzino).count; ++n)
            if (const amb::records::RecMovMag m = movement(n);
                m.annullato == 0 && m.marcatempo == link45)
                q.push_back(m.quantita);
        return q;
    };
    bool both = false;
    const int changes = ambtest::killedAtEachChange(before, openWithFive, work, [&] {
        const std::vector<double> killed = inForce();
        ASSERT_FALSE(killed.empty());
        EXPECT_TRUE(killed == std::vector<double>{3} || killed == std::vector<double>{5} ||
                    killed == (std::vector<double>{3, 5}))
            << ::testing::PrintToString(killed);
        both = both || killed.size() == 2;

        // The next save of the DDT.
        openWithFive();
        EXPECT_TRUE(work()) << host.lastMessage().text;
        program.reset();
        EXPECT_EQ(inForce(), std::vector<double>{5});
        EXPECT_EQ(counter(Slot::DocumentiTrasporto).count, 1);
        EXPECT_EQ(ambtest::workCopies(folder), std::vector<std::string>{});
    });
    // The new movement, its article, the body's copy and name, the register, the marker, the
    // count, the old movement and its article.
    ASSERT_GE(changes, 8);
    before.putBack();
    EXPECT_TRUE(both);
}

} // namespace

namespace {

// DDT 45 deleted with its movement, killed at each of the deletion's writes as a crash would stop
// it: the DDT stays in force with its movement, or is deleted with its movement cancelled by the
// deletion or, once the next posting of the movements ran (another program's issue), by that
// posting; never deleted with its goods still issued.
TEST_F(DdtProgram, ADdtDeletedKilledAtAnyWriteKeepsItsMovementOnlyWhileInForce)
{
    putIssuedDdt(link45);
    // The installation as it was before the deletion, put back before each kill.
    const ambtest::FolderSnapshot before(root());
    const auto open = [&] {
        startProgram();
        host.answerWhenShown("Confermi l'eliminazione del DDT?", MsgResult::Yes);
        clickRecord(1);
        testata().b_ins.click();
        ASSERT_TRUE(righe().visible());
    };
    const auto work = [&] {
        righe().comando[ambble::comandoElimina].click();
        return !righe().visible();
    };
    // Whether DDT 45's movement, counted at record 1, is in force.
    const auto inForce = [&] { return movement(1).annullato == 0; };
    // Another program's issue of one of article 1, posted through the warehouse's writer.
    const auto nextPosting = [&] {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        vb::Archive<amb::records::RecMovMag> mag(err);
        vb::Archive<amb::records::RecArticolo> art(err);
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")) && mag.open(companyFile("ambrelo.mag")) &&
                    art.open(companyFile("ambrelo.art")));
        amb::records::RecMovMag m;
        m.data = "20240318";
        m.descrizione = "Scarico di magazzino";
        m.marcatempo = link45 + 2;
        m.articolo = 1;
        m.quantita = 1;
        m.tipo = static_cast<int16_t>(amb::records::TipoMovimento::Scarico);
        const amb::archives::MovementPlace at = amb::archives::addIssue(tot, mag, art, m);
        EXPECT_TRUE(at) << at.failed;
        EXPECT_FALSE(err) << err.description();
    };
    bool repaired = false;
    const int changes = ambtest::killedAtEachChange(before, open, work, [&] {
        const bool deleted = ddt(1).eliminato == 1;
        repaired = repaired || (deleted && inForce());

        nextPosting();
        EXPECT_EQ(inForce(), !deleted);
        // The deletion's marker, written before its mark, counted by the posting.
        EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, deleted ? 3 : 2);
    });
    // The marker, the register, the count's flag, the movement, its article, the marker again,
    // the body.
    ASSERT_GE(changes, 6);
    before.putBack();
    // A kill between the deletion's mark and the movement's cancellation was met and repaired.
    EXPECT_TRUE(repaired);
}

} // namespace
