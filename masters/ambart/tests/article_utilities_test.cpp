// The archive-wide utilities on the article files, without the window.
#include "masters/ambart/article_utilities.h"

#include "common/archives/warehouse_movements.h"
#include "common/archives/write_guard.h"
#include "common/printing/number_format.h"

#include "platform/testing/at_write.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/fixture.h"
#include "platform/testing/kill_points.h"
#include "platform/testing/two_processes.h"
#include "platform/vb/record_save.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using amb::articles::Arrotondamento;
using amb::records::CounterSlot;
using amb::records::RecArticolo;
using amb::records::RecMovMag;
using ambart::Selection;

class Utilities : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        files.open(install(), 0);
        settings.config[1] = "1";
        settings.config[5] = "2";
    }
    void TearDown() override { files.close(); }
    // Articles 1 .. n with these codes; each starts with stock figures that the
    // recalculation must reset.
    void putArticles(const std::vector<std::string>& codes)
    {
        for (size_t i = 0; i < codes.size(); ++i) {
            RecArticolo a;
            a.codice = codes[i];
            a.categoria = "0";
            a.codiceiva = 1;
            a.disponibile = 99;
            a.impegnato = 7;
            a.valoremedio = 1.23;
            a.qtaacquistata = a.qtavenduta = a.importoacquisti = a.importovendite = 50;
            a.prezzoacquisto = 4;
            a.qtainiziale = 3;
            ASSERT_TRUE(files.art.put(static_cast<long>(i) + 1, a));
        }
        setCount(CounterSlot::Articoli, static_cast<long>(codes.size()));
    }
    // Articles A, B, .. as putArticles makes them, each with the category code given.
    void putCategories(const std::vector<std::string>& codes)
    {
        std::vector<std::string> names;
        for (size_t i = 0; i < codes.size(); ++i)
            names.push_back(std::string(1, static_cast<char>('A' + i)));
        ASSERT_NO_FATAL_FAILURE(putArticles(names));
        for (size_t i = 0; i < codes.size(); ++i) {
            RecArticolo a = article(static_cast<long>(i) + 1);
            a.categoria = codes[i];
            ASSERT_TRUE(files.art.put(static_cast<long>(i) + 1, a));
        }
    }
    void setCount(CounterSlot slot, long n)
    {
        auto c = files.tot.read(slot);
        c.count = static_cast<int16_t>(n);
        ASSERT_TRUE(files.tot.write(slot, c));
    }
    struct Move
    {
        int article;
        double q, p;
        bool unload;
        int party; // customer or supplier, 0 none
        bool cancelled = false;
        // 1 a purchase or a sale, 0 stock only, 99 a deposit's; -1: 1 when it names a party,
        // as the programs post them
        int progressivi = -1;
    };
    static RecMovMag movementOf(const Move& move)
    {
        RecMovMag m;
        m.articolo = static_cast<int16_t>(move.article);
        m.quantita = move.q;
        m.prezzo = move.p;
        m.tipo = move.unload ? 1 : 0;
        m.anagrafica = static_cast<int16_t>(move.party);
        m.progressivi = static_cast<int16_t>(move.progressivi >= 0 ? move.progressivi
                                             : move.party != 0    ? 1
                                                                  : 0);
        m.annullato = move.cancelled ? 1 : 0;
        return m;
    }
    void putMovements(const std::vector<Move>& moves)
    {
        for (size_t i = 0; i < moves.size(); ++i)
            ASSERT_TRUE(files.mag.put(static_cast<long>(i) + 1, movementOf(moves[i])));
        setCount(CounterSlot::MovimentiMagazzino, static_cast<long>(moves.size()));
    }
    // Posts one movement through `own` as the programs post theirs.
    static bool post(ambart::ArticleFiles& own, const Move& move)
    {
        amb::archives::MovementChange change;
        change.movements = {movementOf(move)};
        amb::archives::WriteGuard guard;
        const bool ok = static_cast<bool>(
            amb::archives::changeMovements(own.tot, own.mag, own.art, guard, change));
        if (ok)
            guard.commit();
        return ok;
    }
    RecArticolo article(long n) { return files.art.get(n); }
    std::string tb2() const { return companyFile("ambrelo.tb2"); }

    vb::Err err;
    ambart::ArticleFiles files{err};
    amb::printing::Settings settings{vb::Installation{"/nonexistent"}, 0};
};

