// The stock rule of every kind of movement, the purchase cost rule, and the change and the
// cancellation of one movement with their effects taken back and put again.

#include "common/archives/warehouse_movements.h"

#include "common/archives/tests/company_folder.h"
#include "platform/testing/at_write.h"
#include "platform/testing/cent_amounts.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/hand_bytes.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/files.h"
#include "platform/vb/record_save.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using ambtest::f64;

using namespace amb::archives;
using amb::archives::testing::CompanyFolder;
using amb::records::CounterSlot;
using amb::records::RecArticolo;
using amb::records::RecContatore;
using amb::records::RecMovMag;

// Articles 1 and 2 on file (slot 3 counts 2), no movement yet.
class WarehouseStock : public CompanyFolder
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tot.open(path("ambrelo.tot")));
        ASSERT_TRUE(mag.open(path("ambrelo.mag")));
        ASSERT_TRUE(art.open(path("ambrelo.art")));
        putArticle(1, RecArticolo{});
        putArticle(2, RecArticolo{});
        RecContatore articles;
        articles.count = 2;
        ASSERT_TRUE(tot.write(CounterSlot::Articoli, articles));
    }

    void putArticle(long n, RecArticolo a)
    {
        a.codice = "ART" + std::to_string(n);
        ASSERT_TRUE(art.put(n, a));
    }

    static RecMovMag movement(int16_t tipo, int16_t progressivi, double q, double p,
                              int16_t articolo = 1)
    {
        RecMovMag m;
        m.data = "20240305";
        m.descrizione = "Prova";
        m.tipo = tipo;
        m.progressivi = progressivi;
        m.quantita = q;
        m.prezzo = p;
        m.articolo = articolo;
        m.marcatempo = 45356.25;
        return m;
    }

    MovementChangeResult post(MovementChange change)
    {
        WriteGuard guard;
        MovementChangeResult r = changeMovements(tot, mag, art, guard, change);
        if (r)
            guard.commit();
        return r;
    }

    MovementRewrite rewrite(long n, const RecMovMag& loaded, const RecMovMag* edited)
    {
        WriteGuard guard;
        MovementRewrite r = rewriteMovement(tot, mag, art, guard, n, loaded, edited);
        if (r)
            guard.commit();
        return r;
    }

    std::string articleBytes(long n) const
    {
        return bytes("ambrelo.art").substr((n - 1) * 327, 327);
    }

    vb::Err err;
    CountersFile tot{err};
    vb::Archive<RecMovMag> mag{err};
    vb::Archive<RecArticolo> art{err};
};

struct Fields
{
    double disponibile, qtaacquistata, qtavenduta, impacquisti, impvendite;
};

