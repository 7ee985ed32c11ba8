// The saves of the deposit documents: block, own movements and stock, against bytes laid out by
// hand.

#include "common/archives/custody_documents.h"
#include "common/archives/tests/company_folder.h"
#include "common/archives/tests/custody_stock.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/hand_bytes.h"
#include "platform/testing/kill_points.h"
#include "platform/testing/partial_write.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/lock.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using amb::archives::ArchiviCustodia;
using amb::archives::CountersFile;
using amb::archives::DocumentoCustodia;
using amb::archives::Estinzione;
using amb::archives::leggiordine;
using amb::archives::Ordine;
using amb::archives::varianteDeposito;
using amb::records::CounterSlot;
using amb::records::RecArticolo;
using amb::records::RecContatore;
using amb::records::RecMovMag;
using amb::records::RecRigaOrd;
using ambtest::f64;
using ambtest::i16;
using ambtest::pad;

constexpr size_t L = 284;
constexpr double adesso = 45366.5; // 15/03/2024 12:00

class CustodyDocuments : public amb::archives::testing::CompanyFolder
{
protected:
    void SetUp() override
    {
        CompanyFolder::SetUp();
        ASSERT_TRUE(tot.open(path("ambrelo.tot")));
        ASSERT_TRUE(dep.open(path("ambrelo.dep")));
        ASSERT_TRUE(mag.open(path("ambrelo.mag")));
        ASSERT_TRUE(art.open(path("ambrelo.art")));
        ASSERT_NO_FATAL_FAILURE(amb::archives::testing::putCustodyArticle(tot, art));
    }
    // The other desk of a two-desk test: its return of 2 on row 1 of the deposit in block 1,
    // written through `d` under the deposit's lock once the first desk waits for that lock.
    bool returnUnderTheDepositsLock(vb::Archive<RecRigaOrd>& d, vb::Err& e, const std::string& held,
                                    const std::string& written)
    {
        vb::FileLock lock(d.file(), 0, 200LL * RecRigaOrd::length);
        vb::Archive<RecRigaOrd> probe(e);
        if (!lock.locked() || !probe.open(path("ambrelo.dep")) ||
            !ambtest::letOtherChange(probe.file(), 0, 200LL * RecRigaOrd::length, held, written))
            return false;
        RecRigaOrd r = d.get(1);
        r.evaso = 2;
        return d.put(1, r) && ambtest::markStep(written) && !e;
    }
    void TearDown() override
    {
        dep.close();
        mag.close();
        art.close();
        tot.close();
        EXPECT_EQ(err.code(), vb::ErrorCode::None) << err.description();
        CompanyFolder::TearDown();
    }
    ArchiviCustodia archivi(vb::Archive<RecRigaOrd>& a)
    {
        return {tot, a, mag, art, [this](const std::string& name) { return path(name); }};
    }
    std::string record(long n)
    {
        return bytes("ambrelo.dep").substr(static_cast<size_t>(n - 1) * L, L);
    }
    double stock() { return art.get(1).disponibile; }
    // The bytes of the files a new deposit writes: the deposits, movements, articles, counters.
    std::vector<std::string> depositFiles()
    {
        std::vector<std::string> files;
        for (const char* f : {"ambrelo.dep", "ambrelo.mag", "ambrelo.art", "ambrelo.tot"})
            files.push_back(bytes(f));
        return files;
    }

    // Deposit 7 of customer 2: ten of article 1 and a line of text.
    static DocumentoCustodia sample()
    {
        DocumentoCustodia d;
        Ordine& o = d.documento;
        o.numero = "7";
        o.data = "20240315";
        o.dataevasione = "20240615";
        o.cliente = 2;
        o.testi = {{{"RIF 1", "RIF 2", "RIF 3"},
                    {"SEDE SRL", "MAGAZZINO", "VIA ROMA 1"},
                    {"50100", "FIRENZE", ""},
                    {"CORRIERE SPA", "VIA DEI TRASPORTI", "PRATO"}}};
        o.righe[1].articolo = 1;
        o.righe[1].descrizione = "VITE";
        o.righe[1].um = "PZ";
        o.righe[1].quantita = 10;
        o.righe[1].prezzo = 100;
        o.righe[1].evaso = 3; // a new deposit stores nothing returned
        o.righe[2].descrizione = "CONSEGNA CON RIGA DI TESTO";
        d.riferimento = "DDT 12";
        return d;
    }
    // Record k of sample() stored with key `chiave`, field by field in disk order.
    static std::string expectedRecord(int k, double chiave)
    {
        static const char* const texts[4][3] = {{"RIF 1", "RIF 2", "RIF 3"},
                                                {"SEDE SRL", "MAGAZZINO", "VIA ROMA 1"},
                                                {"50100", "FIRENZE", "   0"},
                                                {"CORRIERE SPA", "VIA DEI TRASPORTI", "PRATO"}};
        const int t = k <= 4 ? k - 1 : 3;
        const bool r1 = k == 1;
        return pad("7", 10) + "20240315" + i16(2) + pad(texts[t][0], 40) + pad(texts[t][1], 40) +
               pad(texts[t][2], 40) + i16(r1 ? 1 : 0) +
               pad(r1       ? "VITE"
                   : k == 2 ? "CONSEGNA CON RIGA DI TESTO"
                            : "",
                   40) +
               pad(r1 ? "PZ" : "", 2) + f64(r1 ? 10 : 0) + f64(r1 ? 100 : 0) + f64(0) +
               std::string(24, '\0') + "20240615" + i16(0) + "0" + i16(0) + i16(0) + i16(0) +
               f64(chiave) + pad("", 10) + std::string(15, '\0') + i16(0);
    }
    static std::string expectedUnload(double chiave)
    {
        return "20240315" + pad("Scarico c/deposito", 40) + i16(99) + pad("DDT 12", 12) +
               f64(chiave) + i16(1) + i16(2) + f64(10) + f64(0) + i16(1) + i16(0);
    }

