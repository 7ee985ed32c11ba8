// The order block reader and writer against bytes laid out by hand.

#include "common/archives/order_archive.h"
#include "common/archives/tests/company_folder.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/hand_bytes.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

namespace {

using amb::archives::CondizioniOrdine;
using amb::archives::CountersFile;
using amb::archives::leggiordine;
using amb::archives::nuovoordine;
using amb::archives::Ordine;
using amb::archives::SceltaPrezzo;
using amb::records::CounterSlot;
using amb::records::RecContatore;
using amb::records::RecRigaOrd;
using ambtest::f64;
using ambtest::i16;
using ambtest::pad;

constexpr size_t L = 284;

class OrderArchive : public amb::archives::testing::CompanyFolder
{
protected:
    void SetUp() override
    {
        CompanyFolder::SetUp();
        ASSERT_TRUE(tot.open(path("ambrelo.tot")));
        ASSERT_TRUE(orc.open(path("ambrelo.orc")));
    }
    void TearDown() override
    {
        orc.close();
        tot.close();
        EXPECT_EQ(err.code(), vb::ErrorCode::None) << err.description();
        CompanyFolder::TearDown();
    }
    std::string record(long n)
    {
        return bytes("ambrelo.orc").substr(static_cast<size_t>(n - 1) * L, L);
    }
    std::string slot14() { return bytes("ambrelo.tot").substr(13 * 12, 12); }
    // New archives holding orders 57 (deleted), 58 and 59 of 2024 in blocks 1 to 3, the last
    // number 59.
    void ordersOf2024()
    {
        putBytes("ambrelo.tot", "");
        putBytes("ambrelo.orc", "");
        putBytes("ambrelo.alt", "");
        ASSERT_TRUE(tot.open(path("ambrelo.tot")));
        ASSERT_TRUE(orc.open(path("ambrelo.orc")));
        for (const char* n : {"57", "58", "59"}) {
            Ordine o = sample();
            o.numero = n;
            ASSERT_NE(nuovoordine(tot, orc, o, 45000.5).block, 0);
        }
        ASSERT_EQ(amb::archives::eliminaordine(orc, 1), std::nullopt);
    }

    static Ordine sample()
    {
        Ordine o;
        o.numero = "58";
        o.data = "20240315";
        o.dataevasione = "20241231";
        o.cliente = 3;
        o.testi = {{{"ORDINE DI PROVA", "RIF 2", "RIF 3"},
                    {"SEDE SRL", "UFFICIO ACQUISTI", "VIA ROMA 1"},
                    {"50100", "FIRENZE", "ignored"},
                    {"CORRIERE SPA", "VIA DEI TRASPORTI", "PRATO"}}};
        o.condizioni = {1, 0, 59, SceltaPrezzo::Prezzo2};
        o.impegnati = true;
        o.ordineevaso = 1; // a new order is stored open whatever it says
        auto& r1 = o.righe[1];
        r1.articolo = 7;
        // 60 characters: the last ten are not stored.
        r1.descrizione = std::string(40, 'A') + std::string(10, 'B') + std::string(10, 'C');
        r1.um = "PZ";
        r1.quantita = 2.5;
        r1.prezzo = 100.25;
        r1.evaso = 1; // a new order stores nothing fulfilled
        r1.iva = 22;
        r1.sconto1 = 10;
        r1.sconto2 = 5;
        o.righe[2].descrizione = "RIGA DI TESTO";
        return o;
    }
    // Record k of sample() stored at 45000.5, field by field in disk order.
    static std::string expectedNew(int k)
    {
        static const char* const texts[4][3] = {{"ORDINE DI PROVA", "RIF 2", "RIF 3"},
                                                {"SEDE SRL", "UFFICIO ACQUISTI", "VIA ROMA 1"},
                                                {"50100", "FIRENZE", "10x1"},
                                                {"CORRIERE SPA", "VIA DEI TRASPORTI", "PRATO"}};
        const int t = k <= 4 ? k - 1 : 3;
        const bool r1 = k == 1;
        std::string rec = pad("58", 10) + "20240315" + i16(3) + pad(texts[t][0], 40) +
                          pad(texts[t][1], 40) + pad(texts[t][2], 40) + i16(r1 ? 7 : 0) +
                          pad(r1       ? std::string(40, 'A')
                              : k == 2 ? "RIGA DI TESTO"
                                       : "",
                              40) +
                          pad(r1 ? "PZ" : "", 2) + f64(r1 ? 2.5 : 0) + f64(r1 ? 100.25 : 0) +
                          f64(0) + std::string(24, '\0') + "20241231" + i16(0) + "1" +
                          i16(r1 ? 22 : 0) + i16(r1 ? 10 : 0) + i16(r1 ? 5 : 0) + f64(45000.5) +
                          pad(r1 ? std::string(10, 'B') : "", 10) + std::string(15, '\0') + i16(0);
        return rec;
    }