TEST_F(WarehouseStock, EachKindOfMovementChangesItsFieldsAndItsCancellationTakesThemBack)
{
    struct Case
    {
        const char* what;
        RecMovMag m;
        Fields after;
    };
    // Every article starts at stock 2, bought 6 for 12, sold 4 for 40.
    const Fields start{2, 6, 4, 12, 40};
    const Case cases[] = {
        {"receipt, stock only", movement(0, 0, 5, 9), {7, 6, 4, 12, 40}},
        {"purchase receipt", movement(0, 1, 5, 3), {7, 11, 4, 27, 40}},
        {"issue, stock only", movement(1, 0, 3, 10), {-1, 6, 4, 12, 40}},
        {"sale issue", movement(1, 1, 3, 10), {-1, 6, 7, 12, 70}},
        {"return booked as a sale", movement(1, 1, -2, 10), {4, 6, 2, 12, 20}},
        {"any tipo but 0 is an issue", movement(7, 1, 3, 10), {-1, 6, 7, 12, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecArticolo a;
        a.disponibile = start.disponibile;
        a.qtaacquistata = start.qtaacquistata;
        a.qtavenduta = start.qtavenduta;
        a.importoacquisti = start.impacquisti;
        a.importovendite = start.impvendite;
        a.impegnato = 9;
        a.valoremedio = 1.5;
        putArticle(1, a);
        const std::string before = articleBytes(1);
        ASSERT_TRUE(tot.write(CounterSlot::MovimentiMagazzino, RecContatore{}));

        MovementChange change;
        change.movements = {c.m};
        ASSERT_TRUE(post(change));
        std::string expected = before;
        expected.replace(123, 8, f64(c.after.disponibile));
        expected.replace(171, 8, f64(c.after.qtaacquistata));
        expected.replace(179, 8, f64(c.after.qtavenduta));
        expected.replace(187, 8, f64(c.after.impacquisti));
        expected.replace(195, 8, f64(c.after.impvendite));
        EXPECT_EQ(articleBytes(1), expected);
        EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 1);

        // Cancelling it, as the document's own or by its number, gives the article back byte for
        // byte.
        for (bool byNumber : {false, true}) {
            SCOPED_TRACE(byNumber ? "by number" : "as its own");
            if (byNumber) {
                putArticle(1, a);
                ASSERT_TRUE(tot.write(CounterSlot::MovimentiMagazzino, RecContatore{}));
                ASSERT_TRUE(post(change));
                ASSERT_TRUE(rewrite(1, mag.get(1), nullptr));
            } else {
                MovementChange cancel;
                cancel.cancelOwn = MovimentiPropri{c.m.marcatempo, c.m.tipo, c.m.progressivi == 99};
                cancel.markDeleted = true;
                ASSERT_EQ(post(cancel).cancelled, 1);
            }
            EXPECT_EQ(articleBytes(1), before);
            EXPECT_EQ(mag.get(1).annullato, 1);
            EXPECT_EQ(mag.get(1).quantita, c.m.quantita);
            const RecContatore slot = tot.read(CounterSlot::MovimentiMagazzino);
            EXPECT_EQ(slot.count, 1);
            EXPECT_EQ(slot.deleted, 1);
        }
    }
}

TEST_F(WarehouseStock, ALoadAtCostFollowsTheStockAtCostRule)
{
    auto cents = [](double x) { return std::round(x * 100) / 100; };
    struct Case
    {
        const char* what;
        double stock, average, lastPrice, purchases;
        int16_t progressivi;
        double q, p;
        double average2, lastPrice2, stock2, purchased2, purchases2;
    };
    const Case cases[] = {
        {"10 at 4 on 10 at 2", 10, 2, 1, 20, 1, 10, 4, 3, 4, 20, 10, 60},
        {"stock below 0: the load's price", -5, 5, 1, 0, 1, 10, 7, 7, 7, 5, 10, 70},
        {"stock 0: the load's price", 0, 3, 1, 0, 1, 4, 2.5, 2.5, 2.5, 4, 4, 10},
        {"back to 0 from below: the load's price", -10, 2, 1, 0, 1, 10, 4, 4, 4, 0, 10, 40},
        {"price 0: average and last price stay", 10, 2, 1, 20, 1, 10, 0, 2, 1, 20, 10, 20},
        {"rounded to the price decimals", 1, 1, 1, 0, 1, 3, 1.3333, 1.25, 1.33, 4, 3, 4},
        {"a third at cost", 2, 1, 1, 0, 1, 1, 2, 1.33, 2, 3, 1, 2},
        {"not a purchase: the average only", 10, 2, 1, 20, 0, 10, 4, 3, 1, 20, 0, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecArticolo a;
        a.disponibile = c.stock;
        a.valoremedio = c.average;
        a.prezzoacquisto = c.lastPrice;
        a.importoacquisti = c.purchases;
        putArticle(1, a);
        MovementChange change;
        change.movements = {movement(0, c.progressivi, c.q, c.p)};
        change.arrotprezzo = cents;
        ASSERT_TRUE(post(change));
        const RecArticolo back = art.get(1);
        EXPECT_DOUBLE_EQ(back.valoremedio, c.average2);
        EXPECT_DOUBLE_EQ(back.prezzoacquisto, c.lastPrice2);
        EXPECT_EQ(back.disponibile, c.stock2);
        EXPECT_EQ(back.qtaacquistata, c.purchased2);
        EXPECT_DOUBLE_EQ(back.importoacquisti, c.purchases2);
        EXPECT_EQ(mag.get(tot.read(CounterSlot::MovimentiMagazzino).count).prezzo, c.p);
    }
    // Without the price rounding a receipt moves no average.
    RecArticolo a;
    a.disponibile = 10;
    a.valoremedio = 2;
    putArticle(1, a);
    MovementChange plain;
    plain.movements = {movement(0, 1, 10, 4), movement(0, 0, 10, 4)};
    ASSERT_TRUE(post(plain));
    EXPECT_EQ(art.get(1).valoremedio, 2);
    EXPECT_EQ(art.get(1).disponibile, 30);
}

TEST_F(WarehouseStock, TwoRowsOfOneArticleActOneAfterTheOther)
{
    RecArticolo a;
    a.disponibile = 10;
    a.valoremedio = 2;
    putArticle(1, a);
    MovementChange change;
    change.movements = {movement(0, 1, 10, 4), movement(0, 1, 20, 1)};
    change.arrotprezzo = [](double x) { return x; };
    ASSERT_TRUE(post(change));
    // (10 x 2 + 10 x 4) / 20 = 3, then (20 x 3 + 20 x 1) / 40 = 2.
    EXPECT_EQ(art.get(1).valoremedio, 2);
    EXPECT_EQ(art.get(1).disponibile, 40);
    EXPECT_EQ(mag.get(1).quantita, 10);
    EXPECT_EQ(mag.get(2).quantita, 20);
    EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).changed, 1);
}

