// A goods receipt walked as the person would: the supplier in the receipt header, the choice
// of the open order rows and their marks, the receipt rows form, and the confirmation that
// loads the stock at cost with the orders' received quantities.

#include "purchases/amborf/tests/amborf_fixture.h"

#include "common/archives/order_archive.h"
#include "common/docedit/order_register.h"
#include "common/records/article.h"
#include "common/records/movement.h"
#include "common/testing/quantity_in_force.h"
#include "platform/testing/close_box_check.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/hand_bytes.h"
#include "platform/testing/installation_copy.h"
#include "platform/testing/kill_points.h"
#include "platform/testing/layout_check.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/files.h"
#include "purchases/amborf/amborca.h"
#include "purchases/amborf/amborcc.h"
#include "purchases/amborf/amborcr.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using amb::fulfilment::colonnaEvaso;
using amb::fulfilment::colonnaOrdine;
using amb::records::RecArticolo;
using amb::records::RecMovMag;
using amb::records::RecRigaOrd;
using ambtest::f64;
using forms::MsgResult;

class GoodsReceipt : public SupplierOrderProgram
{
protected:
    void SetUp() override
    {
        SupplierOrderProgram::SetUp();
        putSupplier(1, "FORNITORE UNO SPA", [](amb::records::RecFornitore& f) {
            f.pagamento = "31";
            f.contofornitore = "04010023";
            f.contoiva = "05020001";
            f.contocosti = "06030002";
        });
        putSupplier(2, "FORNITORE DUE SRL");
        putArticle(1, "VITE", 0, [](RecArticolo& a) { a.ordinatofornitori = 20; });
        putArticle(2, "DADO", 4, [](RecArticolo& a) {
            a.ordinatofornitori = 4;
            a.valoremedio = 2;
        });
    }

    // Row k of order block n, with the order's header on every record.
    void putRow(long n, int k, int16_t supplier, int16_t article, double ordered, double price,
                const std::string& description = "RIGA", const std::string& condizioni = "")
    {
        RecRigaOrd r;
        r.numero = "F" + std::to_string(n);
        r.data = "20240315";
        r.dataevasione = "20240415";
        r.cliente = supplier;
        r.testo1 = k == 1 ? "ORDINE " + std::to_string(n) : "";
        r.testo3 = k == 3 ? condizioni : "";
        r.articolo = article;
        r.descrizione = description;
        r.quantita = ordered;
        r.prezzo = price;
        r.iva = 1;
        writeRecord("ambrelo.orf", amb::archives::primorecordordine(n) + k - 1, r);
    }
    // Order 1 of supplier 1: 10 VITE at 5, 4 DADO at 2, a text row, the purchase price
    // basis; order 2 of supplier 1: 10 VITE at 7 under sale price 1; order 3 of supplier 2.
    void putOrders()
    {
        for (long n = 1; n <= 3; ++n)
            emptyBlock(n, n == 3 ? 2 : 1);
        putRow(1, 1, 1, 1, 10, 5);
        putRow(1, 2, 1, 2, 4, 2);
        putRow(1, 3, 1, 0, 0, 0, "CONSEGNA AL PIANO", "   2");
        putRow(2, 1, 1, 1, 10, 7);
        putRow(2, 3, 1, 0, 0, 0, "", "   0");
        putRow(3, 1, 2, 1, 3, 1);
        setCount(Slot::OrdiniFornitori, 3);
    }
    // The 200 records of block n without rows, as the editors store them.
    void emptyBlock(long n, int16_t supplier)
    {
        for (int k = 1; k <= 200; ++k)
            putRow(n, k, supplier, 0, 0, 0, "");
    }

