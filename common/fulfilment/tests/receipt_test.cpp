// The confirmation of a goods receipt against supplier orders: load movements at cost, the
// articles' stock, average value, purchase price and progressives, and the orders' received
// quantities, quantities on order and fulfilled flags, all or nothing.

#include "common/archives/order_archive.h"
#include "common/fulfilment/fulfilment.h"
#include "common/fulfilment/order_choice.h"
#include "platform/forms/application.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/fixture.h"
#include "platform/testing/hand_bytes.h"
#include "platform/testing/headless_host.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using ambtest::f64;
using ambtest::i16;
using ambtest::pad;

using namespace amb::fulfilment;
using amb::docedit::RigaDoc;
using amb::records::CounterSlot;
using amb::records::RecArticolo;
using amb::records::RecContatore;
using amb::records::RecMovMag;
using amb::records::RecRigaOrd;

constexpr const char* dataErrata = "La data del movimento non è corretta";
// 16/03/2024 18:00.
constexpr double stamp = 45367.75;

// The four archives stay open for the whole test and share one error object, so a failure in any
// of them shows up in the same place. Tests read results both through these archives and as raw
// bytes from the files.
class Carico_ : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
        ASSERT_TRUE(art.open(companyFile("ambrelo.art")));
        ASSERT_TRUE(mag.open(companyFile("ambrelo.mag")));
        ASSERT_TRUE(orf.open(companyFile("ambrelo.orf")));
        settings.config[1] = "1"; // euro, 2 price decimals
        article(1, "VITE", 0, 0);
        article(2, "DADO", 4, 3);
        // This count agrees with articoli below, which is the limit passed to carica: a row naming
        // article 3 lies past it.
        slot(CounterSlot::Articoli, 2);
        foot.data = "16/03/2024";
        foot.descrizione = "Carico da ordine fornitore";
        foot.documento = "DDT 77";
        foot.fornitore = 3;
        // A fixed clock makes the time stamp in a movement predictable, which the byte comparison
        // depends on.
        foot.adesso = [] { return stamp; };
        host.setAutoAcknowledge(true);
    }
    // The shared error object must be clean at the end. A test that provokes an error on purpose
    // has to use an error object of its own or clear this one before it returns.
    void TearDown() override { EXPECT_FALSE(err) << err.description(); }

    // The whole record is replaced, so calling this again for the same article also resets its
    // progressives. The purchase price of 1.5 is what a load at price 0 is expected to leave in
    // place.
    void article(long n, const char* codice, double disponibile, double medio)
    {
        RecArticolo a;
        a.codice = codice;
        a.disponibile = disponibile;
        a.valoremedio = medio;
        a.prezzoacquisto = 1.5;
        ASSERT_TRUE(art.put(n, a));
    }
    // The index is used as it stands and the tests fill rows from 1 on. The row comes back by
    // reference so that a caller can also set its origine.
    RigaDoc& line(int r, int16_t numart, double quantita, double prezzo, int16_t sc1 = 0,
                  int16_t sc2 = 0)
    {
        RigaDoc& g = righe[static_cast<size_t>(r)];
        g.numart = numart;
        g.descrizione = "Riga";
        g.quantita = quantita;
        g.prezzo = prezzo;
        g.sconto1 = sc1;
        g.sconto2 = sc2;
        g.iva = 1;
        return g;
    }
    void slot(CounterSlot s, int16_t count)
    {
        RecContatore c;
        c.count = count;
        ASSERT_TRUE(tot.write(s, c));
    }
    // The order archive is not among these. Orders to be received reach carica through
    // foot.ordini, prepared beforehand by preparaconsegne.
    ArchiviCarico archives()
    {
        return {tot, art, mag, [this](const std::string& name) { return companyFile(name); }};
    }
    Esito run()
    {
        ArchiviCarico a = archives();
        return carica(app, settings, a, righe, articoli, foot);
    }
    // A missing file reads as an empty string, so a comparison with "" holds whether the file is
    // absent or has no records.
    std::string bytes(const char* name) const
    {
        const std::string p = companyFile(name);
        return vb::fileExists(p) ? readBytes(p) : std::string();
    }
    // Article records are 327 bytes long and numbered from 1, and the fields read here are 8-byte
    // doubles. The stock of article 2, at offset 123, therefore starts at byte 327 + 123 = 450.
    std::string articleField(long n, size_t at) const
    {
        return bytes("ambrelo.art").substr(static_cast<size_t>(n - 1) * 327 + at, 8);
    }
    // The rows of the supplier order below, as a list shows them.
    static inline const amb::archives::RigaOrdine viti{1, "VITI", "PZ", 10, 5, 0, 1, 0, 0};
    // The same row values go into the stored order and into the deliveries as the row that was
    // listed. The two agree until another write changes the stored row, which is how a test sets
    // up a stale list.
    static inline const amb::archives::RigaOrdine dadi{2, "DADI", "PZ", 4, 2, 0, 1, 0, 0};
    // A supplier order of supplier 3, numbered `numero`: article 1, 10 ordered, and article 2,
    // 4 ordered.
    long storeOrder(const std::string& numero = "7")
    {
        amb::archives::Ordine o;
        o.numero = numero;
        o.data = "20240301";
        o.cliente = 3;
        o.righe[1] = viti;
        o.righe[2] = dadi;
        return amb::archives::nuovoordine(tot, orf, o, 45300, CounterSlot::OrdiniFornitori).block;
    }

    ambtest::HeadlessHost host;
    forms::Application app{host};
    amb::printing::Settings settings{install(), 0};
    // Members are built in the order they are declared: host has to precede app, and err has to
    // precede the archives that take it.
    vb::Err err;
    amb::archives::CountersFile tot{err};
    vb::Archive<RecArticolo> art{err};
    vb::Archive<RecMovMag> mag{err};
    vb::Archive<RecRigaOrd> orf{err};
    std::vector<RigaDoc> righe = std::vector<RigaDoc>(201);
    long articoli = 2;
    Carico foot;
};