    vb::Err err;
    CountersFile tot{err};
    vb::Archive<RecRigaOrd> orc{err};
};

TEST_F(OrderArchive, NewOrderWritesTheWholeBlockAndRaisesSlot14)
{
    RecContatore before;
    before.count = 0;
    before.changed = 1;
    before.lastNumber = 57;
    before.serial = 3;
    ASSERT_TRUE(tot.write(CounterSlot::OrdiniClienti, before));
    const auto added = nuovoordine(tot, orc, sample(), 45000.5);
    ASSERT_EQ(added.messaggio, "");
    EXPECT_EQ(added.block, 1);
    EXPECT_EQ(bytes("ambrelo.orc").size(), 200 * L);
    for (int k : {1, 2, 3, 4, 5, 200}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(record(k), expectedNew(k));
    }
    // Count 1, the flags and the serial as they were, the last number the order's.
    EXPECT_EQ(slot14(), i16(1) + i16(1) + i16(0) + i16(58) + ambtest::f32(3));
}

TEST_F(OrderArchive, ReadBackGivesTheHeaderTheConditionsAndFiftyCharacters)
{
    ASSERT_EQ(nuovoordine(tot, orc, sample(), 45000.5).block, 1);
    const Ordine o = leggiordine(orc, 1);
    EXPECT_EQ(o.numero, "58");
    EXPECT_EQ(o.data, "20240315");
    EXPECT_EQ(o.dataevasione, "20241231");
    EXPECT_EQ(o.cliente, 3);
    EXPECT_EQ(o.testi[1][2], "VIA ROMA 1");
    EXPECT_EQ(o.testi[3][0], "CORRIERE SPA");
    EXPECT_EQ(o.condizioni, (CondizioniOrdine{1, 0, 59, SceltaPrezzo::Prezzo2}));
    EXPECT_TRUE(o.impegnati);
    EXPECT_EQ(o.ordineevaso, 0);
    EXPECT_EQ(o.dataora, 45000.5);
    EXPECT_EQ(o.righe[1].descrizione, std::string(40, 'A') + std::string(10, 'B'));
    EXPECT_EQ(o.righe[1].um, "PZ");
    EXPECT_EQ(o.righe[1].evaso, 0);
    EXPECT_EQ(o.righe[2].descrizione, "RIGA DI TESTO");
    EXPECT_EQ(o.letti.size(), 200u);
}

// A block the file ends inside reads as each record read on its own gives it: the record cut
// short with zeros past the end, those after it empty; read into an order that held the whole
// block read before, nothing of that earlier read is left.
TEST_F(OrderArchive, ABlockTheFileEndsInsideReadsAsItsRecordsOneByOne)
{
    ASSERT_EQ(nuovoordine(tot, orc, sample(), 45000.5).block, 1);
    Ordine o;
    ASSERT_TRUE(leggiordine(orc, 1, o));
    ASSERT_EQ(o.righe[2].descrizione, "RIGA DI TESTO");
    const std::string whole = bytes("ambrelo.orc");
    orc.close();
    putBytes("ambrelo.orc", whole.substr(0, L + 150));
    ASSERT_TRUE(orc.open(path("ambrelo.orc")));
    ASSERT_TRUE(leggiordine(orc, 1, o));
    EXPECT_EQ(o.numero, "58");
    EXPECT_EQ(o.righe[2].descrizione.substr(0, 8), "RIGA DI ");
    EXPECT_EQ(o.letti[1].quantita, 0);
    EXPECT_EQ(vb::encodeRecord(o.letti[2]), vb::encodeRecord(RecRigaOrd{}));
    ASSERT_EQ(o.letti.size(), 200u);
    for (long n = 1; n <= 200; ++n)
        EXPECT_EQ(vb::encodeRecord(o.letti[static_cast<size_t>(n - 1)]),
                  vb::encodeRecord(orc.get(n)))
            << "record " << n;
}

// One character a code: 0 to 9, then the letters; nothing chosen (and what the lists cannot
// hold) a blank, so that the codes after it keep their places.
TEST_F(OrderArchive, ConditionsKeepOneCharacterForEveryCode)
{
    struct Case
    {
        int posizione;
        char codice;
    } cases[] = {{0, '0'},  {9, '9'},  {10, 'A'}, {35, 'Z'}, {36, 'a'},
                 {59, 'x'}, {-1, ' '}, {60, ' '}, {-7, ' '}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.posizione);
        EXPECT_EQ(amb::archives::codicecondizione(c.posizione), c.codice);
        if (c.posizione >= -1 && c.posizione <= 59) {
            EXPECT_EQ(amb::archives::posizionecondizione(c.codice), c.posizione);
        }
    }
    EXPECT_EQ(amb::archives::testocondizioni({-1, 2, 10, SceltaPrezzo::Nessuna}), " 2A2");
    EXPECT_EQ(amb::archives::leggicondizioni(" 2A2"),
              (CondizioniOrdine{-1, 2, 10, SceltaPrezzo::Nessuna}));
    // The old two-character "-1" reads as nothing chosen, not as a shifted code.
    EXPECT_EQ(amb::archives::leggicondizioni("").pagamento, -1);
    EXPECT_EQ(amb::archives::posizionecondizione('-'), -1);
    EXPECT_EQ(amb::archives::posizionecondizione('y'), -1);
}