// A change of movements that fails at its end after writing article 1 twice, while another
// desk, between the two writes, renames the article, changes its price and sells 2 of it: two
// rows of one article; a changed document whose movement in force is cancelled and added
// again; an order's commitment and the stock of its delivery in one guard. After the put-back
// the article holds the other desk's name, price and sale, and none of the failed change's
// figures: its increments are taken off the stock, the committed and ordered quantities and
// the progressives.
TEST_F(WarehouseStock, AFailedChangeWritingAnArticleTwiceKeepsWhatAnotherDeskWroteBetween)
{
    constexpr double stamp = 45356.25;
    const struct
    {
        const char* what;
        bool postedBefore;   // a movement of the document (3 of article 1) in force already
        bool committedFirst; // an order row of 5 committed first, in the same guard
        std::vector<RecMovMag> movements;
        long between; // the movement whose write comes between the article's two
    } cases[] = {
        {"two rows of one article",
         false,
         false,
         {movement(1, 1, 3, 10), movement(1, 1, 2, 10)},
         2},
        {"a changed document's movements cancelled and added again",
         true,
         false,
         {movement(1, 1, 6, 10)},
         2},
        {"an order's commitment and its delivery in one guard",
         false,
         true,
         {movement(1, 1, 4, 10)},
         1},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh company's movements each round.
        ASSERT_TRUE(mag.open(path("round" + std::to_string(++round) + ".mag")));
        RecContatore none;
        ASSERT_TRUE(tot.write(CounterSlot::MovimentiMagazzino, none));
        RecArticolo a;
        a.descrizione = "Vite";
        a.prezzo1 = 1.5;
        a.disponibile = 20;
        a.impegnato = 1;
        a.ordinatoclienti = 1;
        a.qtavenduta = 10;
        a.importovendite = 100;
        putArticle(1, a);
        if (c.postedBefore) {
            MovementChange first;
            first.movements = {movement(1, 1, 3, 10)};
            ASSERT_TRUE(post(first));
        }
        const RecArticolo start = art.get(1);

        vb::Err otherErr;
        vb::Archive<RecArticolo> other(otherErr);
        ASSERT_TRUE(other.open(path("ambrelo.art")));
        ambtest::AtWrite between(mag.file(), c.between, ambtest::AtWrite::Before, [&] {
            EXPECT_TRUE(vb::updateRecord(other, 1, [](RecArticolo& r) {
                r.descrizione = "Vite zincata";
                r.prezzo1 = 1.75;
                r.disponibile -= 2;
                r.qtavenduta += 2;
                r.importovendite += 3.5;
                return true;
            }));
        });
        WriteGuard guard;
        if (c.committedFirst) {
            std::string failed;
            ASSERT_TRUE(
                impegnaordine(art, {{{}, rigaordinata(1, 5, 0, true, 2, false)}}, guard, failed));
        }
        MovementChange change;
        if (c.postedBefore)
            change.cancelOwn = scarichiPropri(stamp);
        change.movements = c.movements;
        change.alongside = [&](std::string& failed) {
            failed = path("ambrelo.bol");
            return false;
        };
        const MovementChangeResult r = changeMovements(tot, mag, art, guard, change);
        EXPECT_FALSE(r);
        EXPECT_EQ(r.notRestored, "");
        EXPECT_TRUE(between.called());

        const RecArticolo now = art.get(1);
        EXPECT_EQ(vb::trim(now.descrizione), "Vite zincata");
        EXPECT_EQ(ambtest::inCents(now.prezzo1), 175);
        EXPECT_EQ(ambtest::inCents(now.disponibile), ambtest::inCents(start.disponibile - 2));
        EXPECT_EQ(ambtest::inCents(now.qtavenduta), ambtest::inCents(start.qtavenduta + 2));
        EXPECT_EQ(ambtest::inCents(now.importovendite),
                  ambtest::inCents(start.importovendite + 3.5));
        EXPECT_EQ(ambtest::inCents(now.impegnato), ambtest::inCents(start.impegnato));
        EXPECT_EQ(ambtest::inCents(now.ordinatoclienti), ambtest::inCents(start.ordinatoclienti));
        EXPECT_FALSE(otherErr);
    }
}