// Two rows of one article on a stock of 0: 10 at 5.00, then 10 at 7.00. The article and the
// movements byte for byte against hand-made bytes.
TEST_F(Carico_, TwoLoadsOfOneArticleAverageTheirCostAndAreWrittenByteForByte)
{
    // The first load gives an average of 5. The second gives (10 × 5 + 10 × 7) / 20 = 6, the
    // purchases add up to 50 + 70 = 120, and the purchase price is that of the last load, 7.
    line(1, 1, 10, 5);
    righe[2].descrizione = "Solo testo"; // no article: no movement
    line(3, 1, 10, 7);
    ASSERT_EQ(run(), Esito::Fatto);
    EXPECT_EQ(articleField(1, 91), f64(7.00));   // purchase price
    EXPECT_EQ(articleField(1, 99), f64(6.00));   // average value
    EXPECT_EQ(articleField(1, 123), f64(20));    // stock
    EXPECT_EQ(articleField(1, 171), f64(20));    // purchased quantity
    EXPECT_EQ(articleField(1, 187), f64(120.0)); // purchases amount
    // Both movements share these leading 74 bytes and differ in the 20 that follow, where
    // quantity, price and the two discounts stand.
    const std::string load = std::string("20240316") + pad("Carico da ordine fornitore", 40) +
                             i16(1) + pad("DDT 77", 12) + f64(stamp) + i16(1) + i16(3);
    const std::string expected =
        load + f64(10) + f64(5) + i16(0) + i16(0) + load + f64(10) + f64(7) + i16(0) + i16(0);
    // The text row between the two loads leaves no gap: row 3 becomes movement 2.
    EXPECT_EQ(bytes("ambrelo.mag"), expected);
    const RecContatore m = tot.read(CounterSlot::MovimentiMagazzino);
    EXPECT_EQ(m.count, 2);
    EXPECT_EQ(m.changed, 1);
}