// A new order's number is taken for good under the slot's lock: refused, nothing written and
// the first free number above the last proposed, when a stored document of the register and year
// carries it (not a deleted one, not one of another year, not one of another register); the last
// number only ever rises to a number the slot holds. The same for the supplier orders, the
// processing entries and the deposits, each in its own register.
TEST_F(OrderArchive, ANumberIsTakenWhenFreeAndTheLastNumberNeverGoesDown)
{
    struct Case
    {
        const char* numero;
        const char* data;
        CounterSlot slot;
        long proposed; // 0: stored
        int16_t last;  // the slot's last number after it
    };
    const Case cases[] = {
        {"58", "20240315", CounterSlot::OrdiniClienti, 60, 59},
        {"58/B", "20241201", CounterSlot::OrdiniClienti, 60, 59},
        {"59", "20240101", CounterSlot::OrdiniClienti, 60, 59},
        {"57", "20240315", CounterSlot::OrdiniClienti, 0, 59}, // deleted: its number is free
        {"58", "20250102", CounterSlot::OrdiniClienti, 0, 59},
        {"10", "20240315", CounterSlot::OrdiniClienti, 0, 59},
        {"100", "20240315", CounterSlot::OrdiniClienti, 0, 100},
        {"B12", "20240315", CounterSlot::OrdiniClienti, 0, 59},
        {"", "20240315", CounterSlot::OrdiniClienti, 0, 59},
        {"40000", "20240315", CounterSlot::OrdiniClienti, 0, 59},
        {"58", "20240315", CounterSlot::OrdiniFornitori, 0, 58},
        {"58", "20240315", CounterSlot::ContiLavorazione, 0, 58},
        {"58", "20240315", CounterSlot::ContiDeposito, 0, 58},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.numero) + " " + c.data + " slot " +
                     std::to_string(static_cast<int>(c.slot)));
        // Orders 57 (deleted), 58 and 59 of 2024 in the customer orders, the last number 59;
        // the other registers empty, their last number 58.
        ASSERT_NO_FATAL_FAILURE(ordersOf2024());
        for (const CounterSlot other : {CounterSlot::OrdiniFornitori, CounterSlot::ContiLavorazione,
                                        CounterSlot::ContiDeposito}) {
            RecContatore last;
            last.lastNumber = 58;
            ASSERT_TRUE(tot.write(other, last));
        }
        vb::Archive<RecRigaOrd> alt(err);
        ASSERT_TRUE(alt.open(path("ambrelo.alt")));
        vb::Archive<RecRigaOrd>& archive = c.slot == CounterSlot::OrdiniClienti ? orc : alt;
        const std::string file =
            c.slot == CounterSlot::OrdiniClienti ? "ambrelo.orc" : "ambrelo.alt";
        const RecContatore before = tot.read(c.slot);
        const std::string written = bytes(file);
        Ordine o = sample();
        o.numero = c.numero;
        o.data = c.data;
        const auto added = nuovoordine(tot, archive, o, 46000.5, c.slot);
        if (c.proposed != 0) {
            EXPECT_EQ(added.block, 0);
            ASSERT_TRUE(added.numeroUsato.has_value());
            EXPECT_EQ(added.numeroUsato->proposed, c.proposed);
            EXPECT_EQ(added.messaggio, "Il numero " + std::to_string(added.numeroUsato->number) +
                                           " è già stato usato da un altro documento: si propone "
                                           "il numero " +
                                           std::to_string(c.proposed));
            EXPECT_EQ(bytes(file), written);
            EXPECT_EQ(vb::encodeRecord(tot.read(c.slot)), vb::encodeRecord(before));
        } else {
            EXPECT_EQ(added.messaggio, "");
            EXPECT_EQ(added.block, before.count + 1);
            EXPECT_FALSE(added.numeroUsato.has_value());
        }
        EXPECT_EQ(tot.read(c.slot).lastNumber, c.last);
        alt.close();
    }
}