// Desk A's posting fails (the document's rows file cannot be written: the disk is full) after
// writing its movement and its article; desk B then posts as soon as the locks let it, and A's
// put-back follows. B's movement stays as B stored it and the article holds B's figures only:
// (a) a new movement of another document, which B stores in the place past the count that A had
// written and that held last year's movement of 7 loaded on 30/12/2026 (the annual reset lowers
// the count, not the file); (b) a change of one document at both desks: A cancels its movement
// in force and fails, and B, changing it after A, cancels it itself (it is not in force twice).
TEST_F(WarehouseStock, AFailedPostingsPutBackLeavesWhatAnotherDeskPostsAfterTheFailure)
{
    constexpr double document = 46024.25;
    const auto sale = [](double q, double p, double stamp) {
        RecMovMag m = movement(1, 1, q, p);
        m.data = "20270102";
        m.descrizione = "Vendita";
        m.marcatempo = stamp;
        return m;
    };
    RecMovMag lastYear = movement(0, 1, 7, 4);
    lastYear.data = "20261230";
    lastYear.descrizione = "Carico";
    RecMovMag inForce = sale(3, 10, document);
    RecMovMag cancelled = inForce;
    cancelled.annullato = 1;
    const struct
    {
        const char* what;
        std::vector<RecMovMag> onFile; // records 1 .. as the file holds them
        int16_t count;                 // slot 11
        bool sameDocument;             // A and B change the document of record 3
        RecMovMag ours, theirs;        // the movement A posts and the one B posts
        long contested;                // where A's put-back meets B's posting
        std::vector<RecMovMag> after;  // records 3 .. as they must stand
        double stock, sold;            // article 1 after both
    } cases[] = {
        {"a new movement in the place past the count",
         {movement(0, 1, 50, 4), movement(1, 1, 2, 10), lastYear, lastYear},
         2,
         false,
         sale(5, 10, 46024.5),
         sale(3, 10, 46024.75),
         3,
         {sale(3, 10, 46024.75), lastYear},
         45,
         5},
        {"a movement in force of a document both desks change",
         {movement(0, 1, 50, 4), movement(1, 1, 2, 10), inForce},
         3,
         true,
         sale(5, 10, document),
         sale(4, 10, document),
         3,
         {cancelled, sale(4, 10, document)},
         44,
         6},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = "round" + std::to_string(++round);
        ASSERT_TRUE(mag.open(path(folder + ".mag")));
        for (std::size_t k = 0; k < c.onFile.size(); ++k)
            ASSERT_TRUE(mag.put(static_cast<long>(k) + 1, c.onFile[k]));
        RecContatore slot;
        slot.count = c.count;
        ASSERT_TRUE(tot.write(CounterSlot::MovimentiMagazzino, slot));
        // The article as the movements in force leave it.
        RecArticolo a;
        a.disponibile = c.sameDocument ? 45 : 48;
        a.qtaacquistata = 50;
        a.importoacquisti = 200;
        a.qtavenduta = c.sameDocument ? 5 : 2;
        a.importovendite = c.sameDocument ? 50 : 20;
        putArticle(1, a);
        const std::string rows = path(folder + ".b45");
        const std::string putBack = path(folder + " put back"), posted = path(folder + " posted");
        const long slotAt = (static_cast<long>(CounterSlot::MovimentiMagazzino) - 1) *
                            static_cast<long>(RecContatore::length);
        const auto change = [&](const RecMovMag& m) {
            MovementChange ch;
            if (c.sameDocument)
                ch.cancelOwn = scarichiPropri(document);
            ch.movements = {m};
            return ch;
        };
        const auto done = ambtest::inTwoProcesses([&](int process) {
            vb::Err e;
            CountersFile t(e);
            vb::Archive<RecMovMag> m(e);
            vb::Archive<RecArticolo> ar(e);
            if (!t.open(path("ambrelo.tot")) || !m.open(path(folder + ".mag")) ||
                !ar.open(path("ambrelo.art")))
                return false;
            if (process == 2) {
                // Desk B posts once A's put-back is under way.
                if (!ambtest::waitForStep(putBack))
                    return false;
                WriteGuard guard;
                if (!changeMovements(t, m, ar, guard, change(c.theirs)))
                    return false;
                guard.commit();
                return ambtest::markStep(posted) && !e;
            }
            // Desk A. Its put-back's write of the contested place lets B post first, as far as
            // the counters slot's lock lets it.
            vb::Err probeErr;
            vb::Archive<RecContatore> probe(probeErr);
            if (!probe.open(path("ambrelo.tot")))
                return false;
            std::optional<ambtest::AtWrite> atPutBack;
            bool stepped = true;
            WriteGuard guard;
            MovementChange ours = change(c.ours);
            vb::Err rowsErr;
            ours.alongside = [&](std::string& failed) {
                atPutBack.emplace(m.file(), c.contested, ambtest::AtWrite::Before, [&] {
                    stepped = ambtest::letOtherChange(probe.file(), slotAt, RecContatore::length,
                                                      putBack, posted);
                });
                failed = rows;
                return guard.writeFile(rows, vb::settingsFileLimit, [&] {
                    const ambtest::FileSizeLimit full(8);
                    return full.active() && vb::writeFile(rowsErr, rows, "rows of DDT 45\r\n");
                });
            };
            const MovementChangeResult r = changeMovements(t, m, ar, guard, ours);
            rowsErr.dismiss("the failure the test made, told by the result");
            // Nothing of A's was put back in the contested place: B posts now.
            if (!atPutBack->called())
                stepped = ambtest::markStep(putBack);
            return stepped && !r && r.failed == rows && r.notRestored.empty() && !e;
        });
        EXPECT_TRUE(done.first);
        EXPECT_TRUE(done.second);
        EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, c.count + 1)
            << "B's movement counted, A's not";
        for (std::size_t k = 0; k < c.after.size(); ++k) {
            const long n = 3 + static_cast<long>(k);
            EXPECT_TRUE(vb::encodeRecord(mag.get(n)) == vb::encodeRecord(c.after[k]))
                << "movement " << n << ": " << mag.get(n).data << " " << mag.get(n).tipo << " "
                << mag.get(n).quantita << " cancelled " << mag.get(n).annullato;
        }
        for (long n = 1; n <= 2; ++n)
            EXPECT_TRUE(vb::encodeRecord(mag.get(n)) ==
                        vb::encodeRecord(c.onFile[static_cast<std::size_t>(n - 1)]));
        const RecArticolo now = art.get(1);
        EXPECT_EQ(ambtest::inCents(now.disponibile), ambtest::inCents(c.stock));
        EXPECT_EQ(ambtest::inCents(now.qtavenduta), ambtest::inCents(c.sold));
        EXPECT_EQ(ambtest::inCents(now.importovendite), ambtest::inCents(c.sold * 10));
        EXPECT_FALSE(vb::fileExists(rows));
    }
}