TEST_F(Carico_, ThePriceBasisDecidesTheCostAndTheAverageRules)
{
    struct Case
    {
        const char* what;
        const char* decimali; // price decimals of the settings
        BasePrezzo base;
        double disponibile, medio; // article 2 before
        double quantita, prezzo;
        int16_t sc1, sc2;
        double acquisto, media, stock, importo; // after
        double movimento;                       // the movement's price
    };
    // Discounts apply one after the other: 100 less 10 % is 90, less 5 % is 85.5, not 85.
    // Weighting would give wrong averages in three cases, so the old average or the new price is
    // expected instead: unloading 4 of 4 keeps 3, a load at price 0 keeps 3 where weighting gives
    // 12 / 8 = 1.5, and 10 at 7 on a stock of -5 gives 7 where weighting gives (70 - 25) / 5 = 9.
    const Case cases[] = {
        {"Vendita 1 takes the discounts", "2", BasePrezzo::Vendita1, 0, 0, 1, 100, 10, 5, 85.5,
         85.5, 1, 85.5, 85.5},
        {"Acquisto loads at the price", "2", BasePrezzo::Acquisto, 0, 0, 1, 100, 10, 5, 100, 100, 1,
         100, 100},
        {"minus the stock keeps the average", "2", BasePrezzo::Acquisto, 4, 3, -4, 9, 0, 0, 9, 3, 0,
         -36, 9},
        {"price 0 keeps the purchase price and the average", "2", BasePrezzo::Acquisto, 4, 3, 4, 0,
         0, 0, 1.5, 3, 8, 0, 0},
        {"a load on a stock below 0 takes its price", "2", BasePrezzo::Acquisto, -5, 5, 10, 7, 0, 0,
         7, 7, 5, 70, 7},
        // The movement keeps the net price as worked out; the article takes it rounded.
        {"average and price rounded to the price decimals", "2", BasePrezzo::Acquisto, 1, 1, 2,
         1.004, 0, 0, 1.0, 1.0, 3, 2.01, 1.004},
        {"7.3333 less 10 % at two price decimals", "2", BasePrezzo::Vendita1, 0, 0, 3, 7.3333, 10,
         0, 6.60, 6.60, 3, 19.81, 6.6033},
        {"7.3333 less 10 % at three price decimals", "3", BasePrezzo::Vendita1, 0, 0, 3, 7.3333, 10,
         0, 6.603, 6.603, 3, 19.81, 6.6033},
        {"7.3333 less 10 % at four price decimals", "4", BasePrezzo::Vendita1, 0, 0, 3, 7.3333, 10,
         0, 6.6033, 6.6033, 3, 19.8099, 6.6033},
    };
    // The cases share one set of files, so each sets up its state again. With the movement counter
    // back at 0 the load takes number 1 once more, and mag.get(1) reads the movement of the
    // current case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.config[5] = c.decimali;
        article(2, "DADO", c.disponibile, c.medio);
        slot(CounterSlot::MovimentiMagazzino, 0);
        righe.assign(201, RigaDoc{});
        line(1, 2, c.quantita, c.prezzo, c.sc1, c.sc2);
        foot.base = c.base;
        ASSERT_EQ(run(), Esito::Fatto);
        const RecArticolo a = art.get(2);
        EXPECT_DOUBLE_EQ(a.prezzoacquisto, c.acquisto);
        EXPECT_DOUBLE_EQ(a.valoremedio, c.media);
        EXPECT_DOUBLE_EQ(a.disponibile, c.stock);
        // The amount comes from the unrounded net price and is then rounded to the price decimals:
        // 3 × 6.6033 = 19.8099, which becomes 19.81 at two or three decimals and stays 19.8099 at
        // four. Using the rounded 6.60 would give 19.80.
        EXPECT_DOUBLE_EQ(a.importoacquisti, c.importo);
        // The discount itself is rounded to two decimals whatever the setting: 10 % of 7.3333 is
        // 0.73, so the net price is 6.6033 rather than 6.59997.
        EXPECT_DOUBLE_EQ(mag.get(1).prezzo, c.movimento);
    }
    EXPECT_EQ(baseprezzo('0'), BasePrezzo::Vendita1);
    EXPECT_EQ(baseprezzo('1'), BasePrezzo::Vendita2);
    EXPECT_EQ(baseprezzo('2'), BasePrezzo::Acquisto);
    // A blank setting counts as the purchase basis, the same as '2'.
    EXPECT_EQ(baseprezzo(' '), BasePrezzo::Acquisto);
}