// A stored order given another number or year in its header takes it as a new order would:
// one another order of the register and year carries (58 of 2024, however written) is refused,
// nothing written and the first free number proposed; a free one, the deleted order's, its own
// with another field changed, or one of a year where it is free, is stored. The last number
// stays 59 whatever the number stored: it never goes down.
TEST_F(OrderArchive, AStoredOrderRenumberedTakesItsNumberAsANewOrderDoes)
{
    struct Case
    {
        const char* numero;
        const char* data;
        long proposed; // 0: stored
    };
    const Case cases[] = {
        {"58", "20240315", 60},  {"58/B", "20241201", 60}, {"57", "20240315", 0},
        {"10", "20240315", 0},   {"100", "20240315", 0},   {"58", "20250102", 0},
        {"59", "20240601", 0},   {"", "20240315", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.numero) + " " + c.data);
        ASSERT_NO_FATAL_FAILURE(ordersOf2024());
        const Ordine loaded = leggiordine(orc, 3);
        Ordine changed = loaded;
        changed.numero = c.numero;
        changed.data = c.data;
        changed.cliente = 9;
        const std::string before = bytes("ambrelo.orc");
        const std::string slot = slot14();
        const auto e = amb::archives::salvaordine(tot, orc, 3, loaded, changed);
        if (c.proposed != 0) {
            EXPECT_EQ(e.stato, vb::SaveStatus::Failed);
            ASSERT_TRUE(e.numeroUsato.has_value());
            EXPECT_EQ(e.numeroUsato->number, 58);
            EXPECT_EQ(e.numeroUsato->proposed, c.proposed);
            EXPECT_EQ(e.messaggio, "Il numero 58 è già stato usato da un altro documento: si "
                                   "propone il numero " +
                                       std::to_string(c.proposed));
            EXPECT_EQ(bytes("ambrelo.orc"), before);
        } else {
            EXPECT_EQ(e.stato, vb::SaveStatus::Written) << e.messaggio;
            EXPECT_FALSE(e.numeroUsato.has_value());
            EXPECT_EQ(vb::trim(leggiordine(orc, 3).numero), c.numero);
            EXPECT_EQ(leggiordine(orc, 3).cliente, 9);
        }
        EXPECT_EQ(slot14(), slot);
        EXPECT_EQ(tot.read(CounterSlot::OrdiniClienti).lastNumber, 59);
    }
}