TEST_F(WarehouseStock, ABatchPastTheLimitIsRefusedBeforeAnyWrite)
{
    RecContatore slot;
    slot.count = 32766;
    ASSERT_TRUE(tot.write(CounterSlot::MovimentiMagazzino, slot));
    const std::string before = bytes("ambrelo.art");
    MovementChange change;
    change.movements = {movement(0, 0, 1, 0), movement(0, 0, 1, 0)};
    const MovementChangeResult r = post(change);
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.full);
    EXPECT_EQ(r.failed, path("ambrelo.mag"));
    EXPECT_EQ(bytes("ambrelo.art"), before);
    EXPECT_EQ(bytes("ambrelo.mag"), "");
    EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 32766);
    // One still fits.
    change.movements.pop_back();
    EXPECT_TRUE(post(change));
    EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 32767);
}

TEST_F(WarehouseStock, TwoProcessesPostingOnSharedArticlesLoseNothing)
{
    // Each process confirms 200 rows, one batch a row, over articles 1 and 2 in turn.
    constexpr int perProcess = 200;
    auto postMany = [&](double q) {
        vb::Err e;
        CountersFile t(e);
        vb::Archive<RecMovMag> m(e);
        vb::Archive<RecArticolo> a(e);
        if (!t.open(path("ambrelo.tot")) || !m.open(path("ambrelo.mag")) ||
            !a.open(path("ambrelo.art")))
            return false;
        for (int i = 0; i < perProcess; ++i) {
            MovementChange change;
            change.movements = {movement(0, 0, q, 0, static_cast<int16_t>(1 + i % 2))};
            WriteGuard guard;
            if (!changeMovements(t, m, a, guard, change))
                return false;
            guard.commit();
        }
        return true;
    };
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0)
        _exit(postMany(2) ? 0 : 1);
    const bool parentOk = postMany(1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(parentOk);

    EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 2 * perProcess);
    EXPECT_EQ(bytes("ambrelo.mag").size(), 2u * perProcess * 94u);
    // 100 rows of 1 and 100 of 2 on each article.
    EXPECT_EQ(art.get(1).disponibile, 300);
    EXPECT_EQ(art.get(2).disponibile, 300);
    double posted = 0;
    for (long n = 1; n <= 2 * perProcess; ++n)
        posted += mag.get(n).quantita;
    EXPECT_EQ(posted, 600);
}