TEST_F(Carico_, AWrongDateWritesNothingAndRowsWithoutArticleOrQuantityOnlyMarkTheSlot)
{
    // This row could be loaded, so nothing but the date can stop the receipt in the loop below.
    line(1, 1, 10, 5);
    slot(CounterSlot::MovimentiMagazzino, 0);
    const std::string before = bytes("ambrelo.art") + bytes("ambrelo.tot");
    // A day of one digit, a day the month does not have and an empty date are all refused.
    for (const char* date : {"1/03/2024", "31/02/2024", ""}) {
        SCOPED_TRACE(date);
        host.clearMessages();
        foot.data = date;
        EXPECT_EQ(run(), Esito::DataErrata);
        EXPECT_EQ(host.lastMessage().text, dataErrata);
        EXPECT_EQ(bytes("ambrelo.art") + bytes("ambrelo.tot"), before);
        EXPECT_EQ(bytes("ambrelo.mag"), "");
    }
    foot.data = "16/03/2024";
    righe.assign(201, RigaDoc{});
    line(1, 1, 0, 5); // no quantity
    line(2, 3, 2, 5); // past the article count
    line(3, 0, 2, 5); // no article
    ASSERT_EQ(run(), Esito::Fatto);
    EXPECT_EQ(bytes("ambrelo.mag"), "");
    // The first 654 bytes of the snapshot are the two article records, 2 × 327, ahead of the
    // counters.
    EXPECT_EQ(bytes("ambrelo.art").substr(0, 654), before.substr(0, 654));
    const RecContatore m = tot.read(CounterSlot::MovimentiMagazzino);
    EXPECT_EQ(m.count, 0);
    // The counter slot is written even when no row yields a movement: the count stays at 0 but the
    // changed flag is set.
    EXPECT_EQ(m.changed, 1);
}

// The orders' writes of the receipt go with the movements: the received block and the
// article's quantity on order byte for byte; a failure of either puts everything back.
TEST_F(Carico_, TheReceivedOrderIsWrittenWithTheLoadsOrNotAtAll)
{
    // The expected bytes further down rely on the order taking the first block, with its rows in
    // records 1 and 2.
    ASSERT_EQ(storeOrder(), 1);
    // Reading the record first keeps the stock and prices set by the fixture. The quantities on
    // order match the open quantities of the order's two rows, 10 and 4.
    RecArticolo a = art.get(1);
    a.ordinatofornitori = 10;
    ASSERT_TRUE(art.put(1, a));
    a = art.get(2);
    a.ordinatofornitori = 4;
    ASSERT_TRUE(art.put(2, a));
    // The snapshots come before preparaconsegne, so the comparisons after a refused receipt also
    // show that preparing left nothing changed in the files.
    const std::string orders = bytes("ambrelo.orf");
    const std::string before = bytes("ambrelo.art") + bytes("ambrelo.tot");

    // 12 of the 10 ordered received, 4 of the 4: the order is fulfilled, and article 1's
    // quantity on order falls by the open 10 only.
    const std::vector<ConsegnaOrdine> consegne = {{1, 1, 12, viti}, {1, 2, 4, dadi}};
    line(1, 1, 12, 5);
    line(2, 2, 4, 2);
    Conferma c;
    ASSERT_TRUE(
        preparaconsegne(app, tot, orf, art, consegne, QuantitaOrdinate::Fornitori, "Ordine", c));
    // These prepared orders serve twice, in the first refused attempt and in the final run, so a
    // refusal must leave them usable.
    foot.ordini = c.ordini;

    // The movements file refuses the movements: the orders and articles written before are
    // put back and the form closes.
    {
        // A separate error object keeps this expected failure out of the one checked in TearDown.
        vb::Err readErr;
        vb::Archive<RecMovMag> readOnly(readErr);
        ASSERT_TRUE(readOnly.open(companyFile("ambrelo.mag"), vb::Access::Read));
        ArchiviCarico ro{tot, art, readOnly,
                         [this](const std::string& name) { return companyFile(name); }};
        EXPECT_EQ(carica(app, settings, ro, righe, articoli, foot), Esito::Interrotta);
        EXPECT_NE(host.lastMessage().text.find("ambrelo.mag"), std::string::npos);
        EXPECT_EQ(bytes("ambrelo.orf"), orders);
        EXPECT_EQ(bytes("ambrelo.art") + bytes("ambrelo.tot"), before);
        readErr.clear();
    }
    // The order archive cannot be written: refused before any movement, the form stays.
    {
        // This archive reports to the shared error object, which is why err has to be cleared at
        // the end of the block.
        vb::Archive<RecRigaOrd> readOnly(err);
        orf.close();
        ASSERT_TRUE(readOnly.open(companyFile("ambrelo.orf"), vb::Access::Read));
        // carica is given no order archive, so the prepared orders carry the one they were
        // prepared with. They have to be prepared again here to make the writes go to the
        // read-only archive.
        Conferma r;
        ASSERT_TRUE(preparaconsegne(app, tot, readOnly, art, consegne, QuantitaOrdinate::Fornitori,
                                    "Ordine", r));
        // Working on a copy leaves foot.ordini tied to orf, which is reopened below for the final
        // run.
        Carico f = foot;
        f.ordini = r.ordini;
        ArchiviCarico arch = archives();
        EXPECT_EQ(carica(app, settings, arch, righe, articoli, f), Esito::ScritturaFallita);
        EXPECT_NE(host.lastMessage().text.find("ambrelo.orf"), std::string::npos);
        EXPECT_EQ(bytes("ambrelo.orf"), orders);
        EXPECT_EQ(bytes("ambrelo.art") + bytes("ambrelo.tot"), before);
        EXPECT_EQ(bytes("ambrelo.mag"), "");
        err.clear();
        readOnly.close();
        ASSERT_TRUE(orf.open(companyFile("ambrelo.orf")));
    }

    // After two refusals the same receipt must go through in full, as if it were the first
    // attempt.
    ASSERT_EQ(run(), Esito::Fatto);
    std::string expected = orders;
    // Record 1: 12 received and the fulfilled flag; record 2: 4 received.
    expected.replace(200, 8, f64(12));
    // The fulfilled flag is expected in the order's first record alone. Records are 284 bytes
    // long, so the received quantity of record 2 lies at 284 + 200 = 484.
    expected.replace(240, 2, i16(1));
    expected.replace(284 + 200, 8, f64(4));
    EXPECT_EQ(bytes("ambrelo.orf"), expected);
    // Receiving 12 against 10 on order stops at 0 instead of going to -2, while the stock takes
    // all 12.
    EXPECT_EQ(articleField(1, 155), f64(0));
    EXPECT_EQ(articleField(2, 155), f64(0));
    EXPECT_EQ(articleField(1, 123), f64(12));
    EXPECT_EQ(articleField(2, 123), f64(8));
    EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 2);
}