TEST_F(Utilities, StockIsRebuiltFromTheMovementsInRecordOrder)
{
    struct Expected
    {
        double disponibile, valoremedio, prezzoacquisto, qtaacquistata, importoacquisti, qtavenduta,
            importovendite;
    };
    struct Case
    {
        const char* what;
        std::vector<Move> moves;
        Expected e;
    };
    const Case cases[] = {
        {"two purchases",
         {{1, 10, 5, false, 3}, {1, 10, 6, false, 3}},
         {20, 5.5, 6, 20, 110, 0, 0}},
        {"then a sale",
         {{1, 10, 5, false, 3}, {1, 10, 6, false, 3}, {1, 5, 9, true, 2}},
         {15, 5.5, 6, 20, 110, 5, 45}},
        {"an initial load without supplier", {{1, 10, 5, false, 0}}, {10, 5, 4, 0, 0, 0, 0}},
        {"a purchase at price 0", {{1, 10, 0, false, 3}}, {10, 0, 4, 10, 0, 0, 0}},
        {"a load on a stock of -10 takes its own price",
         {{1, 10, 0, true, 0}, {1, 10, 8, false, 0}},
         {0, 8, 4, 0, 0, 0, 0}},
        {"stock -5 at 5.00, then 10 at 7.00",
         {{1, 5, 5, false, 3}, {1, 10, 6, true, 2}, {1, 10, 7, false, 3}},
         {5, 7, 7, 15, 95, 10, 60}},
        {"prices and purchases rounded to the price decimals",
         {{1, 3, 6.6033, false, 3}, {1, 1.5, 2.005, false, 3}},
         {4.5, 5.07, 2.01, 4.5, 22.82, 0, 0}},
        {"a credit note", {{1, -2, 9, true, 2}}, {2, 0, 4, 0, 0, -2, -18}},
        // The sales amount is the one an issue added: quantity times price, not rounded.
        {"a sale of three decimals", {{1, 3, 8.555, true, 2}}, {-3, 0, 4, 0, 0, 3, 25.665}},
        {"cancelled movements do not count",
         {{1, 10, 5, false, 3}, {1, 10, 6, false, 3, true}},
         {10, 5, 5, 10, 50, 0, 0}},
        // What counts in the progressives is the movement's own mark, as in the live postings.
        {"a deposit's delivery and return name the customer and count as no sale or purchase",
         {{1, 3, 0, true, 2, false, 99}, {1, 1, 0, false, 2, false, 99}},
         {-2, 0, 4, 0, 0, 0, 0}},
        {"a DDT that only moves stock names its customer and is no sale",
         {{1, 4, 9, true, 2, false, 0}},
         {-4, 0, 4, 0, 0, 0, 0}},
        {"a manual purchase naming no supplier",
         {{1, 10, 5, false, 0, false, 1}},
         {10, 5, 5, 10, 50, 0, 0}},
        {"movements naming no article are skipped",
         {{0, 10, 5, false, 3}, {3, 10, 5, false, 3}, {-1, 1, 1, false, 0}},
         {0, 0, 4, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putArticles({"A", "B"});
        putMovements(c.moves);
        const auto sizeBefore = std::filesystem::file_size(companyFile("ambrelo.art"));
        const auto result = ambart::ricalcolagiacenze(files, {}, settings);
        EXPECT_FALSE(result.noMovements);
        EXPECT_EQ(result.failed, 0);
        EXPECT_EQ(std::filesystem::file_size(companyFile("ambrelo.art")), sizeBefore)
            << "nothing is written past the articles";
        const RecArticolo a = article(1);
        EXPECT_DOUBLE_EQ(a.disponibile, c.e.disponibile);
        EXPECT_DOUBLE_EQ(a.valoremedio, c.e.valoremedio);
        EXPECT_DOUBLE_EQ(a.prezzoacquisto, c.e.prezzoacquisto);
        EXPECT_DOUBLE_EQ(a.qtaacquistata, c.e.qtaacquistata);
        EXPECT_DOUBLE_EQ(a.importoacquisti, c.e.importoacquisti);
        EXPECT_DOUBLE_EQ(a.qtavenduta, c.e.qtavenduta);
        EXPECT_DOUBLE_EQ(a.importovendite, c.e.importovendite);
        EXPECT_EQ(a.impegnato, 0);
        EXPECT_EQ(a.qtainiziale, 3) << "the opening figures take no part";
    }
}

// The quantities on order follow the open rows of the live orders: what a receipt or a
// fulfilment killed between its order's rows and its articles left in the figures (article 1 on
// order 20 from suppliers, 8 from customers) the recalculation puts right, a deleted order and a
// row fulfilled counting nothing; the committed quantity goes to 0 as ever.
TEST_F(Utilities, TheRecalculationPutsTheQuantitiesOnOrderAsTheLiveOrdersLeaveThem)
{
    putArticles({"A", "B"});
    putMovements({{1, 10, 5, false, 3}});
    RecArticolo a = article(1);
    a.ordinatoclienti = 8;
    a.ordinatofornitori = 20;
    ASSERT_TRUE(files.art.put(1, a));
    RecArticolo b = article(2);
    b.ordinatoclienti = 6;
    ASSERT_TRUE(files.art.put(2, b));
    // Record k of block n: article, ordered, fulfilled; the block deleted or not.
    const auto row = [](int16_t articolo, double quantita, double evaso, int16_t eliminato) {
        amb::records::RecRigaOrd r;
        r.articolo = articolo;
        r.quantita = quantita;
        r.evaso = evaso;
        r.eliminato = eliminato;
        return r;
    };
    // Customers' order 1: article 1, 5 of which 2 delivered; article 2 delivered whole.
    ASSERT_TRUE(files.orc.put(1, row(1, 5, 2, 0)));
    ASSERT_TRUE(files.orc.put(2, row(2, 4, 4, 0)));
    // Customers' order 2, deleted: 7 of article 1.
    ASSERT_TRUE(files.orc.put(201, row(1, 7, 0, 1)));
    ASSERT_TRUE(files.orc.put(400, amb::records::RecRigaOrd{}));
    setCount(CounterSlot::OrdiniClienti, 2);
    // Suppliers' order 1: 10 of article 1 still to come.
    ASSERT_TRUE(files.orf.put(1, row(1, 10, 0, 0)));
    ASSERT_TRUE(files.orf.put(200, amb::records::RecRigaOrd{}));
    setCount(CounterSlot::OrdiniFornitori, 1);
    const auto result = ambart::ricalcolagiacenze(files, {}, settings);
    EXPECT_EQ(result.failed, 0);
    EXPECT_EQ(result.unreadable, 0);
    EXPECT_DOUBLE_EQ(article(1).ordinatoclienti, 3);
    EXPECT_DOUBLE_EQ(article(1).ordinatofornitori, 10);
    EXPECT_DOUBLE_EQ(article(2).ordinatoclienti, 0);
    EXPECT_DOUBLE_EQ(article(2).ordinatofornitori, 0);
    EXPECT_EQ(article(1).impegnato, 0);
    EXPECT_DOUBLE_EQ(article(1).disponibile, 10);

    // Its stock now right, an article whose quantities on order alone are wrong is put right too.
    a = article(1);
    a.ordinatoclienti = 0;
    a.ordinatofornitori = 99;
    ASSERT_TRUE(files.art.put(1, a));
    const auto again = ambart::ricalcolagiacenze(files, {}, settings);
    EXPECT_EQ(again.failed, 0);
    EXPECT_EQ(again.written, 1);
    EXPECT_DOUBLE_EQ(article(1).ordinatoclienti, 3);
    EXPECT_DOUBLE_EQ(article(1).ordinatofornitori, 10);
    EXPECT_DOUBLE_EQ(article(1).disponibile, 10);
}

TEST_F(Utilities, TheRecalculationGivesTheBytesTheLiveMovementsLeft)
{
    // Receipts at cost from a supplier (discounted prices, fractional quantities, a load at 0,
    // loads on a stock below 0), sales to a customer, and movements that name the customer but
    // only move stock (a DDT's, a deposit's, a load at cost apart from a purchase), posted as
    // the programs post them; the recalculation over the same movements leaves every article's
    // bytes as they were. With four price decimals a price rounded as an amount (two) would
    // differ.
    auto price = [&](double x) { return amb::printing::arrotprezzo(settings, x); };
    auto net = [&](double p, double d1, double d2) {
        return amb::printing::scontato(settings, p, d1, d2);
    };
    struct Post
    {
        int article;
        double q, p;
        bool sale;
        int16_t progressivi = 1; // 0 stock only (a DDT's), 99 a deposit's; the party is named
    };
    for (const char* decimals : {"2", "4"}) {
        SCOPED_TRACE(std::string("price decimals ") + decimals);
        settings.config[5] = decimals;
        putArticles({"A", "B"});
        for (long n = 1; n <= 2; ++n) {
            RecArticolo a = article(n);
            a.disponibile = a.impegnato = a.valoremedio = 0;
            a.qtaacquistata = a.qtavenduta = a.importoacquisti = a.importovendite = 0;
            ASSERT_TRUE(files.art.put(n, a));
        }
        setCount(CounterSlot::MovimentiMagazzino, 0);
        const Post posts[] = {
            {1, 2.5, net(7.3333, 10, 0), false}, {1, 1.25, 9.99, true},
            {2, 4, net(12.4, 5, 2.5), false},    {1, 3.75, net(8.1, 3, 0), false},
            {2, 6.5, 14.2, true},                {2, 0.75, 0, false},
            {1, 10, 11.15, true},                {1, 3.3, net(6.66, 0, 7), false},
            {2, 1, 13.5, false},                 {1, -0.5, 9.99, true},
            {1, 2, 9.99, true, 0},               {2, 1.5, 0, true, 99},
            {2, 0.5, 0, false, 99},              {1, 1.75, net(7.7, 2, 0), false, 0},
        };
        for (const Post& p : posts) {
            RecMovMag m;
            m.data = "20240305";
            m.articolo = static_cast<int16_t>(p.article);
            m.quantita = p.q;
            m.prezzo = p.p;
            m.tipo = p.sale ? 1 : 0;
            m.progressivi = p.progressivi;
            m.anagrafica = p.sale ? 2 : 3;
            amb::archives::WriteGuard guard;
            if (p.sale && p.progressivi == 1) {
                ASSERT_TRUE(amb::archives::addIssue(files.tot, files.mag, files.art, m));
                continue;
            }
            // The rest as the receipts, the manual movements, the DDT and the deposits post.
            amb::archives::MovementChange change;
            change.movements = {m};
            change.arrotprezzo = price;
            ASSERT_TRUE(
                amb::archives::changeMovements(files.tot, files.mag, files.art, guard, change));
            guard.commit();
        }
        ASSERT_LT(article(1).disponibile, 0) << "article 1 went below 0 before its last load";
        const std::string live = readBytes(companyFile("ambrelo.art"));
        const auto result = ambart::ricalcolagiacenze(files, {}, settings);
        EXPECT_EQ(result.failed + result.unreadable, 0);
        EXPECT_EQ(readBytes(companyFile("ambrelo.art")), live);
    }
}

// Another desk changes an article while the recalculation runs, after the recalculation read
// the movements and before it writes the article's figures, as far as the locks let it: a sale
// posted (which takes counters slot 11 first), or the article's description changed (which
// takes the article's lock). The sale is counted in the figures and the description stays:
// a change is made before the recalculation, or after it on top of its figures.
TEST_F(Utilities, AChangeAnotherDeskMakesWhileTheStockIsRecalculatedIsNotLost)
{
    const struct
    {
        const char* what;
        bool posting;           // else the description changed
        const char* lockedFile; // the file whose lock the other desk's change takes first
        long long lockedAt, lockedLength;
        double stock, sold; // article 1 after both
        const char* description;
    } cases[] = {
        {"a sale posted", true, "ambrelo.tot",
         (static_cast<long long>(CounterSlot::MovimentiMagazzino) - 1) *
             amb::records::RecContatore::length,
         amb::records::RecContatore::length, 5, 5, ""},
        {"the article's description changed", false, "ambrelo.art", 0, RecArticolo::length, 8,
         2, "Vite zincata"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        putArticles({"A", "B"});
        putMovements({{1, 10, 5, false, 3}, {1, 2, 9, true, 2}, {2, 1, 5, false, 3}});
        const std::string go = companyFile(std::string(c.what) + " go");
        const std::string changed = companyFile(std::string(c.what) + " changed");
        const auto done = ambtest::inTwoProcesses([&](int process) {
            vb::Err e;
            ambart::ArticleFiles own(e);
            own.open(install(), 0);
            if (process == 2) {
                if (!ambtest::waitForStep(go))
                    return false;
                bool ok = false;
                if (c.posting) {
                    ok = post(own, {1, 3, 9, true, 2});
                } else {
                    ok = vb::updateRecord(own.art, 1, [](RecArticolo& a) {
                        a.descrizione = "Vite zincata";
                        return true;
                    });
                }
                return ok && ambtest::markStep(changed) && !e;
            }
            // The recalculation, the other desk let in just before it writes article 1.
            vb::Err probeErr;
            vb::RandomFile probe(probeErr, static_cast<int>(c.lockedLength));
            if (!probe.open(companyFile(c.lockedFile)))
                return false;
            bool stepped = false;
            ambtest::AtWrite beforeWrite(own.art.file(), 1, ambtest::AtWrite::Before, [&] {
                stepped =
                    ambtest::letOtherChange(probe, c.lockedAt, c.lockedLength, go, changed);
            });
            const auto result = ambart::ricalcolagiacenze(own, {}, settings);
            return beforeWrite.called() && stepped && result.failed == 0 &&
                   result.unreadable == 0 && !e;
        });
        EXPECT_TRUE(done.first);
        EXPECT_TRUE(done.second);
        const RecArticolo a = article(1);
        EXPECT_EQ(a.disponibile, c.stock);
        EXPECT_EQ(a.qtavenduta, c.sold);
        EXPECT_EQ(vb::trim(a.descrizione), c.description);
        // What a recalculation of the movements now on file gives, with nothing to change.
        EXPECT_EQ(ambart::ricalcolagiacenze(files, {}, settings).written, 0);
    }
}

// A sale of another desk that comes to wait for counters slot 11 while the recalculation runs
// goes in before the recalculation's end: the recalculation gives way between two runs of
// articles written (here after the first 256) and starts again, so that the sale waits for one
// run, never for the whole recalculation, and the figures written at the end count the sale.
TEST_F(Utilities, ASaleThatWaitsWhileTheStockIsRecalculatedGoesInBeforeItsEnd)
{
    std::vector<std::string> codes;
    std::vector<Move> moves;
    for (int a = 1; a <= 300; ++a) {
        codes.push_back("A" + std::to_string(1000 + a));
        moves.push_back({a, 10, 5, false, 3});
    }
    putArticles(codes);
    putMovements(moves);
    const long slotAt = (static_cast<long>(CounterSlot::MovimentiMagazzino) - 1) *
                        static_cast<long>(amb::records::RecContatore::length);
    const std::string go = companyFile("sale go"), sold = companyFile("sale made");
    const auto done = ambtest::inTwoProcesses([&](int process) {
        vb::Err e;
        ambart::ArticleFiles own(e);
        own.open(install(), 0);
        if (process == 2) {
            // The other desk sells 3 of article 300 once the recalculation has written its
            // first run of articles.
            if (!ambtest::waitForStep(go))
                return false;
            return post(own, {300, 3, 9, true, 2}) && ambtest::markStep(sold) && !e;
        }
        vb::Err probeErr;
        vb::RandomFile probe(probeErr, amb::records::RecContatore::length);
        if (!probe.open(companyFile("ambrelo.tot")))
            return false;
        // The first run written: the sale is let go, and waits for the slot.
        bool stepped = false;
        ambtest::AtWrite firstRun(own.art.file(), 1, ambtest::AtWrite::Before, [&] {
            stepped = ambtest::letOtherChange(probe, slotAt, amb::records::RecContatore::length, go,
                                              sold);
        });
        // The second run written: the sale is counted by then.
        long countAtSecondRun = 0;
        ambtest::AtWrite secondRun(own.art.file(), 257, ambtest::AtWrite::Before, [&] {
            countAtSecondRun = own.tot.read(CounterSlot::MovimentiMagazzino).count;
        });
        const auto result = ambart::ricalcolagiacenze(own, {}, settings);
        return firstRun.called() && stepped && secondRun.called() && countAtSecondRun == 301 &&
               result.failed == 0 && result.unreadable == 0 && !e;
    });
    EXPECT_TRUE(done.first) << "the second run of articles was written with the sale waiting";
    EXPECT_TRUE(done.second);
    EXPECT_EQ(files.tot.read(CounterSlot::MovimentiMagazzino).count, 301);
    EXPECT_EQ(article(300).disponibile, 7);
    EXPECT_EQ(article(300).qtavenduta, 3);
    EXPECT_EQ(article(299).disponibile, 10);
    // What a recalculation of the movements now on file gives, with nothing to change.
    EXPECT_EQ(ambart::ricalcolagiacenze(files, {}, settings).written, 0);
}

TEST_F(Utilities, StockRecalculationLeavesArticlesOutsideTheSelectionAlone)
{
    putArticles({"A", "M1", "Z"});
    putMovements({{1, 10, 5, false, 3}, {2, 10, 5, false, 3}, {3, 10, 5, false, 3}});
    ambart::ricalcolagiacenze(files, Selection{"m", "N"}, settings);
    EXPECT_EQ(article(1).disponibile, 99);
    EXPECT_EQ(article(2).disponibile, 10);
    EXPECT_EQ(article(3).disponibile, 99);
    EXPECT_EQ(article(3).impegnato, 7);
}

TEST_F(Utilities, NoMovementsChangesNothing)
{
    putArticles({"A"});
    const std::string before = readBytes(companyFile("ambrelo.art"));
    EXPECT_TRUE(ambart::ricalcolagiacenze(files, {}, settings).noMovements);
    EXPECT_EQ(readBytes(companyFile("ambrelo.art")), before);
}

TEST_F(Utilities, StockRecalculationOverManyMovementsWritesOnlyTheArticlesThatChange)
{
    // 9,000 movements (more than one read run) over three articles; article 3 named by none
    // and already at zero but for its purchase price, which stays.
    putArticles({"A", "B", "C"});
    RecArticolo idle = article(3);
    idle.disponibile = idle.impegnato = idle.valoremedio = 0;
    idle.qtaacquistata = idle.qtavenduta = idle.importoacquisti = idle.importovendite = 0;
    ASSERT_TRUE(files.art.put(3, idle));
    std::vector<Move> moves;
    for (int m = 0; m < 9000; ++m)
        moves.push_back({1 + m % 2, 1, 2, m % 3 == 2, m % 3 == 2 ? 5 : 0});
    putMovements(moves);
    const std::string before = readBytes(companyFile("ambrelo.art"));
    const auto first = ambart::ricalcolagiacenze(files, {}, settings);
    EXPECT_EQ(first.written, 2) << "one write an article that changes, none for article 3";
    EXPECT_EQ(first.failed + first.unreadable, 0);
    EXPECT_EQ(article(1).disponibile, 1500);
    EXPECT_EQ(article(2).disponibile, 1500);
    EXPECT_EQ(article(1).qtavenduta, 1500);
    EXPECT_DOUBLE_EQ(article(2).importovendite, 3000);
    EXPECT_EQ(readBytes(companyFile("ambrelo.art")).substr(2 * RecArticolo::length),
              before.substr(2 * RecArticolo::length));
    const std::string after = readBytes(companyFile("ambrelo.art"));
    EXPECT_EQ(ambart::ricalcolagiacenze(files, {}, settings).written, 0)
        << "a second run finds nothing to change";
    EXPECT_EQ(readBytes(companyFile("ambrelo.art")), after);
}

TEST_F(Utilities, LongRunsOfChangedArticlesGetTheirFiguresAndKeepTheirOtherBytes)
{
    // 600 articles, longer runs of neighbours than one write takes: each is unloaded by its own
    // number of units but 1, 300 and 600, which no movement names and which already stand at
    // zero; every article's bytes outside its figures stay as they were.
    std::vector<std::string> codes;
    for (int r = 1; r <= 600; ++r)
        codes.push_back("C" + std::to_string(r));
    putArticles(codes);
    const std::vector<long> idle = {1, 300, 600};
    for (long r : idle) {
        RecArticolo a = article(r);
        a.disponibile = a.impegnato = a.valoremedio = 0;
        a.qtaacquistata = a.qtavenduta = a.importoacquisti = a.importovendite = 0;
        ASSERT_TRUE(files.art.put(r, a));
    }
    std::vector<Move> moves;
    for (int r = 600; r >= 1; --r)
        if (std::find(idle.begin(), idle.end(), r) == idle.end())
            moves.push_back({r, static_cast<double>(r), 1, true, 0});
    putMovements(moves);
    const std::string before = readBytes(companyFile("ambrelo.art"));
    const auto result = ambart::ricalcolagiacenze(files, {}, settings);
    EXPECT_EQ(result.written, 597);
    EXPECT_EQ(result.failed + result.unreadable, 0);
    const std::string after = readBytes(companyFile("ambrelo.art"));
    ASSERT_EQ(after.size(), before.size());
    // The figures lie at bytes 91 .. 202 of a record.
    const size_t length = RecArticolo::length, figuresFrom = 91, figuresTo = 203;
    for (long r = 1; r <= 600; ++r) {
        const size_t at = static_cast<size_t>(r - 1) * length;
        const bool named = std::find(idle.begin(), idle.end(), r) == idle.end();
        EXPECT_EQ(article(r).disponibile, named ? -r : 0) << "article " << r;
        EXPECT_EQ(after.substr(at, figuresFrom), before.substr(at, figuresFrom)) << r;
        EXPECT_EQ(after.substr(at + figuresTo, length - figuresTo),
                  before.substr(at + figuresTo, length - figuresTo))
            << r;
        if (!named) {
            EXPECT_EQ(after.substr(at, length), before.substr(at, length)) << r;
        }
    }
    EXPECT_EQ(ambart::ricalcolagiacenze(files, {}, settings).written, 0);
}

TEST_F(Utilities, StockRecalculationCountsRecordsPastTheEndAsUnreadable)
{
    // The counters name four articles and four movements; the files hold two and three. The
    // third movement names article 4, which is not in the file.
    putArticles({"A", "B"});
    setCount(CounterSlot::Articoli, 4);
    putMovements({{1, 10, 5, false, 3}, {2, 4, 5, false, 3}, {4, 1, 1, false, 0}});
    setCount(CounterSlot::MovimentiMagazzino, 4);
    const auto result = ambart::ricalcolagiacenze(files, {}, settings);
    EXPECT_EQ(result.unreadable, 2 + 1 + 1) << "articles 3 and 4, movement 4, article 4 named";
    EXPECT_EQ(result.written, 2);
    EXPECT_EQ(article(1).disponibile, 10);
    EXPECT_EQ(article(2).disponibile, 4);
    EXPECT_EQ(files.art.records(), 2) << "nothing is written past the articles";
}

// A movement that cannot be read would be left out of every figure: the recalculation stops
// before it writes any article, the Err naming the movements file.
TEST_F(Utilities, AMovementThatCannotBeReadStopsTheStockRecalculationBeforeAnyWrite)
{
    putArticles({"A", "B"});
    putMovements({{1, 10, 5, false, 3}, {2, 4, 5, false, 3}});
    const std::string before = readBytes(companyFile("ambrelo.art"));
    ambtest::failReads(files.mag.file());
    const auto result = ambart::ricalcolagiacenze(files, {}, settings);
    EXPECT_EQ(result.unreadable, 1);
    EXPECT_EQ(result.written, 0);
    EXPECT_EQ(readBytes(companyFile("ambrelo.art")), before);
    EXPECT_EQ(files.err.file(), companyFile("ambrelo.mag"));
    files.err.clear();
}

TEST_F(Utilities, TheSelectionTakesTheCodeRangeAndTheCategory)
{
    struct Case
    {
        std::string code;
        std::string categoria;
        Selection selection;
        bool selected;
    };
    const Case cases[] = {
        {"abc", "5", {}, true},
        {"L99", "0", {"m", ""}, false},
        {"m", "0", {"m", ""}, true},
        {"Mx", "0", {"m", ""}, true},
        {"ABC", "0", {"", "AB"}, false}, // the range end is no prefix
        {"AB", "0", {"", "AB"}, true},
        {"A", "3", {"", "", 4}, true},
        {"A", "2", {"", "", 4}, false},
        {"A", "", {"", "", 1}, true}, // the first category takes empty and non-numbers
        {"A", "xy", {"", "", 1}, true},
        {"A", "0", {"", "", 0}, true},
    };
    for (const Case& c : cases) {
        RecArticolo a;
        a.codice = c.code;
        a.categoria = c.categoria;
        EXPECT_EQ(ambart::articoloselezionato(a, c.selection), c.selected)
            << c.code << " [" << c.selection.from << ", " << c.selection.to << "] "
            << c.selection.category;
    }
}

TEST_F(Utilities, PricesAreRecalculatedInEachMode)
{
    struct Case
    {
        const char* what;
        int mode;
        ambart::PanelPercentages panel;
        std::string ricarico1, ricarico2, sconto;
        double prezzo1, prezzo2, acquisto; // after
    };
    // Each article starts with purchase price 10, sale prices 20 and 30.
    const Case cases[] = {
        {"own mark-up", 0, {}, "30", "", "", 13, 30, 10},
        {"own mark-up, then the purchase price from the new price",
         0,
         {},
         "30",
         "",
         "10",
         13,
         30,
         11.7},
        {"empty or non-numeric percentages keep the prices", 0, {}, "", "x", "", 20, 30, 10},
        {"free: sale price 1 down 10%", 1, {"-10"}, "30", "", "", 18, 30, 10},
        {"free: the purchase price first", 1, {"", "", "50"}, "", "", "", 20, 30, 15},
        {"compared", 2, {"", "", "", "50", "", "10", ""}, "30", "", "", 15, 16.5, 10},
        {"compared: purchase from sale 1",
         2,
         {"", "", "", "", "", "", "25"},
         "",
         "",
         "",
         20,
         30,
         15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecArticolo a;
        a.codice = "A";
        a.prezzoacquisto = 10;
        a.prezzo1 = 20;
        a.prezzo2 = 30;
        a.ricarico1 = c.ricarico1;
        a.ricarico2 = c.ricarico2;
        a.scontoacquisto = c.sconto;
        ASSERT_TRUE(files.art.put(1, a));
        setCount(CounterSlot::Articoli, 1);
        const auto result =
            ambart::aggiornaprezzi(files, {}, c.mode, c.panel, Arrotondamento::Nessuno, settings);
        EXPECT_EQ(result.written, 1);
        EXPECT_DOUBLE_EQ(article(1).prezzo1, c.prezzo1);
        EXPECT_DOUBLE_EQ(article(1).prezzo2, c.prezzo2);
        EXPECT_DOUBLE_EQ(article(1).prezzoacquisto, c.acquisto);
        EXPECT_EQ(vb::rtrim(article(1).ricarico1), c.ricarico1) << "percentages are kept";
    }
    // The rounding option applies to every computed price.
    RecArticolo a;
    a.codice = "A";
    a.prezzoacquisto = 10;
    a.ricarico1 = "33";
    ASSERT_TRUE(files.art.put(1, a));
    ambart::aggiornaprezzi(files, {}, 0, {}, Arrotondamento::Dieci, settings);
    EXPECT_DOUBLE_EQ(article(1).prezzo1, 10);
}

TEST_F(Utilities, VatCodeChangeTouchesTheSelectedArticlesOnly)
{
    putArticles({"A", "B", "Z"});
    for (long r = 1; r <= 3; ++r) {
        RecArticolo a = article(r);
        a.codiceiva = r == 2 ? 2 : 3;
        ASSERT_TRUE(files.art.put(r, a));
    }
    const auto result = ambart::modificacodiciiva(files, {"", "M"}, 3, 1);
    EXPECT_FALSE(result.refused);
    EXPECT_EQ(result.written, 2) << "every selected article is written back";
    EXPECT_EQ(article(1).codiceiva, 1);
    EXPECT_EQ(article(2).codiceiva, 2);
    EXPECT_EQ(article(3).codiceiva, 3);
}

TEST_F(Utilities, VatCodeChangeOutsideTheCodesIsRefused)
{
    putArticles({"A"});
    const std::string before = readBytes(companyFile("ambrelo.art"));
    for (auto [from, to] : {std::pair{0, 1}, {1, 0}, {25, 1}, {1, 25}}) {
        EXPECT_TRUE(ambart::modificacodiciiva(files, {}, from, to).refused) << from << " " << to;
        EXPECT_EQ(readBytes(companyFile("ambrelo.art")), before);
    }
}

// A category file of 500 lines whose lines 201 .. 500 must come back byte for byte.
std::vector<std::string> tableWithTail(const std::vector<std::string>& head)
{
    std::vector<std::string> lines(500);
    for (size_t i = 0; i < head.size(); ++i)
        lines[i] = head[i];
    for (int i = 200; i < 500; ++i)
        lines[static_cast<size_t>(i)] = "Riga " + std::to_string(i + 1) + " àè";
    return lines;
}

std::string fileBytes(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& l : lines)
        bytes += vb::toCp1252(l) + "\r\n";
    return bytes;
}

TEST_F(Utilities, ConversionMakesTheTableFromTheOldCodes)
{
    ASSERT_NO_FATAL_FAILURE(putCategories({"abc", "Abc", "xy", ""}));
    writeText(tb2(), tableWithTail({"Vecchia"}));
    const auto table = amb::archives::CategoryTable::read(err, tb2());
    const auto result = ambart::convertecategorie(files, table, tb2());
    EXPECT_TRUE(result.tableChanged);
    EXPECT_FALSE(result.tableFailed);
    EXPECT_EQ(readBytes(tb2()), fileBytes(tableWithTail({"ABC", "XY"})));
    const char* const positions[] = {"0  ", "0  ", "1  ", "2  "};
    for (long r = 1; r <= 4; ++r)
        EXPECT_EQ(article(r).categoria, positions[r - 1]) << r;
}

TEST_F(Utilities, AConversionThatAddsNoNameLeavesTheFile)
{
    putArticles({"A"});
    RecArticolo a = article(1);
    a.categoria = "";
    ASSERT_TRUE(files.art.put(1, a));
    writeText(tb2(), {"Viti"});
    const std::string before = readBytes(tb2());
    const auto result =
        ambart::convertecategorie(files, amb::archives::CategoryTable::read(err, tb2()), tb2());
    EXPECT_FALSE(result.tableChanged);
    EXPECT_EQ(readBytes(tb2()), before);
    EXPECT_EQ(article(1).categoria, "0  ");
}

TEST_F(Utilities, ReorderSortsTheTableAndKeepsEachArticlesCategory)
{
    const char* const before[] = {"0", "2", "3", "-1", "250", "x"};
    ASSERT_NO_FATAL_FAILURE(putCategories({std::begin(before), std::end(before)}));
    writeText(tb2(), tableWithTail({"Viti", "", "bulloni", "Dadi"}));
    const auto result =
        ambart::riordinacategorie(files, amb::archives::CategoryTable::read(err, tb2()), tb2());
    EXPECT_FALSE(result.tableFailed);
    EXPECT_EQ(result.written, 6);
    EXPECT_EQ(readBytes(tb2()), fileBytes(tableWithTail({"bulloni", "Dadi", "Viti"})));
    // 'Viti' (0) is now 2, 'bulloni' (2) 0, 'Dadi' (3) 1; a position outside the table is 0.
    const char* const after[] = {"2  ", "0  ", "1  ", "2  ", "2  ", "2  "};
    for (long r = 1; r <= 6; ++r)
        EXPECT_EQ(article(r).categoria, after[r - 1]) << before[r - 1];
}

// The reorder killed at each of its changes, cut by a power failure there and failing at each
// write, flush and some reads: every article keeps its category's name whatever it left, unless
// the renumbering's journal is there, and the reorder made again (which finishes it first)
// leaves the table sorted, each article still in its category.
TEST_F(Utilities, AReorderKilledAnywhereKeepsEachArticleInItsCategory)
{
    ASSERT_NO_FATAL_FAILURE(putCategories({"0", "2", "3", "2"}));
    writeText(tb2(), tableWithTail({"Viti", "", "bulloni", "Dadi"}));
    const std::vector<std::string> named = {"Viti", "bulloni", "Dadi", "bulloni"};
    const auto names = [&] {
        vb::Err e;
        const auto table = amb::archives::CategoryTable::read(e, tb2());
        vb::Archive<RecArticolo> art(e);
        std::vector<std::string> each;
        EXPECT_TRUE(art.open(companyFile("ambrelo.art")));
        for (long r = 1; r <= 4; ++r)
            each.push_back(table.lines[static_cast<size_t>(ambart::categoryPosition(art.get(r)))]);
        EXPECT_FALSE(e);
        return each;
    };
    files.close();
    std::optional<ambart::ArticleFiles> own;
    const auto prepare = [&] {
        own.emplace(err);
        own->open(install(), 0);
    };
    // As the window runs it: a table that cannot be read is said, and nothing is done.
    const auto reorder = [&] {
        const auto table = amb::archives::CategoryTable::read(own->err, tb2());
        if (table.unreadable)
            return false;
        const auto result = ambart::riordinacategorie(*own, table, tb2());
        return !result.tableFailed && result.failed == 0 && result.unreadable == 0;
    };
    const ambtest::FolderSnapshot before(root());
    const int changes = ambtest::killedAtEachChange(before, prepare, reorder, [&] {
        // Part renumbered only under the journal, which the next reorder finishes first.
        if (!exists(companyFile(amb::archives::categoryJournalName))) {
            EXPECT_EQ(names(), named);
        }
        prepare();
        EXPECT_TRUE(reorder());
        own.reset();
        EXPECT_EQ(names(), named);
        EXPECT_EQ(readBytes(tb2()), fileBytes(tableWithTail({"bulloni", "Dadi", "Viti"})));
    });
    // The journal, the table, the articles, the journal's removal.
    EXPECT_GE(changes, 4);
    files.open(install(), 0);
}

TEST_F(Utilities, ATableThatCannotBeWrittenLeavesTheArticlesUnrenumbered)
{
    putArticles({"A"});
    RecArticolo a = article(1);
    a.categoria = "0";
    ASSERT_TRUE(files.art.put(1, a));
    amb::archives::CategoryTable table;
    table.lines[0] = "Viti";
    table.lines[1] = "Bulloni";
    std::filesystem::create_directories(tb2()); // the file cannot be replaced
    for (bool reorder : {true, false}) {
        if (!reorder) {
            a.categoria = "nuova";
            ASSERT_TRUE(files.art.put(1, a));
        }
        const std::string articles = readBytes(companyFile("ambrelo.art"));
        const auto result = reorder ? ambart::riordinacategorie(files, table, tb2())
                                    : ambart::convertecategorie(files, table, tb2());
        EXPECT_TRUE(result.tableFailed) << reorder;
        EXPECT_EQ(result.written, 0);
        EXPECT_EQ(readBytes(companyFile("ambrelo.art")), articles) << reorder;
    }
    // The failure the test made is the one left.
    EXPECT_EQ(err.code(), vb::ErrorCode::PathFileAccess);
    err.clear();
}

} // namespace