    vb::Err err;
    CountersFile tot{err};
    vb::Archive<RecRigaOrd> dep{err};
    vb::Archive<RecMovMag> mag{err};
    vb::Archive<RecArticolo> art{err};
};

TEST_F(CustodyDocuments, NewDepositWritesItsBlockAndUnloadsUnderOneKey)
{
    RecContatore deposits;
    deposits.lastNumber = 6;
    ASSERT_TRUE(tot.write(CounterSlot::ContiDeposito, deposits));
    auto a = archivi(dep);
    const auto e = amb::archives::nuovodocumentocustodia(a, varianteDeposito, sample(), 1, adesso);
    ASSERT_TRUE(e) << e.messaggio;
    EXPECT_EQ(e.block, 1);
    EXPECT_EQ(e.chiave, adesso);
    EXPECT_EQ(e.movimenti, 1);
    EXPECT_EQ(bytes("ambrelo.dep").size(), 200 * L);
    for (int k : {1, 2, 3, 4, 5, 200}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(record(k), expectedRecord(k, adesso));
    }
    EXPECT_EQ(bytes("ambrelo.mag"), expectedUnload(adesso));
    EXPECT_EQ(stock(), 40);
    EXPECT_EQ(art.get(1).qtavenduta, 0); // kind 99 counts in no sales figure
    const RecContatore s19 = tot.read(CounterSlot::ContiDeposito);
    EXPECT_EQ(s19.count, 1);
    EXPECT_EQ(s19.lastNumber, 7);
    const RecContatore s11 = tot.read(CounterSlot::MovimentiMagazzino);
    EXPECT_EQ(s11.count, 1);
    EXPECT_EQ(s11.changed, 1);
}

TEST_F(CustodyDocuments, TheKeyOfASecondDepositOfTheSameSecondMovesOn)
{
    auto a = archivi(dep);
    DocumentoCustodia empty = sample();
    empty.documento.righe[1] = {};
    const auto first = amb::archives::nuovodocumentocustodia(a, varianteDeposito, empty, 1, adesso);
    empty.documento.numero = "8";
    const auto second =
        amb::archives::nuovodocumentocustodia(a, varianteDeposito, empty, 1, adesso);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first.chiave, adesso);
    EXPECT_NEAR(second.chiave, adesso + 1.0 / 86400, 1e-9);
    EXPECT_EQ(dep.get(201).dataora, second.chiave);
}

// Stock 50, deposit of 10 -> 40; an extinction load of 4 with the deposit's key -> 44; an
// unchanged save keeps 44, cancelling the unload only; the deletion is refused.
TEST_F(CustodyDocuments, ModificationReplacesOnlyTheOwnUnloadsAndDeletionWaitsForReturns)
{
    auto a = archivi(dep);
    const auto e = amb::archives::nuovodocumentocustodia(a, varianteDeposito, sample(), 1, adesso);
    ASSERT_TRUE(e);
    amb::archives::WriteGuard guard;
    amb::archives::MovementChange load;
    RecMovMag back;
    back.data = "20240401";
    back.descrizione = "Carico c/deposito";
    back.progressivi = 99;
    back.marcatempo = e.chiave;
    back.articolo = 1;
    back.quantita = 4;
    back.tipo = 0;
    load.movements = {back};
    ASSERT_TRUE(amb::archives::changeMovements(tot, mag, art, guard, load));
    guard.commit();
    Ordine caricato = leggiordine(dep, 1);
    caricato.righe[1].evaso = 4;
    ASSERT_EQ(amb::archives::salvaordine(tot, dep, 1, leggiordine(dep, 1), caricato,
                                         amb::records::CounterSlot::ContiDeposito)
                  .stato,
              vb::SaveStatus::Written);
    EXPECT_EQ(stock(), 44);

    caricato = leggiordine(dep, 1);
    DocumentoCustodia d;
    d.documento = caricato;
    d.riferimento = "7";
    const auto saved =
        amb::archives::salvadocumentocustodia(a, varianteDeposito, 1, caricato, d, 1, adesso + 1);
    ASSERT_TRUE(saved) << saved.messaggio;
    EXPECT_EQ(saved.chiave, e.chiave);
    EXPECT_EQ(saved.annullati, 1);
    EXPECT_EQ(saved.movimenti, 1);
    EXPECT_EQ(stock(), 44);
    EXPECT_EQ(mag.get(1).annullato, 1);
    EXPECT_EQ(mag.get(2).annullato, 0); // the extinction load stays
    EXPECT_EQ(mag.get(3).quantita, 10);
    EXPECT_EQ(dep.get(1).evaso, 4);

    const auto refused = amb::archives::eliminadocumentocustodia(a, varianteDeposito, 1);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.messaggio, "Non è possibile eliminare il deposito: sono già rientrate delle "
                                 "quantità, con i loro movimenti e documenti di trasporto");
    EXPECT_EQ(dep.get(1).eliminato, 0);
    EXPECT_EQ(stock(), 44);
}