// Article 1 at stock 10 with a sale issue of 3 at 10 on it, article 2 at stock 4.
class MovementRewriteTest : public WarehouseStock
{
protected:
    void SetUp() override
    {
        WarehouseStock::SetUp();
        RecArticolo first;
        first.disponibile = 10;
        putArticle(1, first);
        RecArticolo second;
        second.disponibile = 4;
        putArticle(2, second);
        RecMovMag m = movement(1, 1, 3, 10);
        m.anagrafica = 5;
        MovementChange change;
        change.movements = {m};
        ASSERT_TRUE(post(change));
        RecContatore slot = tot.read(CounterSlot::MovimentiMagazzino);
        slot.changed = 0;
        ASSERT_TRUE(tot.write(CounterSlot::MovimentiMagazzino, slot));
        loaded = mag.get(1);
    }
    RecMovMag loaded;
};

TEST_F(MovementRewriteTest, AChangeTakesTheOldEffectBackAndPutsTheNewOneOnTheOtherArticle)
{
    RecMovMag edited = loaded;
    edited.articolo = 2;
    edited.quantita = 5;
    edited.tipo = 0;
    edited.progressivi = 0;
    edited.descrizione = "Rettifica";
    const MovementRewrite r = rewrite(1, loaded, &edited);
    ASSERT_TRUE(r);
    EXPECT_EQ(art.get(1).disponibile, 10);
    EXPECT_EQ(art.get(1).qtavenduta, 0);
    EXPECT_EQ(art.get(1).importovendite, 0);
    EXPECT_EQ(art.get(2).disponibile, 9);
    const RecMovMag back = mag.get(1);
    EXPECT_EQ(back.articolo, 2);
    EXPECT_EQ(back.descrizione, ambtest::pad("Rettifica", 40));
    EXPECT_EQ(back.anagrafica, 5);
    EXPECT_EQ(back.marcatempo, 45356.25);
    EXPECT_EQ(bytes("ambrelo.mag").size(), 94u);
    const RecContatore slot = tot.read(CounterSlot::MovimentiMagazzino);
    EXPECT_EQ(slot.count, 1);
    EXPECT_EQ(slot.changed, 1);
    EXPECT_EQ(slot.deleted, 0);
}