// Rows chosen from the list that another desk received meanwhile: under the order's lock they
// are left out and named, and their lines load nothing; an order found fulfilled takes none,
// and with nothing left no movement is written at all.
TEST_F(Carico_, RowsReceivedElsewhereSinceTheListLoadNothing)
{
    const std::string intestazione =
        "Queste righe sono cambiate da quando sono state elencate e non sono state evase:\n";
    struct Case
    {
        const char* what;
        const char* numero;                           // of the order stored for the case
        std::vector<amb::archives::Consegna> altrove; // received at the other desk
        Esito esito;
        long movimenti;          // written by this receipt
        double carico1, carico2; // loaded into articles 1 and 2
        std::string detto;
    };
    // The first case leaves row 2 to be received: one movement and 4 pieces into article 2. In the
    // second nothing is left, so the outcome is Esclusa and not Fatto. Order 7 stays in the
    // archive, so order 8 gets a block of its own.
    const Case cases[] = {
        {"row 1 received elsewhere",
         "7",
         {{1, 10, viti}},
         Esito::Fatto,
         1,
         0,
         4,
         intestazione + "Ordine 7, riga 1: cambiata da un'altra postazione\n"
                        "Sono state registrate solo le altre righe."},
        {"the whole order received elsewhere",
         "8",
         {{1, 10, viti}, {2, 4, dadi}},
         Esito::Esclusa,
         0,
         0,
         0,
         intestazione + "Ordine 8: già evaso da un'altra postazione\n"
                        "Non è stato registrato nulla."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long blocco = storeOrder(c.numero);
        const long first = amb::archives::primorecordordine(blocco);
        const std::vector<ConsegnaOrdine> consegne = {{blocco, 1, 10, viti}, {blocco, 2, 4, dadi}};
        righe.assign(201, RigaDoc{});
        // origine ties a document line to the order record it came from, and the rows of an order
        // lie in consecutive records. Through it the receipt can tell which lines to drop when an
        // order row is left out.
        line(1, 1, 10, 5).origine = first;
        line(2, 2, 4, 2).origine = first + 1;
        // The preparation has to come before the other desk's write. Done afterwards, it would
        // meet the changed rows itself and the check made inside carica would go untested.
        Conferma prepared;
        ASSERT_TRUE(preparaconsegne(app, tot, orf, art, consegne, QuantitaOrdinate::Fornitori,
                                    "Ordine", prepared));
        foot.ordini = prepared.ordini;
        {
            // A second handle on the same file, with its own error object, plays the other desk.
            vb::Err otherErr;
            vb::Archive<RecRigaOrd> elsewhere(otherErr);
            ASSERT_TRUE(elsewhere.open(companyFile("ambrelo.orf")));
            amb::archives::ArticoliOrdine nessuno{art, 0};
            ASSERT_EQ(amb::archives::evadirighe(elsewhere, nessuno, blocco, c.altrove).stato,
                      vb::SaveStatus::Written);
        }
        // Stock and counter are read after the other desk's write and compared as differences,
        // because the articles are not reset between the cases.
        const double stock1 = art.get(1).disponibile;
        const double stock2 = art.get(2).disponibile;
        const long movements = tot.read(CounterSlot::MovimentiMagazzino).count;
        host.clearMessages();
        EXPECT_EQ(run(), c.esito);
        // A message is expected even when the outcome is Fatto, since the rows left out must be
        // named to the user.
        ASSERT_FALSE(host.messages().empty());
        EXPECT_EQ(host.lastMessage().text, c.detto);
        EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, movements + c.movimenti);
        EXPECT_EQ(art.get(1).disponibile, stock1 + c.carico1);
        EXPECT_EQ(art.get(2).disponibile, stock2 + c.carico2);
        // Each row received once.
        EXPECT_EQ(orf.get(first).evaso, 10);
        EXPECT_EQ(orf.get(first + 1).evaso, 4);
    }
}