TEST_F(CustodyDocuments, DeletionGivesTheStockBackAndAnnulsTheWholeBlock)
{
    auto a = archivi(dep);
    ASSERT_TRUE(amb::archives::nuovodocumentocustodia(a, varianteDeposito, sample(), 1, adesso));
    const auto e = amb::archives::eliminadocumentocustodia(a, varianteDeposito, 1);
    ASSERT_TRUE(e) << e.messaggio;
    EXPECT_EQ(stock(), 50);
    EXPECT_EQ(mag.get(1).annullato, 1);
    for (long n : {1L, 2L, 200L})
        EXPECT_EQ(dep.get(n).eliminato, 1) << n;
    EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).deleted, 1);
}

// A return another desk writes after the deletion looked at the rows, while the deletion waits
// for the document's lock (the other desk holds it to write the return): under that lock the
// rows are read again and the deletion is refused, nothing of it written.
TEST_F(CustodyDocuments, AReturnWrittenWhileTheDeletionWaitsForTheDocumentRefusesIt)
{
    auto a = archivi(dep);
    ASSERT_TRUE(amb::archives::nuovodocumentocustodia(a, varianteDeposito, sample(), 1, adesso));
    ASSERT_EQ(stock(), 40);
    const std::string held = path("return held"), written = path("return written");
    std::string said;
    const auto done = ambtest::inTwoProcesses([&](int process) {
        vb::Err e;
        vb::Archive<RecRigaOrd> d(e);
        if (!d.open(path("ambrelo.dep")))
            return false;
        if (process == 2) // written once the deletion waits for the deposit's lock
            return returnUnderTheDepositsLock(d, e, held, written);
        if (!ambtest::waitForStep(held))
            return false;
        vb::Err mine;
        amb::archives::CountersFile t(mine);
        vb::Archive<RecMovMag> m(mine);
        vb::Archive<amb::records::RecArticolo> ar(mine);
        if (!t.open(path("ambrelo.tot")) || !m.open(path("ambrelo.mag")) ||
            !ar.open(path("ambrelo.art")))
            return false;
        amb::archives::ArchiviCustodia own{t, d, m, ar, a.pathOf};
        const amb::archives::EsitoCustodia e2 =
            amb::archives::eliminadocumentocustodia(own, varianteDeposito, 1);
        said = e2.messaggio;
        return !e2 && ambtest::waitForStep(written) && !mine && !e;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    EXPECT_EQ(said, varianteDeposito.nonEliminabile);
    EXPECT_EQ(stock(), 40);
    EXPECT_EQ(mag.get(1).annullato, 0);
    EXPECT_EQ(dep.get(1).eliminato, 0);
    EXPECT_EQ(dep.get(1).evaso, 2);
    EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).deleted, 0);
}

// A deposit deleted, killed at each of the deletion's writes as a crash would stop it: the deposit
// stays in force, its whole block, with its unload, or is deleted with its unload cancelled by
// the deletion or, once the next posting of the movements ran (another document's issue), by
// that posting; never deleted with its goods still out.
TEST_F(CustodyDocuments, ADeletionKilledAtAnyWriteLeavesItsUnloadOnlyToADepositInForce)
{
    {
        auto a = archivi(dep);
        ASSERT_TRUE(
            amb::archives::nuovodocumentocustodia(a, varianteDeposito, sample(), 1, adesso));
    }
    const double chiave = dep.get(1).dataora;
    const ambtest::FolderSnapshot before(root());
    const auto work = [&] {
        vb::Err e;
        CountersFile t(e);
        vb::Archive<RecRigaOrd> d(e);
        vb::Archive<RecMovMag> m(e);
        vb::Archive<RecArticolo> ar(e);
        if (!t.open(path("ambrelo.tot")) || !d.open(path("ambrelo.dep")) ||
            !m.open(path("ambrelo.mag")) || !ar.open(path("ambrelo.art")))
            return false;
        ArchiviCustodia own{t, d, m, ar, [this](const std::string& name) { return path(name); }};
        return static_cast<bool>(
                   amb::archives::eliminadocumentocustodia(own, varianteDeposito, 1)) &&
               !e;
    };
    bool repaired = false;
    const int changes = ambtest::killedAtEachChange(before, {}, work, [&] {
        ASSERT_TRUE(tot.open(path("ambrelo.tot")) && dep.open(path("ambrelo.dep")) &&
                    mag.open(path("ambrelo.mag")) && art.open(path("ambrelo.art")));
        const bool deleted = dep.get(1).eliminato == 1;
        repaired = repaired || (deleted && mag.get(1).annullato == 0);
        RecMovMag other;
        other.data = "20240316";
        other.marcatempo = chiave + 1;
        other.articolo = 1;
        other.quantita = 1;
        other.tipo = static_cast<int16_t>(amb::records::TipoMovimento::Scarico);
        const amb::archives::MovementPlace at = amb::archives::addIssue(tot, mag, art, other);
        ASSERT_TRUE(at) << at.failed;
        EXPECT_EQ(mag.get(1).annullato, deleted ? 1 : 0);
        for (long n : {2L, 200L})
            EXPECT_EQ(dep.get(n).eliminato, deleted ? 1 : 0) << n;
    });
    // The block, the count's flag, the unload, its article, the marker.
    EXPECT_GE(changes, 4);
    // A kill between the deletion's mark and the unload's cancellation was met and repaired.
    EXPECT_TRUE(repaired);
}