    amborf::Amborcc& header() { return program->amborcc(); }
    amborf::Amborcr& choice() { return program->amborcr(); }
    amborf::Amborca& rows() { return program->amborca(); }
    std::string mark(int r) { return choice().elenco.textMatrix(r, colonnaEvaso); }
    void click(int r, int c) { choice().elenco.userClickCell(r, c); }
    void typeQuantity(int r, const std::string& text)
    {
        click(r, colonnaEvaso);
        ASSERT_TRUE(choice().quantita.visible());
        EXPECT_FALSE(choice().elenco.enabled());
        choice().quantita.setText(text);
        choice().quantita.userKeyPress(13);
    }
    // From the register to the open rows of supplier 1.
    void openChoice()
    {
        list().bottone[amb::docedit::ordiniEvasione].click();
        ASSERT_TRUE(header().visible());
        header().bottone[1].click();
        ASSERT_TRUE(choice().visible());
    }
    void receive()
    {
        choice().bottone[1].click();
        ASSERT_TRUE(rows().visible());
        rows().comando[amborf::caricoConferma].click();
        ASSERT_TRUE(list().visible());
    }
    // From a program just started, the first order listed taken whole, to its rows form.
    void toRowsOfFirstOrder()
    {
        startProgram();
        openChoice();
        click(1, colonnaOrdine);
        choice().bottone[1].click();
        ASSERT_TRUE(rows().visible());
    }
    // The confirmation of the rows form: whether it ended at the register.
    bool confirm()
    {
        rows().comando[amborf::caricoConferma].click();
        return list().visible();
    }
    // Of article n, what the movements in force loaded.
    double loaded(int16_t n)
    {
        return ambtest::quantityInForce(companyFile("ambrelo.mag"),
                                        counter(Slot::MovimentiMagazzino).count, n);
    }
    std::string files()
    {
        return fileBytes("ambrelo.orf") + fileBytes("ambrelo.art") + fileBytes("ambrelo.tot") +
               fileBytes("ambrelo.mag");
    }
    std::string fileBytes(const std::string& name)
    {
        const std::string p = companyFile(name);
        return vb::fileExists(p) ? readBytes(p) : std::string();
    }
};

