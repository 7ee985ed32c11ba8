// The article quantities customer orders move: ordered, available and committed, by the
// release of the rows as stored and the commitment of the rows as saved.

#include "common/archives/order_archive.h"
#include "common/archives/tests/company_folder.h"
#include "common/archives/write_guard.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/hand_bytes.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using amb::archives::ArticoliOrdine;
using amb::archives::Consegna;
using amb::archives::leggiordine;
using amb::archives::muoviordinato;
using amb::archives::nuovoordine;
using amb::archives::Ordine;
using amb::archives::RigaOrdinata;
using amb::records::RecArticolo;
using amb::records::RecRigaOrd;
using ambtest::f64;

TEST(OrderCommitment, OneRowMovesTheQuantitiesItsRulesAllow)
{
    struct Case
    {
        const char* what;
        double disponibile, impegnato, ordinato; // before
        double aperto;
        bool impegnati, rilascio;
        double disp, imp, ord; // after
    };
    const Case cases[] = {
        {"3 available, 5 ordered, committed", 3, 0, 0, 5, true, false, 0, 3, 5},
        {"not committed: only ordered", 3, 0, 0, 5, false, false, 3, 0, 5},
        {"enough available", 10, 1, 2, 5, true, false, 5, 6, 7},
        {"negative available commits nothing", -2, 0, 0, 5, true, false, -2, 0, 5},
        {"negative open quantity moves nothing", 3, 0, 0, -1, true, false, 3, 0, 0},
        {"release of a committed row, 3 committed", 0, 3, 5, 5, true, true, 3, 0, 0},
        {"release of a row not committed", 0, 3, 5, 5, false, true, 0, 3, 0},
        {"negative committed releases nothing of it", 0, -1, 5, 5, true, true, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecArticolo a;
        a.disponibile = c.disponibile;
        a.impegnato = c.impegnato;
        a.ordinatoclienti = c.ordinato;
        muoviordinato(a, RigaOrdinata{4, c.aperto, c.impegnati}, c.rilascio);
        EXPECT_EQ(a.disponibile, c.disp);
        EXPECT_EQ(a.impegnato, c.imp);
        EXPECT_EQ(a.ordinatoclienti, c.ord);
    }
}

TEST(OrderCommitment, ARowWithoutQuantityOrPastTheArticleCountMovesNothing)
{
    EXPECT_EQ(amb::archives::rigaordinata(2, 0, 0, true, 5).articolo, 0);
    EXPECT_EQ(amb::archives::rigaordinata(6, 3, 0, true, 5).articolo, 0);
    EXPECT_EQ(amb::archives::rigaordinata(0, 3, 0, true, 5).articolo, 0);
    const RigaOrdinata r = amb::archives::rigaordinata(5, 3, 1, true, 5);
    EXPECT_EQ(r.articolo, 5);
    EXPECT_EQ(r.aperto, 2);
}

class OrderCommitments : public amb::archives::testing::CompanyFolder
{
protected:
    void SetUp() override
    {
        CompanyFolder::SetUp();
        riparti(3);
    }
    // Empty archives, articles 1 and 2 with `disponibile` available.
    void riparti(double disponibile)
    {
        art.close();
        orc.close();
        tot.close();
        for (const char* name : {"ambrelo.tot", "ambrelo.orc", "ambrelo.art"})
            putBytes(name, "");
        ASSERT_TRUE(tot.open(path("ambrelo.tot")));
        ASSERT_TRUE(orc.open(path("ambrelo.orc")));
        ASSERT_TRUE(art.open(path("ambrelo.art")));
        RecArticolo a;
        a.codice = "A1";
        a.disponibile = disponibile;
        ASSERT_TRUE(art.put(1, a));
        a.codice = "A2";
        ASSERT_TRUE(art.put(2, a));
    }
    void TearDown() override
    {
        art.close();
        orc.close();
        tot.close();
        EXPECT_EQ(err.code(), vb::ErrorCode::None) << err.description();
        CompanyFolder::TearDown();
    }
    // Available, committed and ordered of article n, at their offsets 123, 139 and 147.
    std::string quantita(long n)
    {
        const std::string a = bytes("ambrelo.art").substr(static_cast<size_t>(n - 1) * 327, 327);
        return a.substr(123, 8) + a.substr(139, 8) + a.substr(147, 8);
    }
    static std::string attese(double disp, double imp, double ord)
    {
        return f64(disp) + f64(imp) + f64(ord);
    }
    // Article 1 ordered 5, article 2 past the count of 1, a row without article.
    static Ordine ordine(bool impegnati)
    {
        Ordine o;
        o.numero = "1";
        o.impegnati = impegnati;
        o.righe[1].articolo = 1;
        o.righe[1].quantita = 5;
        o.righe[2].articolo = 2;
        o.righe[2].quantita = 4;
        o.righe[3].quantita = 7;
        return o;
    }
    long salva(bool impegnati)
    {
        return nuovoordine(tot, orc, ordine(impegnati), 46000, ArticoliOrdine{art, 1}).block;
    }
    // Deliveries (row, quantity) on order `block` with its rows as the file holds them now, as
    // a list read now would show them.
    using Prese = std::vector<std::pair<int, double>>;
    std::vector<Consegna> viste(long block, const Prese& prese)
    {
        const Ordine o = leggiordine(orc, block);
        std::vector<Consegna> c;
        for (const auto& [riga, q] : prese)
            c.push_back({riga, q,
                         amb::archives::rigaelencata(
                             o.righe[static_cast<size_t>(std::clamp(riga, 0, 200))])});
        return c;
    }

    vb::Err err;
    amb::archives::CountersFile tot{err};
    vb::Archive<RecRigaOrd> orc{err};
    vb::Archive<RecArticolo> art{err};
};

TEST_F(OrderCommitments, ANewOrderCommitsWhatIsAvailableAndAlwaysCountsTheOrdered)
{
    ASSERT_EQ(salva(true), 1);
    EXPECT_EQ(quantita(1), attese(0, 3, 5));
    EXPECT_EQ(quantita(2), attese(3, 0, 0));
    ASSERT_EQ(salva(false), 2);
    EXPECT_EQ(quantita(1), attese(0, 3, 10));
    EXPECT_EQ(orc.get(201).impegnati, "0");
}

// Saved with 10 available: 5 committed. Each case is one more save of that order.
TEST_F(OrderCommitments, ASaveReleasesTheStoredRowsAndCommitsTheEditedOnes)
{
    struct Case
    {
        const char* what;
        double evaso;
        bool impegnati;
        std::string after;
    };
    const Case cases[] = {
        {"saved again unchanged", 0, true, attese(5, 5, 5)},
        {"fulfilled 2 more", 2, true, attese(7, 3, 3)},
        {"unticked: the stored commitment is still released", 0, false, attese(10, 0, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        riparti(10);
        ASSERT_EQ(salva(true), 1);
        ASSERT_EQ(quantita(1), attese(5, 5, 5));
        const Ordine loaded = leggiordine(orc, 1);
        Ordine edited = loaded;
        edited.righe[1].evaso = c.evaso;
        edited.impegnati = c.impegnati;
        const auto e = amb::archives::salvaordine(tot, orc, ArticoliOrdine{art, 1}, 1, loaded, edited);
        ASSERT_EQ(e.stato, vb::SaveStatus::Written) << e.messaggio;
        EXPECT_EQ(quantita(1), c.after);
        EXPECT_EQ(orc.get(1).evaso, c.evaso);
    }
}

// A delivery a save wrote in suspense on its row before its count (Sospese::annota), the save
// then stopped before the order's write: the next delivery on the row finishes it and takes
// none of its own there when that save was counted, drops it and delivers when it was not, and
// says the file when it cannot tell; the quantities ordered follow what the row holds.
TEST_F(OrderCommitments, ADeliveryInSuspenseIsFinishedOrDroppedByTheNextDelivery)
{
    using amb::archives::ConsegnaSospesa;
    using amb::archives::EsitoConsegne;
    using amb::archives::Sospese;
    using amb::archives::WriteGuard;
    struct Case
    {
        const char* what;
        bool counted;
        bool unreadable; // the check of the suspended save cannot read its file the second time
        double evaso;
        bool suspended; // still in suspense after
        std::string ordered;
    };
    const Case cases[] = {
        {"its save counted: finished", true, false, 2, false, attese(10, 0, 3)},
        {"its save not counted: dropped", false, false, 3, false, attese(10, 0, 2)},
        {"its save's file unreadable: said", true, true, 0, true, attese(10, 0, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        riparti(10);
        ASSERT_EQ(salva(false), 1);
        {
            // The stopped save: 2 of row 1, in suspense under its stamp.
            Sospese lost;
            lost.contata = [](const ConsegnaSospesa&, std::string&) {
                return std::optional<bool>(false);
            };
            WriteGuard guard;
            std::string m;
            EXPECT_FALSE(amb::archives::evadiordini(
                orc, ArticoliOrdine{art, 1}, {{1, viste(1, {{1, 2}})}}, guard, {},
                [&] {
                    EXPECT_TRUE(lost.annota({0, 45000.5, 0, 0, 0}, m)) << m;
                    return false;
                },
                m, &lost));
            guard.commit();
        }
        const std::optional<ConsegnaSospesa> left = amb::archives::consegnasospesa(orc.get(1));
        ASSERT_TRUE(left);
        EXPECT_EQ(left->evaso, 2);
        EXPECT_EQ(left->marca, 45000.5);
        EXPECT_EQ(orc.get(1).evaso, 0);

        // The next delivery: 3 of row 1, as listed before.
        int asked = 0;
        Sospese next;
        next.contata = [&](const ConsegnaSospesa& s, std::string& file) -> std::optional<bool> {
            EXPECT_EQ(s.marca, 45000.5);
            if (c.unreadable && ++asked > 1) {
                file = path("ambrelo.mag");
                return std::nullopt;
            }
            return c.counted;
        };
        WriteGuard guard;
        std::string m;
        EsitoConsegne seen;
        const bool done = amb::archives::evadiordini(
            orc, ArticoliOrdine{art, 1}, {{1, viste(1, {{1, 3}})}}, guard,
            [&](long, const EsitoConsegne& e) { seen = e; }, [&] { return seen.escluse.empty(); },
            m, &next);
        guard.commit();
        EXPECT_EQ(done, !c.counted);
        EXPECT_EQ(seen.finite.size(), c.counted ? 1u : 0u);
        EXPECT_EQ(orc.get(1).evaso, c.evaso);
        EXPECT_EQ(amb::archives::consegnasospesa(orc.get(1)).has_value(), c.suspended);
        EXPECT_EQ(m.find(path("ambrelo.mag")) != std::string::npos, c.unreadable) << m;
        EXPECT_EQ(quantita(1), c.ordered);
    }
}

// A stored order opened in the editor while another program delivers its row: the save puts
// only the description the editor changed, and the articles follow the rows as written, so the
// delivered quantity is not committed or ordered again.
TEST_F(OrderCommitments, ASaveOverADeliveryMadeMeanwhileMovesTheArticlesFromWhatIsWritten)
{
    for (const bool impegnati : {false, true}) {
        SCOPED_TRACE(impegnati);
        riparti(10);
        ASSERT_EQ(salva(impegnati), 1);
        const Ordine loaded = leggiordine(orc, 1);
        const auto delivered =
            amb::archives::evadirighe(orc, ArticoliOrdine{art, 1}, 1, viste(1, {{1, 5}}));
        ASSERT_EQ(delivered.stato, vb::SaveStatus::Written);
        ASSERT_EQ(quantita(1), attese(10, 0, 0));
        Ordine edited = loaded;
        edited.righe[1].descrizione = "VITI NUOVE";
        const auto e = amb::archives::salvaordine(tot, orc, ArticoliOrdine{art, 1}, 1, loaded, edited);
        ASSERT_EQ(e.stato, vb::SaveStatus::Written) << e.messaggio;
        EXPECT_EQ(vb::trim(orc.get(1).descrizione), "VITI NUOVE");
        EXPECT_EQ(orc.get(1).evaso, 5);
        EXPECT_EQ(quantita(1), attese(10, 0, 0));
    }
}

// An order another program deleted while it stood open is neither saved nor deleted again:
// its rows were released once, by that deletion.
TEST_F(OrderCommitments, AnOrderDeletedMeanwhileIsNeitherSavedNorDeletedAgain)
{
    riparti(10);
    ASSERT_EQ(salva(true), 1);
    const Ordine loaded = leggiordine(orc, 1);
    ASSERT_EQ(amb::archives::eliminaordine(orc, ArticoliOrdine{art, 1}, 1), std::nullopt);
    const std::string orders = bytes("ambrelo.orc");
    const std::string articles = bytes("ambrelo.art");
    EXPECT_EQ(amb::archives::eliminaordine(orc, ArticoliOrdine{art, 1}, 1),
              std::optional<std::string>("L'ordine è già stato eliminato da un altro programma"));
    Ordine edited = loaded;
    edited.righe[1].quantita = 7;
    EXPECT_EQ(amb::archives::salvaordine(tot, orc, ArticoliOrdine{art, 1}, 1, loaded, edited).stato,
              vb::SaveStatus::Conflict);
    EXPECT_EQ(bytes("ambrelo.orc"), orders);
    EXPECT_EQ(bytes("ambrelo.art"), articles);
}

TEST_F(OrderCommitments, DeletionReleasesAndAFulfilmentClosesTheOrder)
{
    riparti(10);
    ASSERT_EQ(salva(true), 1);
    ASSERT_EQ(salva(true), 2);
    ASSERT_EQ(quantita(1), attese(0, 10, 10));
    ASSERT_EQ(amb::archives::eliminaordine(orc, ArticoliOrdine{art, 1}, 1), std::nullopt);
    EXPECT_EQ(quantita(1), attese(5, 5, 5));
    EXPECT_EQ(orc.get(200).eliminato, 1);

    // Order 2: article 1 ordered 5 (all of it committed), row 3 a free row of 7.
    auto e = amb::archives::evadiriga(orc, ArticoliOrdine{art, 1}, 2, viste(2, {{1, 5}})[0]);
    ASSERT_EQ(e.stato, vb::SaveStatus::Written) << e.messaggio;
    EXPECT_EQ(orc.get(201).evaso, 5);
    // The committed 5 go back to the available quantity, which the delivery's issue takes.
    EXPECT_EQ(quantita(1), attese(10, 0, 0));
    EXPECT_EQ(orc.get(201).ordineevaso, 0); // rows 2 and 3 are still to deliver
    ASSERT_EQ(amb::archives::evadiriga(orc, ArticoliOrdine{art, 1}, 2, viste(2, {{2, 4}})[0]).stato,
              vb::SaveStatus::Written);
    ASSERT_EQ(amb::archives::evadiriga(orc, ArticoliOrdine{art, 1}, 2, viste(2, {{3, 7}})[0]).stato,
              vb::SaveStatus::Written);
    EXPECT_EQ(orc.get(201).ordineevaso, 1);
}

TEST_F(OrderCommitments, DeliveriesReleaseTheCommitmentAndCloseOnlyAnOrderWithNoRowOpen)
{
    struct Case
    {
        const char* what;
        bool impegnati;
        Prese consegne;
        std::string art1; // available, committed, ordered of article 1 after
        int16_t evaso;    // the order's fulfilled flag after
    };
    // Article 1: 3 available, all committed by a committed order of 5; the order's other rows
    // are article 2 (4, past the article count) and a free row of 7.
    const Case cases[] = {
        {"3 committed, 5 delivered: 3 back, all ordered gone", true, {{1, 5}}, attese(3, 0, 0), 0},
        {"not committed: only the ordered falls", false, {{1, 5}}, attese(3, 0, 0), 0},
        {"a row delivered beyond its quantity closes no other",
         true,
         {{1, 5}, {2, 11}},
         attese(3, 0, 0),
         0},
        {"every row delivered", true, {{1, 2}, {1, 3}, {2, 4}, {3, 7}}, attese(3, 0, 0), 1},
        // The rest still open stays committed.
        {"a partial delivery", true, {{1, 2}}, attese(0, 3, 3), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        riparti(3);
        ASSERT_EQ(salva(c.impegnati), 1);
        ASSERT_EQ(quantita(1), c.impegnati ? attese(0, 3, 5) : attese(3, 0, 5));
        const auto e =
            amb::archives::evadirighe(orc, ArticoliOrdine{art, 1}, 1, viste(1, c.consegne));
        ASSERT_EQ(e.stato, vb::SaveStatus::Written) << e.messaggio;
        EXPECT_TRUE(e.escluse.empty());
        EXPECT_EQ(quantita(1), c.art1);
        EXPECT_EQ(orc.get(1).ordineevaso, c.evaso);
    }
}

// Deliveries chosen from a list while another program changed the order: under the order's
// lock a row found otherwise than listed is left out and named, never written from the list,
// and an order found fulfilled or deleted takes none; the rest go in, the fulfilled mark told
// from the records as read there.
TEST_F(OrderCommitments, DeliveriesOnRowsChangedSinceTheListAreLeftOut)
{
    using amb::archives::StatoOrdine;
    struct Case
    {
        const char* what;
        std::function<void(int k, RecRigaOrd& r)> meanwhile;
        std::vector<int> escluse;
        StatoOrdine trovato;
        double evaso1, evaso3;
        int16_t ordineevaso;
    };
    const Case cases[] = {
        {"row 1 delivered in part meanwhile",
         [](int k, RecRigaOrd& r) { r.evaso = k == 1 ? 2 : r.evaso; },
         {1},
         StatoOrdine::Aperto,
         2,
         7,
         0},
        {"row 3's quantity changed",
         [](int k, RecRigaOrd& r) { r.quantita = k == 3 ? 9 : r.quantita; },
         {3},
         StatoOrdine::Aperto,
         5,
         0,
         0},
        {"row 1's article changed",
         [](int k, RecRigaOrd& r) { r.articolo = k == 1 ? 2 : r.articolo; },
         {1},
         StatoOrdine::Aperto,
         0,
         7,
         0},
        {"the order fulfilled",
         [](int k, RecRigaOrd& r) { r.ordineevaso = k == 1 ? 1 : 0; },
         {1, 3},
         StatoOrdine::Evaso,
         0,
         0,
         1},
        {"the order deleted",
         [](int, RecRigaOrd& r) { r.eliminato = 1; },
         {1, 3},
         StatoOrdine::Eliminato,
         0,
         0,
         0},
        // Row 2, not chosen, delivered elsewhere: nothing left open once ours go in.
        {"another row delivered",
         [](int k, RecRigaOrd& r) { r.evaso = k == 2 ? 4 : r.evaso; },
         {},
         StatoOrdine::Aperto,
         5,
         7,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        riparti(3);
        ASSERT_EQ(salva(true), 1);
        const std::vector<Consegna> listate = viste(1, {{1, 5}, {3, 7}});
        for (int k = 1; k <= 200; ++k) {
            RecRigaOrd r = orc.get(k);
            c.meanwhile(k, r);
            ASSERT_TRUE(orc.put(k, r));
        }
        const std::string orders = bytes("ambrelo.orc");
        const std::string articles = bytes("ambrelo.art");
        const auto e = amb::archives::evadirighe(orc, ArticoliOrdine{art, 1}, 1, listate);
        ASSERT_EQ(e.stato, vb::SaveStatus::Written) << e.messaggio;
        EXPECT_EQ(e.numero, "1");
        EXPECT_EQ(e.escluse, c.escluse);
        EXPECT_EQ(e.trovato, c.trovato);
        EXPECT_EQ(orc.get(1).evaso, c.evaso1);
        EXPECT_EQ(orc.get(3).evaso, c.evaso3);
        EXPECT_EQ(orc.get(1).ordineevaso, c.ordineevaso);
        // Article 1 is released only by a delivery on row 1 that went in.
        const bool article1Unchanged = quantita(1) == articles.substr(123, 8) +
                                                          articles.substr(139, 8) +
                                                          articles.substr(147, 8);
        EXPECT_EQ(article1Unchanged, c.evaso1 != 5);
        if (c.trovato != StatoOrdine::Aperto) {
            EXPECT_EQ(bytes("ambrelo.orc"), orders);
            EXPECT_EQ(bytes("ambrelo.art"), articles);
        }
    }
}

// With no deliveries an order is closed only when found open with nothing left to deliver.
TEST_F(OrderCommitments, AnOrderWithoutDeliveriesIsClosedOnlyWhenFoundOpenAndEmpty)
{
    struct Case
    {
        const char* what;
        double evaso1;
        int16_t eliminato;
        int16_t ordineevaso; // record 1's mark after
    };
    const Case cases[] = {
        {"rows still open", 0, 0, 0},
        {"every row delivered", 5, 0, 1},
        {"every row delivered but the order deleted", 5, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        riparti(3);
        Ordine o = ordine(false);
        o.righe[2] = {};
        o.righe[3] = {};
        ASSERT_EQ(nuovoordine(tot, orc, o, 46000).block, 1);
        RecRigaOrd r = orc.get(1);
        r.evaso = c.evaso1;
        r.eliminato = c.eliminato;
        ASSERT_TRUE(orc.put(1, r));
        const auto e = amb::archives::evadirighe(orc, ArticoliOrdine{art, 0}, 1, {});
        ASSERT_EQ(e.stato, vb::SaveStatus::Written) << e.messaggio;
        EXPECT_TRUE(e.escluse.empty());
        EXPECT_EQ(orc.get(1).ordineevaso, c.ordineevaso);
    }
}

// A supplier order's receipt lowers the quantity ordered from suppliers (offset 155) by at most
// the row's open quantity and leaves the customers' side alone.
TEST_F(OrderCommitments, ReceiptsOfASupplierOrderLowerTheQuantityOrderedFromSuppliers)
{
    struct Case
    {
        const char* what;
        Prese consegne;
        double ordinati; // ordered from suppliers of article 1 after (5 before)
        int16_t evaso;
    };
    const Case cases[] = {
        {"2 of 5 received", {{1, 2}}, 3, 0},
        {"7 received on 5: only the open 5 go", {{1, 7}}, 0, 0},
        {"over 2 on one row, short 2 on another: open", {{1, 7}, {2, 2}, {3, 7}}, 0, 0},
        {"every row received", {{1, 5}, {2, 4}, {3, 7}}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        riparti(3);
        ASSERT_EQ(nuovoordine(tot, orc, ordine(false), 46000).block, 1);
        RecArticolo a = art.get(1);
        a.ordinatofornitori = 5;
        a.ordinatoclienti = 1;
        ASSERT_TRUE(art.put(1, a));
        ArticoliOrdine articoli{art, 1};
        articoli.fornitori = true;
        const auto e = amb::archives::evadirighe(orc, articoli, 1, viste(1, c.consegne));
        ASSERT_EQ(e.stato, vb::SaveStatus::Written) << e.messaggio;
        const std::string after = bytes("ambrelo.art").substr(0, 327);
        EXPECT_EQ(after.substr(155, 8), f64(c.ordinati));
        EXPECT_EQ(quantita(1), attese(3, 0, 1));
        EXPECT_EQ(orc.get(1).ordineevaso, c.evaso);
    }
}

TEST_F(OrderCommitments, DeliveriesInALargerSaveLeaveTheirWritesToItsGuard)
{
    ASSERT_EQ(salva(true), 1);
    const std::string orders = bytes("ambrelo.orc");
    const std::string articles = bytes("ambrelo.art");
    {
        amb::archives::WriteGuard guard;
        const auto e = amb::archives::evadirighe(orc, ArticoliOrdine{art, 1}, 1,
                                                 viste(1, {{1, 5}, {3, 7}}), &guard);
        ASSERT_EQ(e.stato, vb::SaveStatus::Written) << e.messaggio;
        EXPECT_EQ(orc.get(3).evaso, 7);
        // The larger save fails later: the guard puts the order and the article back.
        EXPECT_EQ(guard.rollback(), "");
    }
    EXPECT_EQ(bytes("ambrelo.orc"), orders);
    EXPECT_EQ(bytes("ambrelo.art"), articles);
    EXPECT_EQ(amb::archives::evadirighe(orc, ArticoliOrdine{art, 1}, 1, viste(1, {{201, 1}})).stato,
              vb::SaveStatus::Failed);
}

// The first and the last of an order's 200 rows take their deliveries as any other does, and
// the order is fulfilled when both are; a row outside 1 .. 200 is refused, naming it, with
// nothing written.
TEST_F(OrderCommitments, TheFirstAndTheLastRowOfAnOrderTakeTheirDeliveries)
{
    struct Case
    {
        Prese consegne;
        std::string refused; // the message of a refused row; empty: written
        double first, last;  // fulfilled on rows 1 and 200 after
        int16_t evaso;
    };
    const Case cases[] = {
        {{{1, 4}}, "", 4, 0, 0},
        {{{200, 6}}, "", 0, 6, 0},
        {{{1, 4}, {200, 6}}, "", 4, 6, 1},
        {{{201, 1}}, "Riga 201 inesistente", 0, 0, 0},
        {{{200, 6}, {0, 1}}, "Riga 0 inesistente", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.consegne));
        riparti(3);
        Ordine o;
        o.numero = "1";
        o.righe[1].quantita = 4;
        o.righe[200].quantita = 6;
        ASSERT_EQ(nuovoordine(tot, orc, o, 46000).block, 1);
        const std::string before = bytes("ambrelo.orc");
        const auto e =
            amb::archives::evadirighe(orc, ArticoliOrdine{art, 1}, 1, viste(1, c.consegne));
        if (!c.refused.empty()) {
            EXPECT_EQ(e.stato, vb::SaveStatus::Failed);
            EXPECT_EQ(e.messaggio, c.refused);
            EXPECT_EQ(bytes("ambrelo.orc"), before);
            continue;
        }
        ASSERT_EQ(e.stato, vb::SaveStatus::Written) << e.messaggio;
        EXPECT_TRUE(e.escluse.empty());
        EXPECT_EQ(orc.get(1).evaso, c.first);
        EXPECT_EQ(orc.get(200).evaso, c.last);
        EXPECT_EQ(orc.get(1).ordineevaso, c.evaso);
    }
}

TEST_F(OrderCommitments, AnArticleThatCannotBeReadPutsTheOrderBack)
{
    ASSERT_EQ(salva(true), 1);
    const Ordine loaded = leggiordine(orc, 1);
    const std::string before = bytes("ambrelo.orc");
    const std::string slot = bytes("ambrelo.tot");
    ambtest::failReads(art.file());
    Ordine edited = loaded;
    edited.righe[1].quantita = 9;
    const auto e = amb::archives::salvaordine(tot, orc, ArticoliOrdine{art, 1}, 1, loaded, edited);
    EXPECT_EQ(e.stato, vb::SaveStatus::Failed);
    EXPECT_NE(e.messaggio.find(art.path()), std::string::npos) << e.messaggio;
    EXPECT_EQ(bytes("ambrelo.orc"), before);

    const auto added = nuovoordine(tot, orc, ordine(true), 46000, ArticoliOrdine{art, 1});
    EXPECT_EQ(added.block, 0);
    EXPECT_NE(added.messaggio.find(art.path()), std::string::npos) << added.messaggio;
    EXPECT_EQ(bytes("ambrelo.tot"), slot);
    EXPECT_EQ(quantita(1), attese(0, 3, 5));
    err.clear();
}

// A delivery on an order that cannot be read is refused naming its file, nothing written.
TEST_F(OrderCommitments, ADeliveryOnAnOrderThatCannotBeReadIsRefused)
{
    ASSERT_EQ(salva(true), 1);
    const std::string orders = bytes("ambrelo.orc");
    const std::string articles = bytes("ambrelo.art");
    const std::vector<Consegna> prima = viste(1, {{1, 5}});
    ambtest::failReads(orc.file());
    const auto e = amb::archives::evadirighe(orc, ArticoliOrdine{art, 1}, 1, prima);
    EXPECT_EQ(e.stato, vb::SaveStatus::Failed);
    EXPECT_NE(e.messaggio.find(orc.path()), std::string::npos) << e.messaggio;
    EXPECT_FALSE(err);
    EXPECT_EQ(bytes("ambrelo.orc"), orders);
    EXPECT_EQ(bytes("ambrelo.art"), articles);

    ASSERT_TRUE(orc.open(orc.path())); // reads again
    ASSERT_EQ(amb::archives::evadirighe(orc, ArticoliOrdine{art, 1}, 1, prima).stato,
              vb::SaveStatus::Written);
    EXPECT_EQ(orc.get(1).evaso, 5);
}

// Each process stores 200 committed orders of `process` pieces of article 1.
TEST_F(OrderCommitments, TwoProcessesCommittingAtOnceMoveTheExactSum)
{
    riparti(10000);
    constexpr int perProcess = 200;
    const auto done = ambtest::inTwoProcesses([&](int process) {
        vb::Err e;
        amb::archives::CountersFile counters(e);
        vb::Archive<RecRigaOrd> orders(e);
        vb::Archive<RecArticolo> articles(e);
        if (!counters.open(path("ambrelo.tot")) || !orders.open(path("ambrelo.orc")) ||
            !articles.open(path("ambrelo.art")))
            return false;
        Ordine o;
        o.numero = std::to_string(process);
        o.impegnati = true;
        o.righe[1].articolo = 1;
        o.righe[1].quantita = process;
        for (int i = 0; i < perProcess; ++i)
            if (nuovoordine(counters, orders, o, 46000, ArticoliOrdine{articles, 1}).block == 0)
                return false;
        return true;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);
    ASSERT_EQ(tot.read(amb::records::CounterSlot::OrdiniClienti).count, 2 * perProcess);
    EXPECT_EQ(bytes("ambrelo.orc").size(), static_cast<size_t>(2 * perProcess) * 200 * 284);
    EXPECT_EQ(quantita(1), attese(10000 - 600, 600, 600));
}

} // namespace