TEST_F(CustodyDocuments, AFullCountOrAFailedWriteLeavesEverythingAsItWas)
{
    auto a = archivi(dep);
    RecContatore full;
    full.count = 32767;
    ASSERT_TRUE(tot.write(CounterSlot::ContiDeposito, full));
    auto e = amb::archives::nuovodocumentocustodia(a, varianteDeposito, sample(), 1, adesso);
    EXPECT_FALSE(e);
    EXPECT_EQ(e.messaggio, "L'archivio " + path("ambrelo.dep") +
                               " contiene già 32767 depositi: il deposito non è stato memorizzato");
    ASSERT_TRUE(tot.write(CounterSlot::ContiDeposito, RecContatore{}));

    ASSERT_TRUE(tot.write(CounterSlot::MovimentiMagazzino, full));
    e = amb::archives::nuovodocumentocustodia(a, varianteDeposito, sample(), 1, adesso);
    EXPECT_FALSE(e);
    EXPECT_EQ(e.messaggio,
              std::string(amb::archives::movementsFullMessage) + " (" + path("ambrelo.mag") + ")");
    ASSERT_TRUE(tot.write(CounterSlot::MovimentiMagazzino, RecContatore{}));
    EXPECT_EQ(bytes("ambrelo.dep"), "");

    vb::Archive<RecRigaOrd> closed(err); // never opened: every write fails
    auto broken = archivi(closed);
    e = amb::archives::nuovodocumentocustodia(broken, varianteDeposito, sample(), 1, adesso);
    EXPECT_FALSE(e);
    EXPECT_NE(e.messaggio.find("Impossibile scrivere il file"), std::string::npos) << e.messaggio;
    EXPECT_NE(e.messaggio.find("il deposito non è stato memorizzato"), std::string::npos);
    EXPECT_EQ(stock(), 50);
    EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 0);
    EXPECT_EQ(tot.read(CounterSlot::ContiDeposito).count, 0);
    err.clear();

    // The movements counted, the deposit's own count not written: they go back with it.
    {
        const ambtest::LandsThenFails count(tot.file(), static_cast<long>(CounterSlot::ContiDeposito),
                                            0);
        e = amb::archives::nuovodocumentocustodia(a, varianteDeposito, sample(), 1, adesso);
        EXPECT_TRUE(count.happened());
    }
    EXPECT_FALSE(e);
    EXPECT_EQ(e.messaggio, "Impossibile scrivere il file " + path("ambrelo.tot") +
                               ": il deposito non è stato memorizzato");
    EXPECT_EQ(stock(), 50);
    EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 0);
    EXPECT_EQ(tot.read(CounterSlot::ContiDeposito).count, 0);
    err.clear();
}

// The key is taken only when no document of the archive carries it: a document that cannot be
// read then may, so nothing is stored and the file is said; readable again, it is stored.
TEST_F(CustodyDocuments, ANewDepositOverADocumentThatCannotBeReadIsNotStored)
{
    auto a = archivi(dep);
    ASSERT_TRUE(amb::archives::nuovodocumentocustodia(a, varianteDeposito, sample(), 1, adesso));
    const std::vector<std::string> before = depositFiles();
    ambtest::failReads(dep.file());
    const auto e = amb::archives::nuovodocumentocustodia(a, varianteDeposito, sample(), 1, adesso);
    EXPECT_FALSE(e);
    EXPECT_EQ(e.messaggio.rfind("Impossibile leggere il file " + path("ambrelo.dep") + " (", 0), 0u)
        << e.messaggio;
    EXPECT_TRUE(e.messaggio.ends_with(": il deposito non è stato memorizzato")) << e.messaggio;
    EXPECT_EQ(depositFiles(), before);
    ASSERT_TRUE(dep.open(dep.path())); // reads again
    DocumentoCustodia next = sample();
    next.documento.numero = "8";
    const auto stored = amb::archives::nuovodocumentocustodia(a, varianteDeposito, next, 1, adesso);
    ASSERT_TRUE(stored) << stored.messaggio;
    EXPECT_EQ(stored.block, 2);
}