TEST_F(GoodsReceipt, TheHeaderShowsTheSupplierWithItsAccountingData)
{
    writeTables([](amb::archives::CodeTables& t) {
        amb::archives::PaymentTerm p;
        p.descrizione = "RIMESSA DIRETTA 30";
        t.setPaymentTerm(31, p);
    });
    putSupplier(3, "ZETA SRL", [](amb::records::RecFornitore& f) {
        f.eliminato = 1;
        f.nome = "\u00FFZETA SRL";
    });
    startProgram();
    list().bottone[amb::docedit::ordiniEvasione].click();
    ASSERT_TRUE(header().visible());
    EXPECT_EQ(header().Text2[0].text(), "FORNITORE UNO SPA");
    EXPECT_EQ(header().Combo1.text(), "RIMESSA DIRETTA 30");
    const std::string accounts[9] = {"04", "01", "0023", "05", "02", "0001", "06", "03", "0002"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(header().Text2[24 + i].text(), accounts[i]) << i;
    EXPECT_FALSE(header().label2.visible());
    // Enter moves on up to box 20, not past 16 nor from 21.
    struct Case
    {
        int from, to;
    };
    for (const Case c : {Case{15, 16}, Case{16, 16}, Case{20, 21}, Case{21, 21}}) {
        header().Text2[c.from].setFocus();
        header().Text2[c.from].userKeyPress(13);
        EXPECT_TRUE(header().Text2[c.to].hasFocus()) << c.from;
    }
    // The name search, in lower case; then the deleted supplier refuses to continue.
    header().nome.setText("fornitore due");
    header().nome.userKeyPress(13);
    EXPECT_EQ(header().numerofornitore(), 2);
    EXPECT_EQ(header().posizione(), 2);
    EXPECT_FALSE(header().label2.visible());
    // A deleted supplier's index key carries its mark: the bar reaches it.
    header().HScroll1.setValue(3);
    EXPECT_EQ(header().numerofornitore(), 3);
    EXPECT_EQ(header().Text2[0].text(), "ZETA SRL");
    EXPECT_TRUE(header().label2.visible());
    EXPECT_EQ(header().nome.text(), "");
    header().bottone[1].click();
    EXPECT_TRUE(header().visible());
    header().nome.setText("nessuno");
    header().nome.userKeyPress(13);
    EXPECT_EQ(host.lastMessage().text, "Anagrafica non trovata");
    EXPECT_EQ(header().numerofornitore(), 3);
    // The close box goes back to the register.
    header().userClose();
    EXPECT_TRUE(list().visible());
}

// The header shows the supplier at the bar's position: one that cannot be read is said naming
// its file, the boxes stay blank and "Conferma" has no supplier to go on with; nothing is
// written. Readable again, it is shown and confirmed.
TEST_F(GoodsReceipt, ASupplierThatCannotBeReadIsSaidAndNotConfirmed)
{
    putOrders();
    startProgram();
    list().bottone[amb::docedit::ordiniEvasione].click();
    ASSERT_TRUE(header().visible());
    const std::string before = files();
    vb::RandomFile& forn = program->files().forn.file();
    ambtest::failReads(forn);
    host.clearMessages();
    host.setAutoAcknowledge(true);
    header().HScroll1.setValue(2);
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.for")));
    EXPECT_EQ(header().Text2[0].text(), "");
    EXPECT_EQ(header().numerofornitore(), 0);
    header().bottone[1].click();
    EXPECT_TRUE(header().visible());
    EXPECT_FALSE(choice().visible());
    EXPECT_FALSE(forn.err());
    EXPECT_EQ(files(), before);
    ASSERT_TRUE(forn.open(forn.path())); // reads again
    host.setAutoAcknowledge(false);
    host.clearMessages();
    header().HScroll1.setValue(1);
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(header().Text2[0].text(), "FORNITORE UNO SPA");
    header().bottone[1].click();
    EXPECT_TRUE(choice().visible());
}

TEST_F(GoodsReceipt, TheChoiceListsTheSuppliersOpenRowsAndTheClicksMarkThem)
{
    putOrders();
    startProgram();
    openChoice();
    EXPECT_FALSE(choice().aggiorna.visible());
    const forms::FlexGrid& g = choice().elenco;
    EXPECT_EQ(g.textMatrix(1, 0), "F1");
    EXPECT_EQ(g.textMatrix(1, 2), "ORDINE 1");
    EXPECT_EQ(vb::trim(g.textMatrix(3, 3)), "CONSEGNA AL PIANO");
    EXPECT_EQ(g.textMatrix(4, 0), "F2");
    EXPECT_EQ(g.textMatrix(5, amb::fulfilment::colonnaRecord), ""); // order 3: supplier 2

    click(2, colonnaOrdine);
    EXPECT_EQ(mark(1), "10,00");
    EXPECT_EQ(mark(2), "4,00");
    EXPECT_EQ(mark(3), "*");
    EXPECT_EQ(mark(4), "");
    struct Case
    {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {{"2,5", "2,50"}, {"*", "*"}, {"", ""}, {"12", "12,00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        typeQuantity(1, c.typed);
        EXPECT_FALSE(choice().quantita.visible());
        EXPECT_TRUE(choice().elenco.enabled());
        EXPECT_EQ(mark(1), c.shown);
    }
    typeQuantity(1, "-2");
    EXPECT_EQ(host.lastMessage().text, "La quantità evasa non può essere negativa");
    EXPECT_TRUE(choice().quantita.visible());
    choice().quantita.setText("2,5");
    choice().quantita.userKeyPress(13);

    // "Continua" hands the rows over as plain numbers; the first order sets "Acquisto".
    const std::string before = files();
    choice().bottone[1].click();
    ASSERT_TRUE(rows().visible());
    EXPECT_EQ(files(), before);
    const forms::FlexGrid& h = rows().elenco;
    EXPECT_EQ(h.textMatrix(0, 2), " 2.5");
    EXPECT_EQ(h.textMatrix(1, 0), " 2");
    EXPECT_EQ(h.textMatrix(2, 0), "");
    EXPECT_EQ(vb::trim(h.textMatrix(2, 1)), "CONSEGNA AL PIANO");
    EXPECT_EQ(rows().base(), amb::fulfilment::BasePrezzo::Acquisto);
    EXPECT_TRUE(rows().prezz[2].value());
    EXPECT_DOUBLE_EQ(rows().righe.righe[1].quantita, 2.5);

    // "Annulla" answered Yes and the close box go back writing nothing.
    host.answerNext(MsgResult::Yes, "Confermi l'annullamento del movimento di magazzino?");
    rows().comando[amborf::caricoAnnulla].click();
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(files(), before);
    // Order 2 first: its sale price 1 is the basis.
    openChoice();
    click(4, amb::fulfilment::colonnaDaEvadere);
    choice().bottone[1].click();
    EXPECT_EQ(rows().base(), amb::fulfilment::BasePrezzo::Vendita1);
    rows().userClose();
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(files(), before);
}

// 10 at 5.00 from order 1, then 10 at 7.00 from order 2, on a stock of 0: the first order's
// "Acquisto" loads both at their prices.
TEST_F(GoodsReceipt, TwoRowsOfOneArticleLoadAtTheirCostAndTheOrdersAreWrittenWithThem)
{
    putOrders();
    startProgram();
    openChoice();
    click(1, amb::fulfilment::colonnaDaEvadere);
    click(4, amb::fulfilment::colonnaDaEvadere);
    receive();
    const RecArticolo a = readRecord<RecArticolo>("ambrelo.art", 1);
    EXPECT_DOUBLE_EQ(a.disponibile, 20);
    EXPECT_DOUBLE_EQ(a.valoremedio, 6);
    EXPECT_DOUBLE_EQ(a.prezzoacquisto, 7);
    EXPECT_DOUBLE_EQ(a.qtaacquistata, 20);
    EXPECT_DOUBLE_EQ(a.importoacquisti, 120);
    EXPECT_DOUBLE_EQ(a.ordinatofornitori, 0);
    const RecMovMag m1 = readRecord<RecMovMag>("ambrelo.mag", 1);
    const RecMovMag m2 = readRecord<RecMovMag>("ambrelo.mag", 2);
    EXPECT_EQ(m1.anagrafica, 1);
    EXPECT_EQ(m1.tipo, 0);
    EXPECT_EQ(m1.progressivi, 1);
    EXPECT_DOUBLE_EQ(m1.prezzo, 5);
    EXPECT_DOUBLE_EQ(m2.prezzo, 7);
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, 2);
    // Order 2 is received whole; order 1 still has DADO open.
    EXPECT_EQ(readRecord<RecRigaOrd>("ambrelo.orf", 201).ordineevaso, 1);
    EXPECT_EQ(readRecord<RecRigaOrd>("ambrelo.orf", 1).ordineevaso, 0);
    EXPECT_EQ(cell(2, amb::docedit::colonnaEvasioneOrdine), "EVASO");
    EXPECT_EQ(cell(1, amb::docedit::colonnaEvasioneOrdine), "15/04/2024");
}

// Part of an order, then the rest: the order is fulfilled only when no row is short, and the
// quantity on order falls by at most each row's open quantity.
TEST_F(GoodsReceipt, PartOfAnOrderThenTheRestFulfilsIt)
{
    putOrders();
    startProgram();
    openChoice();
    typeQuantity(1, "12"); // 2 over
    typeQuantity(2, "2");  // 2 short
    receive();
    EXPECT_EQ(readRecord<RecRigaOrd>("ambrelo.orf", 1).ordineevaso, 0);
    EXPECT_DOUBLE_EQ(readRecord<RecRigaOrd>("ambrelo.orf", 1).evaso, 12);
    EXPECT_DOUBLE_EQ(readRecord<RecArticolo>("ambrelo.art", 1).ordinatofornitori, 10);
    EXPECT_DOUBLE_EQ(readRecord<RecArticolo>("ambrelo.art", 2).ordinatofornitori, 2);
    openChoice();
    // Only DADO (2 left) and the text row of order 1 are offered, then order 2.
    EXPECT_EQ(choice().elenco.textMatrix(1, amb::fulfilment::colonnaDaEvadere), "2,00");
    click(1, colonnaOrdine);
    receive();
    EXPECT_EQ(readRecord<RecRigaOrd>("ambrelo.orf", 1).ordineevaso, 1);
    EXPECT_DOUBLE_EQ(readRecord<RecArticolo>("ambrelo.art", 2).disponibile, 8);
    EXPECT_DOUBLE_EQ(readRecord<RecArticolo>("ambrelo.art", 2).ordinatofornitori, 0);
    EXPECT_EQ(cell(1, amb::docedit::colonnaEvasioneOrdine), "EVASO");
}

// Between "Continua" and "Conferma" another desk, with its own program, receives rows of order
// F1 from its own list: what it received is left out of this receipt and named, loaded and
// counted once; when nothing is left no movement is written.
TEST_F(GoodsReceipt, RowsAnotherDeskReceivedSinceTheListAreNotLoadedTwice)
{
    const std::string intestazione =
        "Queste righe sono cambiate da quando sono state elencate e non sono state evase:\n";
    struct Case
    {
        const char* what;
        int row, column; // the other desk's click in its list
        long movements;  // in the archive after both
        double stockVite, stockDado;
        std::string said;
    };
    const Case cases[] = {
        {"the whole order", 1, colonnaOrdine, 2, 10, 8,
         intestazione +
             "Ordine F1: già evaso da un'altra postazione\nNon è stato registrato nulla."},
        {"the VITE row", 1, amb::fulfilment::colonnaDaEvadere, 2, 10, 8,
         intestazione + "Ordine F1, riga 1: cambiata da un'altra postazione\n"
                        "Sono state registrate solo le altre righe."},
    };
    putOrders();
    const KeptFiles initial = keep({"ambrelo.orf", "ambrelo.art", "ambrelo.tot", "ambrelo.mag"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program.reset();
        putBack(initial);
        startProgram();
        openChoice();
        click(1, colonnaOrdine);
        choice().bottone[1].click();
        ASSERT_TRUE(rows().visible());
        {
            ambtest::HeadlessHost otherHost;
            std::unique_ptr<amborf::Program> other;
            ambtest::startModule(other, otherHost, install(), {}, ambtest::Messages::Acknowledged);
            other->amborc().bottone[amb::docedit::ordiniEvasione].click();
            other->amborcc().bottone[1].click();
            ASSERT_TRUE(other->amborcr().visible());
            other->amborcr().elenco.userClickCell(c.row, c.column);
            other->amborcr().bottone[1].click();
            other->amborca().comando[amborf::caricoConferma].click();
            ASSERT_TRUE(other->amborc().visible());
        }
        host.clearMessages();
        rows().comando[amborf::caricoConferma].click();
        ASSERT_TRUE(list().visible());
        EXPECT_EQ(host.lastMessage().text, c.said);
        EXPECT_EQ(counter(Slot::MovimentiMagazzino).count, c.movements);
        EXPECT_DOUBLE_EQ(readRecord<RecArticolo>("ambrelo.art", 1).disponibile, c.stockVite);
        EXPECT_DOUBLE_EQ(readRecord<RecArticolo>("ambrelo.art", 2).disponibile, c.stockDado);
        EXPECT_DOUBLE_EQ(readRecord<RecRigaOrd>("ambrelo.orf", 1).evaso, 10);
        EXPECT_DOUBLE_EQ(readRecord<RecRigaOrd>("ambrelo.orf", 2).evaso, 4);
        EXPECT_EQ(readRecord<RecRigaOrd>("ambrelo.orf", 1).ordineevaso, 1);
    }
}

// A receipt of order 1 killed at each of its writes, as a crash or a power cut would stop it:
// no order row stands received without its load in force. After the next receipt (the person
// does it again), what the orders say was received of each article was loaded, and no work copy
// is left.
TEST_F(GoodsReceipt, AReceiptKilledAtAnyOfItsWritesNeverLeavesAnOrderReceivedWithoutItsLoads)
{
    putOrders();
    const std::filesystem::path folder =
        std::filesystem::path(companyFile("ambrelo.tot")).parent_path();
    // The installation as it was before the receipt, put back before each kill.
    const ambtest::FolderSnapshot before(root());
    // The first order listed, whole, to its rows form.
    const auto prepare = [&] { toRowsOfFirstOrder(); };
    const auto work = [&] { return confirm(); };
    // Of article n: received on the orders (records 1 and 201 hold VITE, 2 DADO), loaded in
    // force.
    const auto received = [&](int16_t n) {
        double q = 0;
        for (const long r : {1L, 2L, 201L})
            if (const RecRigaOrd o = readRecord<RecRigaOrd>("ambrelo.orf", r); o.articolo == n)
                q += o.evaso;
        return q;
    };
    bool lost = false, whole = false;
    const int changes = ambtest::killedAtEachChange(before, prepare, work, [&] {
        for (const int16_t a : {int16_t{1}, int16_t{2}})
            EXPECT_LE(received(a), loaded(a)) << "article " << a;
        lost = lost || loaded(1) == 0;
        whole = whole || received(1) == 10;

        // The next receipt.
        prepare();
        EXPECT_TRUE(work()) << host.lastMessage().text;
        program.reset();
        for (const int16_t a : {int16_t{1}, int16_t{2}})
            EXPECT_LE(received(a), loaded(a)) << "article " << a;
        EXPECT_EQ(readRecord<RecRigaOrd>("ambrelo.orf", 1).evaso, 10);
        EXPECT_EQ(ambtest::workCopies(folder), std::vector<std::string>{});
    });
    // Two loads and their articles, the count, the order, the articles' quantity on order.
    ASSERT_GE(changes, 6);
    before.putBack();
    EXPECT_TRUE(lost);
    EXPECT_TRUE(whole);
}

// A receipt of order 1 (10 VITE, 4 DADO) killed at each of its changes, then the next receipt
// of order 1 while it is listed, as the person would do it again: what order 1 received is
// loaded once, and the quantities on order fall by it once. Killed after the loads' count and
// before the order's receipts, the next one finishes those receipts and says so instead of
// loading the goods again.
TEST_F(GoodsReceipt, ReviewAReceiptKilledAtAnyChangeIsNotLoadedAgainByTheNextOne)
{
    putOrders();
    // Of article n: what the live orders still want of it, which the stock recalculation puts in
    // its quantity on order, and what that quantity says beyond it.
    const auto wanted = [&](int16_t n) {
        vb::Err err;
        vb::Archive<RecRigaOrd> orc(err), orf(err);
        EXPECT_TRUE(orf.open(companyFile("ambrelo.orf"), vb::Access::Read));
        const auto open =
            amb::archives::ordinatodaiordini(orc, 0, orf, counter(Slot::OrdiniFornitori).count, 2);
        EXPECT_TRUE(open);
        return open ? open->fornitore(n) : -1;
    };
    const auto beyond = [&](int16_t n) {
        return readRecord<RecArticolo>("ambrelo.art", n).ordinatofornitori - wanted(n);
    };
    const double beyond1 = beyond(1), beyond2 = beyond(2);
    const ambtest::FolderSnapshot before(root());
    const auto prepare = [&] { toRowsOfFirstOrder(); };
    const auto work = [&] { return confirm(); };
    bool finished = false;
    const int changes = ambtest::killedAtEachChange(before, prepare, work, [&] {
        const bool left = loaded(1) == 10 && readRecord<RecRigaOrd>("ambrelo.orf", 1).evaso == 0;

        // The next receipt of order 1, when it is listed.
        startProgram();
        openChoice();
        if (vb::trim(choice().elenco.textMatrix(1, colonnaOrdine)) == "F1") {
            click(1, colonnaOrdine);
            choice().bottone[1].click();
            host.clearMessages();
            EXPECT_TRUE(work()) << host.lastMessage().text;
            if (left) {
                finished = true;
                EXPECT_NE(host.lastMessage().text.find(
                              "Ordine F1, riga 1: già caricata da un ricevimento precedente"),
                          std::string::npos)
                    << host.lastMessage().text;
            }
        }
        program.reset();
        EXPECT_DOUBLE_EQ(loaded(1), 10);
        EXPECT_DOUBLE_EQ(loaded(2), 4);
        EXPECT_DOUBLE_EQ(readRecord<RecRigaOrd>("ambrelo.orf", 1).evaso, 10);
        EXPECT_DOUBLE_EQ(readRecord<RecRigaOrd>("ambrelo.orf", 2).evaso, 4);
        EXPECT_EQ(readRecord<RecRigaOrd>("ambrelo.orf", 1).ordineevaso, 1);
        if (left) {
            // The receipts finished take their quantities off the quantities on order too.
            EXPECT_DOUBLE_EQ(readRecord<RecArticolo>("ambrelo.art", 1).ordinatofornitori, 10);
            EXPECT_DOUBLE_EQ(readRecord<RecArticolo>("ambrelo.art", 2).ordinatofornitori, 0);
        }
        // Whatever the kill left of the quantities on order, never taken off twice, the stock
        // recalculation puts them as the orders' open rows leave them: of orders 2 and 3 only,
        // order 1 received whole.
        EXPECT_DOUBLE_EQ(wanted(1), 13);
        EXPECT_DOUBLE_EQ(wanted(2), 0);
        EXPECT_GE(beyond(1), beyond1);
        EXPECT_GE(beyond(2), beyond2);
    });
    ASSERT_GE(changes, 6);
    before.putBack();
    EXPECT_TRUE(finished);
}

TEST_F(GoodsReceipt, AChoiceOfMoreThanTwoHundredRowsIsRefusedBeforeAnyWrite)
{
    for (int k = 1; k <= 200; ++k)
        putRow(1, k, 1, 1, 1, 5);
    emptyBlock(2, 1);
    putRow(2, 1, 1, 2, 1, 2);
    setCount(Slot::OrdiniFornitori, 2);
    startProgram();
    openChoice();
    click(1, colonnaOrdine);
    click(201, colonnaOrdine);
    const std::string before = files();
    choice().bottone[1].click();
    EXPECT_EQ(host.lastMessage().text,
              "Un ricevimento merce può contenere al massimo 200 righe: ne sono state segnate 201");
    EXPECT_TRUE(choice().visible());
    EXPECT_EQ(files(), before);
}

// The receipt's rows, taken from the order, go back at the close box unasked while nothing was
// typed, and ask before they drop what was typed into them.
TEST_F(GoodsReceipt, TheRowsCloseBoxAsksOnlyWhenSomethingWasTyped)
{
    putOrders();
    toRowsOfFirstOrder();
    rows().userClose();
    EXPECT_FALSE(rows().visible());
    EXPECT_TRUE(list().visible());
    EXPECT_TRUE(host.messages().empty());
    openChoice();
    click(1, colonnaOrdine);
    choice().bottone[1].click();
    ASSERT_TRUE(rows().visible());
    EXPECT_EQ(ambtest::closeBoxFaults(rows(), host), std::vector<std::string>{});
}

TEST_F(GoodsReceipt, TheReceiptWindowsKeepTheirControlsInsideWithoutCoveringEachOther)
{
    putOrders();
    startProgram();
    const auto expectLaidOut = [](const forms::Form& f) {
        SCOPED_TRACE(f.name());
        ASSERT_TRUE(f.visible());
        EXPECT_EQ(ambtest::layoutFaults(f), std::vector<std::string>{});
    };
    list().bottone[amb::docedit::ordiniEvasione].click();
    expectLaidOut(header());
    header().bottone[1].click();
    expectLaidOut(choice());
    click(1, colonnaOrdine);
    choice().bottone[1].click();
    expectLaidOut(rows());
}

} // namespace