// A stored order that cannot be read when the number is looked for may carry it: nothing is
// stored, and the archive is named.
TEST_F(OrderArchive, AnOrderThatCannotBeReadWhenTheNumberIsLookedForStoresNothing)
{
    ASSERT_NE(nuovoordine(tot, orc, sample(), 45000.5).block, 0);
    const std::string before = bytes("ambrelo.orc");
    orc.close();
    vb::Archive<RecRigaOrd> writeOnly(err);
    ASSERT_TRUE(writeOnly.open(path("ambrelo.orc")));
    ambtest::failReads(writeOnly.file());
    Ordine o = sample();
    o.numero = "60";
    const auto added = nuovoordine(tot, writeOnly, o, 46000.5);
    EXPECT_EQ(added.block, 0);
    EXPECT_TRUE(added.illeggibile);
    EXPECT_EQ(added.messaggio.rfind("Impossibile leggere il file " + path("ambrelo.orc"), 0), 0u)
        << added.messaggio;
    EXPECT_EQ(tot.read(CounterSlot::OrdiniClienti).count, 1);
    EXPECT_EQ(bytes("ambrelo.orc"), before);
    writeOnly.close();
    err.clear();
    ASSERT_TRUE(orc.open(path("ambrelo.orc")));
}

TEST_F(OrderArchive, AFullArchiveOrAFailedWriteStoresNothing)
{
    RecContatore full;
    full.count = 32767;
    full.lastNumber = 5;
    ASSERT_TRUE(tot.write(CounterSlot::OrdiniClienti, full));
    const auto atLimit = nuovoordine(tot, orc, sample(), 1);
    EXPECT_EQ(atLimit.block, 0);
    EXPECT_EQ(atLimit.messaggio, "L'archivio " + path("ambrelo.orc") +
                                     " contiene già 32767 ordini: l'ordine non è stato "
                                     "memorizzato");
    EXPECT_EQ(tot.read(CounterSlot::OrdiniClienti).lastNumber, 5);
    EXPECT_EQ(bytes("ambrelo.orc"), "");

    ASSERT_TRUE(tot.write(CounterSlot::OrdiniClienti, RecContatore{}));
    vb::Archive<RecRigaOrd> closed(err); // never opened: every write fails
    const auto failed = nuovoordine(tot, closed, sample(), 1);
    EXPECT_EQ(failed.block, 0);
    EXPECT_NE(failed.messaggio.find("Impossibile scrivere il file"), std::string::npos);
    // The record named is the first one that cannot be written.
    const std::string first = std::to_string(amb::archives::primorecordordine(1));
    EXPECT_NE(failed.messaggio.find(" (record " + first + "): "), std::string::npos);
    EXPECT_EQ(tot.read(CounterSlot::OrdiniClienti).count, 0);
    EXPECT_EQ(err.code(), vb::ErrorCode::BadFileName);
    err.clear();
}