// A deposit's number is taken for good as an order's is: one another deposit of the year carries
// writes nothing (no block, no unload, no count) and proposes the first free one.
TEST_F(CustodyDocuments, ANumberAnotherDepositCarriesIsRefusedAndTheNextFreeOneProposed)
{
    auto a = archivi(dep);
    ASSERT_TRUE(amb::archives::nuovodocumentocustodia(a, varianteDeposito, sample(), 1, adesso));
    const std::vector<std::string> before = depositFiles();
    const auto e =
        amb::archives::nuovodocumentocustodia(a, varianteDeposito, sample(), 1, adesso + 0.5);
    EXPECT_FALSE(e);
    ASSERT_TRUE(e.numeroUsato.has_value());
    EXPECT_EQ(e.numeroUsato->number, 7);
    EXPECT_EQ(e.numeroUsato->proposed, 8);
    EXPECT_EQ(e.messaggio,
              "Il numero 7 è già stato usato da un altro documento: si propone il numero 8");
    EXPECT_EQ(depositFiles(), before);
}

TEST_F(CustodyDocuments, TwoProcessesCreatingAHundredDepositsEachGetDistinctBlocksAndKeys)
{
    constexpr int perProcess = 100;
    const auto done = ambtest::inTwoProcesses([&](int process) {
        vb::Err e;
        CountersFile counters(e);
        vb::Archive<RecRigaOrd> deposits(e);
        vb::Archive<RecMovMag> movements(e);
        vb::Archive<RecArticolo> articles(e);
        if (!counters.open(path("ambrelo.tot")) || !deposits.open(path("ambrelo.dep")) ||
            !movements.open(path("ambrelo.mag")) || !articles.open(path("ambrelo.art")))
            return false;
        ArchiviCustodia a{counters, deposits, movements, articles,
                          [this](const std::string& name) { return path(name); }};
        for (int i = 0; i < perProcess; ++i) {
            DocumentoCustodia d = sample();
            d.documento.numero = std::to_string(process * 1000 + i);
            d.documento.righe[1].quantita = 1;
            if (!amb::archives::nuovodocumentocustodia(a, varianteDeposito, d, 1, adesso))
                return false;
        }
        return true;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    ASSERT_EQ(tot.read(CounterSlot::ContiDeposito).count, 2 * perProcess);
    ASSERT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 2 * perProcess);
    EXPECT_EQ(stock(), 50 - 2 * perProcess);
    std::set<std::string> numbers;
    std::set<double> keys;
    for (long n = 1; n <= 2 * perProcess; ++n) {
        const Ordine o = leggiordine(dep, n);
        numbers.insert(o.numero);
        keys.insert(o.dataora);
        EXPECT_EQ(o.letti[199].dataora, o.dataora) << "block " << n;
    }
    EXPECT_EQ(numbers.size(), static_cast<size_t>(2 * perProcess));
    EXPECT_EQ(keys.size(), static_cast<size_t>(2 * perProcess));
}

// A document stored without a key (an older writer's): its movements carry key 0 like every
// other keyless document's, so one whose rows moved stock is neither changed nor deleted, in
// either program; one whose rows moved nothing takes a key at its first change.
TEST_F(CustodyDocuments, AKeylessDocumentWhoseRowsMovedStockIsNeitherChangedNorDeleted)
{
    vb::Archive<RecRigaOrd> lav(err);
    ASSERT_TRUE(lav.open(path("ambrelo.lav")));
    struct Case
    {
        const amb::archives::VarianteCustodia& v;
        vb::Archive<RecRigaOrd>& arc;
        std::string changed, deleted;
    };
    const std::string senza = "Il documento è stato registrato senza chiave: i suoi movimenti di "
                              "magazzino non possono essere ritrovati, ";
    const Case cases[] = {
        {varianteDeposito, dep, senza + "il deposito non è stato memorizzato",
         senza + "il deposito non è stato eliminato"},
        {amb::archives::varianteLavorazione, lav, senza + "la lavorazione non è stata memorizzata",
         senza + "la lavorazione non è stata eliminata"},
    };
    long block = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v.documento);
        auto a = archivi(c.arc);
        const auto e = amb::archives::nuovodocumentocustodia(a, c.v, sample(), 1, adesso);
        ASSERT_TRUE(e) << e.messaggio;
        // The older writer's bytes: key 0 in the block and in its movement.
        for (long n = amb::archives::primorecordordine(e.block); n < e.block * 200 + 1; ++n) {
            RecRigaOrd r = c.arc.get(n);
            r.dataora = 0;
            ASSERT_TRUE(c.arc.put(n, r));
        }
        const long m = tot.read(CounterSlot::MovimentiMagazzino).count;
        RecMovMag own = mag.get(m);
        own.marcatempo = 0;
        ASSERT_TRUE(mag.put(m, own));
        const std::string before =
            bytes("ambrelo.mag") + bytes("ambrelo.art") +
            bytes(c.v.slot == CounterSlot::ContiDeposito ? "ambrelo.dep" : "ambrelo.lav");
        const Ordine caricato = leggiordine(c.arc, e.block);
        DocumentoCustodia d;
        d.documento = caricato;
        const auto saved =
            amb::archives::salvadocumentocustodia(a, c.v, e.block, caricato, d, 1, adesso + 1);
        EXPECT_FALSE(saved);
        EXPECT_EQ(saved.messaggio, c.changed);
        const auto deleted = amb::archives::eliminadocumentocustodia(a, c.v, e.block);
        EXPECT_FALSE(deleted);
        EXPECT_EQ(deleted.messaggio, c.deleted);
        EXPECT_EQ(bytes("ambrelo.mag") + bytes("ambrelo.art") +
                      bytes(c.v.slot == CounterSlot::ContiDeposito ? "ambrelo.dep" : "ambrelo.lav"),
                  before);
        if (&c.arc == &dep)
            block = e.block;
    }
    // Without rows that moved stock the first change gives the deposit a key of its own.
    Ordine caricato = leggiordine(dep, block);
    caricato.righe[1] = {};
    auto a = archivi(dep);
    DocumentoCustodia d;
    d.documento = caricato;
    const auto saved = amb::archives::salvadocumentocustodia(a, varianteDeposito, block, caricato,
                                                             d, 1, adesso + 1);
    ASSERT_TRUE(saved) << saved.messaggio;
    EXPECT_EQ(saved.chiave, adesso + 1);
    EXPECT_EQ(dep.get(200).dataora, adesso + 1);
    lav.close();
}