TEST_F(MovementRewriteTest, TheStoredEffectIsTakenBackNotTheOneTheFormOpenedOn)
{
    // Another program changed the quantity to 4 after the form read 3:
    // stock 10 - 4.
    RecMovMag other = loaded;
    other.quantita = 4;
    ASSERT_TRUE(rewrite(1, loaded, &other));
    ASSERT_EQ(art.get(1).disponibile, 6);
    RecMovMag edited = loaded;
    edited.descrizione = "Nuova";
    ASSERT_TRUE(rewrite(1, loaded, &edited));
    EXPECT_EQ(mag.get(1).quantita, 4);
    EXPECT_EQ(art.get(1).disponibile, 6);
    // The form that changed the quantity too is told, and nothing moves.
    RecMovMag clash = loaded;
    clash.quantita = 1;
    const std::string before = bytes("ambrelo.art") + bytes("ambrelo.mag");
    EXPECT_EQ(rewrite(1, loaded, &clash).status, RewriteStatus::Conflict);
    EXPECT_EQ(bytes("ambrelo.art") + bytes("ambrelo.mag"), before);
    // Cancelled since: neither a change nor a second cancellation goes through.
    ASSERT_TRUE(rewrite(1, mag.get(1), nullptr));
    EXPECT_EQ(art.get(1).disponibile, 10);
    const std::string cancelled = bytes("ambrelo.art") + bytes("ambrelo.mag");
    EXPECT_EQ(rewrite(1, loaded, &edited).status, RewriteStatus::Cancelled);
    EXPECT_EQ(rewrite(1, loaded, nullptr).status, RewriteStatus::Cancelled);
    EXPECT_EQ(bytes("ambrelo.art") + bytes("ambrelo.mag"), cancelled);
}

TEST_F(MovementRewriteTest, AChangeFailingHalfWayPutsBackWhatItWrote)
{
    // Article 2 cannot be written: the movement and article 1 are put back.
    vb::Archive<RecArticolo> readOnly(err);
    ASSERT_TRUE(readOnly.open(path("ambrelo.art"), vb::Access::Read));
    const std::string before = bytes("ambrelo.art") + bytes("ambrelo.mag");
    RecMovMag edited = loaded;
    edited.articolo = 2;
    WriteGuard guard;
    const MovementRewrite r = rewriteMovement(tot, mag, readOnly, guard, 1, loaded, &edited);
    EXPECT_EQ(r.status, RewriteStatus::Failed);
    EXPECT_EQ(r.failed, path("ambrelo.art"));
    EXPECT_EQ(r.notRestored, "");
    EXPECT_EQ(bytes("ambrelo.art") + bytes("ambrelo.mag"), before);
    EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).changed, 0);
    EXPECT_EQ(err.code(), vb::ErrorCode::BadFileMode);
    err.clear();
}

TEST_F(MovementRewriteTest, AnArticleOutsideTheCountIsLeftAlone)
{
    RecContatore articles;
    articles.count = 1;
    ASSERT_TRUE(tot.write(CounterSlot::Articoli, articles));
    RecMovMag edited = loaded;
    edited.articolo = 2;
    ASSERT_TRUE(rewrite(1, loaded, &edited));
    EXPECT_EQ(art.get(1).disponibile, 10);
    EXPECT_EQ(art.get(2).disponibile, 4);
}

} // namespace