// A rewrite changes the header texts of records 1 to 4 and the document and row fields of
// every record; the carrier lines of records 5 to 200, the store time and what another
// program wrote meanwhile stay.
TEST_F(OrderArchive, RewriteChangesRecordsOneToFourAndKeepsAnotherProgramsChange)
{
    ASSERT_EQ(nuovoordine(tot, orc, sample(), 45000.5).block, 1);
    const Ordine loaded = leggiordine(orc, 1);
    // Another program fulfils row 1 meanwhile.
    RecRigaOrd other = orc.get(1);
    other.evaso = 2;
    ASSERT_TRUE(orc.put(1, other));

    Ordine changed = loaded;
    changed.cliente = 9;
    changed.testi[3] = {"NUOVO VETTORE", "", ""};
    changed.condizioni.pagamento = 3;
    changed.righe[2].quantita = 4;
    ASSERT_EQ(amb::archives::salvaordine(tot, orc, 1, loaded, changed).stato, vb::SaveStatus::Written);
    EXPECT_EQ(record(4).substr(20, 40), pad("NUOVO VETTORE", 40));
    EXPECT_EQ(record(5).substr(20, 40), pad("CORRIERE SPA", 40));
    EXPECT_EQ(record(3).substr(100, 4), "1031");
    for (int k : {1, 2, 200}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(record(k).substr(18, 2), i16(9));
        EXPECT_EQ(record(k).substr(249, 8), f64(45000.5));
    }
    EXPECT_EQ(record(1).substr(200, 8), f64(2));
    EXPECT_EQ(record(2).substr(184, 8), f64(4));

    // The same row changed by both is refused and nothing is written.
    const std::string before = bytes("ambrelo.orc");
    Ordine stale = loaded;
    stale.righe[1].evaso = 3;
    EXPECT_EQ(amb::archives::salvaordine(tot, orc, 1, loaded, stale).stato, vb::SaveStatus::Conflict);
    EXPECT_EQ(bytes("ambrelo.orc"), before);
}

TEST_F(OrderArchive, DeletionMarksAllTwoHundredRecordsAndNothingElse)
{
    ASSERT_EQ(nuovoordine(tot, orc, sample(), 45000.5).block, 1);
    Ordine second = sample();
    second.numero = "59";
    ASSERT_EQ(nuovoordine(tot, orc, second, 45000.5).block, 2);
    const std::string before = bytes("ambrelo.orc");
    ASSERT_EQ(amb::archives::eliminaordine(orc, 1), std::nullopt);
    std::string expected = before;
    for (size_t k = 0; k < 200; ++k)
        expected.replace(k * L + 282, 2, i16(1));
    EXPECT_EQ(bytes("ambrelo.orc"), expected);
    EXPECT_EQ(leggiordine(orc, 1).eliminato, 1);
    EXPECT_EQ(tot.read(CounterSlot::OrdiniClienti).count, 2);
}