// Each program tells its own documents' refusal of the deletion of partly returned goods.
TEST_F(CustodyDocuments, TheDeletionRefusalNamesEachProgramsDocument)
{
    vb::Archive<RecRigaOrd> lav(err);
    ASSERT_TRUE(lav.open(path("ambrelo.lav")));
    const std::pair<const amb::archives::VarianteCustodia*, vb::Archive<RecRigaOrd>*> cases[] = {
        {&varianteDeposito, &dep}, {&amb::archives::varianteLavorazione, &lav}};
    const char* const expected[] = {
        "Non è possibile eliminare il deposito: sono già rientrate delle quantità, con i loro "
        "movimenti e documenti di trasporto",
        "Non è possibile eliminare la lavorazione: sono già state evase delle quantità, con i "
        "loro movimenti e documenti di trasporto"};
    for (int i = 0; i < 2; ++i) {
        auto a = archivi(*cases[i].second);
        const auto e =
            amb::archives::nuovodocumentocustodia(a, *cases[i].first, sample(), 1, adesso + i);
        ASSERT_TRUE(e) << e.messaggio;
        RecRigaOrd r = cases[i].second->get(1);
        r.evaso = 1;
        ASSERT_TRUE(cases[i].second->put(1, r));
        const auto refused = amb::archives::eliminadocumentocustodia(a, *cases[i].first, 1);
        EXPECT_FALSE(refused);
        EXPECT_EQ(refused.messaggio, expected[i]);
        EXPECT_EQ(cases[i].second->get(1).eliminato, 0);
    }
    lav.close();
}

// The extinction of deposits: what comes back raises the stock, the rows' returned quantities
// and, for a deposit that holds nothing any more, its fulfilled flag, with one load per row
// under that deposit's own key; what cannot be taken back is refused before any write.

constexpr double chiave7 = adesso;
constexpr double chiave8 = 45367.25; // 16/03/2024 06:00

// Customer 2 holds deposit 7 (ten of article 1 and a line of text) and deposit 8 (six of
// article 1): stock 50 - 16 = 34.
class DepositExtinction : public CustodyDocuments
{
protected:
    void SetUp() override
    {
        CustodyDocuments::SetUp();
        auto arch = archivi(dep);
        DocumentoCustodia d;
        d.documento.numero = "7";
        d.documento.data = "20240315";
        d.documento.dataevasione = "20240615";
        d.documento.cliente = 2;
        d.documento.righe[1] = {1, "VITE", "PZ", 10, 100};
        d.documento.righe[2].descrizione = "CONSEGNA CON RIGA DI TESTO";
        d.riferimento = "DDT 12";
        ASSERT_TRUE(amb::archives::nuovodocumentocustodia(arch, varianteDeposito, d, 1, chiave7));
        d.documento.numero = "8";
        d.documento.righe[1].quantita = 6;
        d.documento.righe[2] = {};
        d.riferimento = "DDT 13";
        ASSERT_TRUE(amb::archives::nuovodocumentocustodia(arch, varianteDeposito, d, 1, chiave8));
        ASSERT_EQ(stock(), 34);
    }
    // The extinction of customer 2's two deposits with the returns given.
    // (record, quantity) of each return, with no row as listed.
    using Resi = std::vector<std::pair<long, double>>;
    static Estinzione estinzione(const Resi& resi)
    {
        Estinzione e;
        e.data = "20240410";
        e.descrizione = "RESO MERCE IN DEPOSITO";
        e.documento = "BOLLA 5";
        e.cliente = 2;
        for (const auto& [record, quantita] : resi)
            e.resi.push_back({record, quantita, std::nullopt});
        e.depositi = {1, 2};
        return e;
    }
    static std::string load(double chiave, double quantita)
    {
        return "20240410" + pad("RESO MERCE IN DEPOSITO", 40) + i16(99) + pad("BOLLA 5", 12) +
               f64(chiave) + i16(1) + i16(2) + f64(quantita) + f64(0) + i16(0) + i16(0);
    }
    // The files the extinction may write.
    std::string all()
    {
        return bytes("ambrelo.dep") + "|" + bytes("ambrelo.mag") + "|" + bytes("ambrelo.art") +
               "|" + bytes("ambrelo.tot");
    }
};