TEST_F(Carico_, TwoReceiptsAtOnceTakeDistinctMovementsAndCountEveryPiece)
{
    // Each process opens its own handles on the files, so the fixture's are closed first and
    // reopened for the checks.
    tot.close();
    art.close();
    mag.close();
    orf.close();
    constexpr int rounds = 20;
    const auto done = ambtest::inTwoProcesses([&](int process) {
        vb::Err e;
        amb::archives::CountersFile t(e);
        vb::Archive<RecArticolo> a(e);
        vb::Archive<RecMovMag> m(e);
        if (!t.open(companyFile("ambrelo.tot")) || !a.open(companyFile("ambrelo.art")) ||
            !m.open(companyFile("ambrelo.mag")))
            return false;
        ArchiviCarico archivi{t, a, m,
                              [this](const std::string& name) { return companyFile(name); }};
        std::vector<RigaDoc> lines(201);
        lines[1].numart = 1;
        // The quantity is the process number, 1 or 2, so a movement shows which process wrote it.
        lines[1].quantita = process;
        lines[1].prezzo = 5;
        ambtest::HeadlessHost h;
        h.setAutoAcknowledge(true);
        forms::Application ap{h};
        // A round counts as failed also when carica reports success but an error is left in e.
        for (int i = 0; i < rounds; ++i)
            if (carica(ap, settings, archivi, lines, 2, foot) != Esito::Fatto || e)
                return false;
        return true;
    });
    ASSERT_TRUE(done.first);
    ASSERT_TRUE(done.second);
    ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
    ASSERT_TRUE(art.open(companyFile("ambrelo.art")));
    ASSERT_TRUE(mag.open(companyFile("ambrelo.mag")));
    ASSERT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 2 * rounds);
    // Had two receipts taken the same number, one movement would have overwritten the other and
    // one of these counts would fall short of 20.
    int ones = 0, twos = 0;
    for (long n = 1; n <= 2 * rounds; ++n) {
        const RecMovMag m = mag.get(n);
        ones += m.quantita == 1 ? 1 : 0;
        twos += m.quantita == 2 ? 1 : 0;
    }
    EXPECT_EQ(ones, rounds);
    EXPECT_EQ(twos, rounds);
    const RecArticolo a = art.get(1);
    // The 20 loads of 1 and 20 loads of 2 make 60 pieces. A process that updated the article from
    // a stale copy would lose some of them.
    EXPECT_EQ(a.disponibile, 3 * rounds);
    EXPECT_EQ(a.qtaacquistata, 3 * rounds);
    // 60 pieces at 5 make 300, which is 15 for each pair of rounds.
    EXPECT_DOUBLE_EQ(a.importoacquisti, 15.0 * rounds);
}

} // namespace