// Ten orders, the 2nd and 9th deleted and the 5th fulfilled: without the fulfilled 8 stay,
// with them 7, in order, the places freed up to the old count deleted empty orders, and the next
// order takes block 8 over the one left there.
TEST_F(OrderArchive, CompactionMovesTheKeptBlocksDownAndTheNextOrderFollows)
{
    for (bool ancheEvasi : {false, true}) {
        SCOPED_TRACE(ancheEvasi);
        ASSERT_TRUE(tot.write(CounterSlot::OrdiniClienti, RecContatore{}));
        putBytes("ambrelo.orc", "");
        ASSERT_TRUE(orc.open(path("ambrelo.orc")));
        for (int i = 1; i <= 10; ++i) {
            Ordine o = sample();
            o.numero = std::to_string(i);
            ASSERT_EQ(nuovoordine(tot, orc, o, 45000 + i).block, i);
        }
        ASSERT_EQ(amb::archives::eliminaordine(orc, 2), std::nullopt);
        ASSERT_EQ(amb::archives::eliminaordine(orc, 9), std::nullopt);
        RecRigaOrd fulfilled = orc.get(amb::archives::primorecordordine(5));
        fulfilled.ordineevaso = 1;
        ASSERT_TRUE(orc.put(amb::archives::primorecordordine(5), fulfilled));
        RecContatore slot = tot.read(CounterSlot::OrdiniClienti);
        slot.deleted = 1;
        ASSERT_TRUE(tot.write(CounterSlot::OrdiniClienti, slot));
        const std::string before = bytes("ambrelo.orc");
        const auto block = [&](int n) {
            return before.substr(static_cast<size_t>(n - 1) * 200 * L, 200 * L);
        };

        std::vector<long> seen;
        const auto esito =
            amb::archives::compattaordini(tot, orc, ancheEvasi, [&](long n) { seen.push_back(n); });
        ASSERT_FALSE(esito.messaggio) << *esito.messaggio;
        std::vector<int> kept = {1, 3, 4, 5, 6, 7, 8, 10};
        if (ancheEvasi)
            kept.erase(kept.begin() + 3);
        std::string expected;
        for (int n : kept)
            expected += block(n);
        // The places freed up to the old count: empty orders marked deleted.
        RecRigaOrd deleted;
        deleted.eliminato = 1;
        while (expected.size() < 10 * 200 * L)
            expected += vb::encodeRecord(deleted);
        expected += before.substr(expected.size());
        EXPECT_EQ(bytes("ambrelo.orc"), expected);
        EXPECT_EQ(seen.size(), 10u);
        EXPECT_EQ(slot14(), i16(static_cast<int16_t>(kept.size())) + i16(0) + i16(0) + i16(10) +
                                ambtest::f32(0));

        const long next = static_cast<long>(kept.size()) + 1;
        EXPECT_EQ(nuovoordine(tot, orc, sample(), 46000).block, next);
        EXPECT_EQ(record(amb::archives::primorecordordine(next)).substr(0, 10), pad("58", 10));
    }
}

// Two programs storing orders into one company at once: every order is a whole block of its
// own and the count holds them all.
TEST_F(OrderArchive, TwoProcessesStoringAtOnceGetDistinctWholeBlocks)
{
    constexpr int perProcess = 200;
    const auto order = [](int number) {
        Ordine o;
        o.numero = std::to_string(number);
        o.data = "20240315";
        for (int k = 1; k <= 200; ++k) {
            auto& row = o.righe[static_cast<size_t>(k)];
            row.descrizione = o.numero + " riga " + std::to_string(k);
            row.quantita = k;
        }
        return o;
    };
    const auto done = ambtest::inTwoProcesses([&](int process) {
        vb::Err e;
        CountersFile counters(e);
        vb::Archive<RecRigaOrd> orders(e);
        if (!counters.open(path("ambrelo.tot")) || !orders.open(path("ambrelo.orc")))
            return false;
        for (int i = 0; i < perProcess; ++i)
            if (nuovoordine(counters, orders, order(process * 1000 + i), 46000).block == 0)
                return false;
        return true;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    ASSERT_EQ(tot.read(CounterSlot::OrdiniClienti).count, 2 * perProcess);
    EXPECT_EQ(bytes("ambrelo.orc").size(), static_cast<size_t>(2 * perProcess) * 200 * L);
    std::map<int, long> blockOf;
    for (long n = 1; n <= 2 * perProcess; ++n) {
        const Ordine o = leggiordine(orc, n);
        const int number = std::atoi(o.numero.c_str());
        ASSERT_TRUE(number / 1000 == 1 || number / 1000 == 2) << "block " << n;
        EXPECT_TRUE(blockOf.emplace(number, n).second) << "order " << number << " twice";
        for (int k = 1; k <= 200; ++k) {
            const RecRigaOrd& r = o.letti[static_cast<size_t>(k - 1)];
            if (vb::trim(r.numero) != o.numero || r.quantita != k) {
                ADD_FAILURE() << "record " << k << " of block " << n << " holds order "
                              << vb::trim(r.numero);
                break;
            }
        }
    }
    EXPECT_EQ(blockOf.size(), static_cast<size_t>(2 * perProcess));
}

} // namespace