// Four of deposit 7 and all six of deposit 8 in one confirmation: each load carries its own
// deposit's key, deposit 8 is extinguished and deposit 7 stays open; nothing else changes.
TEST_F(DepositExtinction, TwoDepositsInOneConfirmWriteTheHandMadeBytes)
{
    std::string deposits = bytes("ambrelo.dep");
    const std::string movements = bytes("ambrelo.mag");
    auto a = archivi(dep);
    const auto e = amb::archives::estinguideposito(a, estinzione({{1, 4}, {201, 6}}), 1);
    ASSERT_TRUE(e) << e.messaggio;
    EXPECT_EQ(e.movimenti, 2);
    deposits.replace(200, 8, f64(4));           // deposit 7, row 1: returned 4
    deposits.replace(200 * L + 200, 8, f64(6)); // deposit 8, row 1: returned 6
    deposits.replace(200 * L + 240, 2, i16(1)); // deposit 8 extinguished
    EXPECT_EQ(bytes("ambrelo.dep"), deposits);
    EXPECT_EQ(bytes("ambrelo.mag"), movements + load(chiave7, 4) + load(chiave8, 6));
    EXPECT_EQ(art.get(1).disponibile, 44);
    EXPECT_EQ(art.get(1).qtaacquistata, 0); // kind 99 counts in no purchase figure
    const RecContatore s11 = tot.read(CounterSlot::MovimentiMagazzino);
    EXPECT_EQ(s11.count, 4);
    EXPECT_EQ(s11.changed, 1);
}

// Stock 50, deposits of 10 and 6 -> 34; 4 back -> 38 (returned 4), the other 6 -> 44 and the
// deposit extinguished while the other one, listed too, stays open; a row with nothing returned
// gets no movement; the deletion of the extinguished deposit is refused.
TEST_F(DepositExtinction, TheRestExtinguishesAndDeletionIsThenRefused)
{
    auto a = archivi(dep);
    ASSERT_TRUE(amb::archives::estinguideposito(a, estinzione({{1, 4}}), 1));
    EXPECT_EQ(art.get(1).disponibile, 38);
    EXPECT_EQ(dep.get(1).evaso, 4);
    EXPECT_EQ(dep.get(1).ordineevaso, 0);
    const auto rest = amb::archives::estinguideposito(a, estinzione({{1, 6}, {2, 0}}), 1);
    ASSERT_TRUE(rest) << rest.messaggio;
    EXPECT_EQ(rest.movimenti, 1);
    EXPECT_EQ(dep.get(1).evaso, 10);
    EXPECT_EQ(dep.get(1).ordineevaso, 1);
    EXPECT_EQ(dep.get(201).ordineevaso, 0); // deposit 8 still holds its six
    EXPECT_EQ(art.get(1).disponibile, 38 + 6);
    EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 4);
    const auto refused = amb::archives::eliminadocumentocustodia(a, varianteDeposito, 1);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.messaggio, varianteDeposito.nonEliminabile);
    EXPECT_EQ(art.get(1).disponibile, 44);
}

TEST_F(DepositExtinction, WhatCannotComeBackIsRefusedBeforeAnyWrite)
{
    struct Case
    {
        const char* what;
        Resi resi;
        long movimenti; // slot 11's count before
        std::string messaggio;
    };
    const std::string nonEstinto = ": l'estinzione non è stata registrata";
    const std::string full =
        std::string(amb::archives::movementsFullMessage) + " (" + path("ambrelo.mag") + ")";
    const Case cases[] = {
        {"below 0",
         {{1, -1}},
         2,
         "La quantità resa non può essere negativa (deposito 7, riga 1)" + nonEstinto},
        {"above what is held",
         {{201, 6.5}},
         2,
         "La quantità resa supera la quantità ancora in giacenza (deposito 8, riga 1)" +
             nonEstinto},
        {"two returns of one row above what it holds",
         {{1, 6}, {1, 5}},
         2,
         "La quantità resa supera la quantità ancora in giacenza (deposito 7, riga 1)" +
             nonEstinto},
        {"a text row holds nothing",
         {{2, 1}},
         2,
         "La quantità resa supera la quantità ancora in giacenza (deposito 7, riga 2)" +
             nonEstinto},
        {"a row of a deposit not listed",
         {{401, 1}},
         2,
         "La riga 401 del file " + path("ambrelo.dep") + " non appartiene ai depositi elencati" +
             nonEstinto},
        {"movements full", {{1, 1}}, 32767, full},
        {"one movement too many", {{1, 1}, {201, 1}}, 32766, full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecContatore s11 = tot.read(CounterSlot::MovimentiMagazzino);
        s11.count = c.movimenti;
        ASSERT_TRUE(tot.write(CounterSlot::MovimentiMagazzino, s11));
        const std::string before = all();
        auto a = archivi(dep);
        const auto e = amb::archives::estinguideposito(a, estinzione(c.resi), 1);
        EXPECT_FALSE(e);
        EXPECT_EQ(e.messaggio, c.messaggio);
        EXPECT_EQ(all(), before);
    }
}

// A return chosen from a list on a row another desk changed since: refused before any write
// when the row no longer reads as listed, and, when it changes between that check and the
// deposit's lock (another desk holds the deposit to write its return while the extinction waits
// for it), refused under the lock with nothing written.
TEST_F(DepositExtinction, AReturnOnARowChangedSinceTheListIsRefused)
{
    // Row 1 as a list shows it: 10 VITE, nothing back yet.
    const amb::archives::RigaElencata listata = amb::archives::rigaelencata(dep.get(1));
    ASSERT_EQ(listata.quantita, 10);
    ASSERT_EQ(listata.evaso, 0);
    // Another desk's return on row 1, written through its own handle of the archive.
    const auto returnReturned = [this](double evaso) {
        RecRigaOrd r = readRecord<RecRigaOrd>("ambrelo.dep", 1);
        r.evaso = evaso;
        writeRecord("ambrelo.dep", 1, r);
    };
    const std::string nonEstinto = ": l'estinzione non è stata registrata";
    auto a = archivi(dep);
    Estinzione e = estinzione({});
    e.resi.push_back({1, 4, listata});

    returnReturned(3);
    std::string before = all();
    amb::archives::EsitoCustodia esito = amb::archives::estinguideposito(a, e, 1);
    EXPECT_FALSE(esito);
    EXPECT_EQ(esito.messaggio,
              "Un'altra postazione ha cambiato la riga dopo l'elenco (deposito 7, riga 1)" +
                  nonEstinto);
    EXPECT_EQ(all(), before);

    returnReturned(0);
    const std::string held = path("deposit held"), written = path("return written");
    const auto desks = ambtest::inTwoProcesses([&](int process) {
        vb::Err mine;
        vb::Archive<RecRigaOrd> d(mine);
        if (!d.open(path("ambrelo.dep")))
            return false;
        if (process == 2) // written once the extinction waits for the deposit's lock
            return returnUnderTheDepositsLock(d, mine, held, written);
        CountersFile t(mine);
        vb::Archive<RecMovMag> m(mine);
        vb::Archive<RecArticolo> ar(mine);
        if (!ambtest::waitForStep(held) || !t.open(path("ambrelo.tot")) ||
            !m.open(path("ambrelo.mag")) || !ar.open(path("ambrelo.art")))
            return false;
        ArchiviCustodia own{t, d, m, ar, a.pathOf};
        esito = amb::archives::estinguideposito(own, e, 1);
        return ambtest::waitForStep(written) && !mine;
    });
    EXPECT_TRUE(desks.first);
    EXPECT_TRUE(desks.second);
    EXPECT_FALSE(esito);
    EXPECT_TRUE(esito.conflitto);
    EXPECT_EQ(esito.messaggio,
              "Un altro programma ha modificato il deposito 7 nel frattempo" + nonEstinto);
    EXPECT_EQ(dep.get(1).evaso, 2);
    EXPECT_EQ(dep.get(1).ordineevaso, 0);
    EXPECT_EQ(stock(), 34);
    EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 2);
    // As listed again, the return goes in.
    returnReturned(0);
    ASSERT_TRUE(amb::archives::estinguideposito(a, e, 1));
    EXPECT_EQ(dep.get(1).evaso, 4);
    EXPECT_EQ(stock(), 38);
}

TEST_F(DepositExtinction, AFailedWriteNamesTheFileAndPutsEverythingBack)
{
    const std::string deposits = bytes("ambrelo.dep");
    const std::string articles = bytes("ambrelo.art");
    auto a = archivi(dep);
    amb::archives::EsitoCustodia e;
    {
        // The first load cannot be written past the two unloads.
        ambtest::FileSizeLimit limit(2 * static_cast<long long>(RecMovMag::length) + 10);
        ASSERT_TRUE(limit.active());
        e = amb::archives::estinguideposito(a, estinzione({{1, 4}, {201, 6}}), 1);
    }
    EXPECT_FALSE(e);
    EXPECT_EQ(e.messaggio, "Impossibile scrivere il file " + path("ambrelo.mag") +
                               ": l'estinzione non è stata registrata");
    EXPECT_EQ(bytes("ambrelo.dep"), deposits);
    EXPECT_EQ(bytes("ambrelo.art"), articles);
    EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 2);
    // The archive's Err holds the write that failed.
    EXPECT_EQ(err.code(), vb::ErrorCode::DiskFull);
    EXPECT_EQ(err.file(), path("ambrelo.mag"));
    err.clear();
}

} // namespace
