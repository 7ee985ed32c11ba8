#include "common/archives/warehouse_movements.h"

#include "common/archives/tests/company_folder.h"
#include "common/records/ddt.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/hand_bytes.h"
#include "platform/testing/kill_points.h"
#include "platform/testing/unreadable_file.h"
#include "platform/testing/write_order.h"
#include "platform/vb/change_points.h"
#include "platform/vb/files.h"
#include "platform/vb/write_order.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using ambtest::f64;
using ambtest::i16;
using ambtest::pad;

using namespace amb::archives;
using amb::archives::testing::CompanyFolder;
using amb::records::CounterSlot;
using amb::records::RecArticolo;
using amb::records::RecContatore;
using amb::records::RecMovMag;

class WarehouseMovements : public CompanyFolder
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tot.open(path("ambrelo.tot")));
        ASSERT_TRUE(mag.open(path("ambrelo.mag")));
        ASSERT_TRUE(art.open(path("ambrelo.art")));
        article.codice = "VITE";
        article.descrizione = "Vite a legno";
        article.disponibile = 5;
        article.impegnato = 2;
        article.qtavenduta = 1;
        article.importovendite = 10;
        ASSERT_TRUE(art.put(3, article));
        RecContatore slot;
        slot.count = 4;
        ASSERT_TRUE(tot.write(CounterSlot::MovimentiMagazzino, slot));
        movement.data = "20240316";
        movement.descrizione = "Vendita";
        movement.progressivi = 1;
        movement.documento = "DDT n.45";
        movement.marcatempo = 45367.5;
        movement.articolo = 3;
        movement.anagrafica = 7;
        movement.quantita = 8;
        movement.prezzo = 85.5;
        movement.tipo = 1;
    }

    std::string articleBytes() const { return bytes("ambrelo.art").substr(2 * 327, 327); }

    // `work` on the counters, movements and articles files opened afresh (in a child, after the
    // fork), a guard committed when it succeeds: whether it did, with no error left.
    bool onOwnFiles(const std::function<bool(CountersFile&, vb::Archive<RecMovMag>&,
                                             vb::Archive<RecArticolo>&, WriteGuard&)>& work) const
    {
        vb::Err e;
        CountersFile t(e);
        vb::Archive<RecMovMag> m(e);
        vb::Archive<RecArticolo> a(e);
        if (!t.open(path("ambrelo.tot")) || !m.open(path("ambrelo.mag")) ||
            !a.open(path("ambrelo.art")))
            return false;
        WriteGuard guard;
        const bool ok = work(t, m, a, guard);
        if (ok)
            guard.commit();
        return ok && !e;
    }

    // Article 3 as `article`, and `movements` alone posted on an archive made afresh.
    void startWith(const std::vector<RecMovMag>& movements)
    {
        ASSERT_TRUE(art.put(3, article));
        ASSERT_TRUE(tot.write(CounterSlot::MovimentiMagazzino, RecContatore{}));
        std::filesystem::remove(path("ambrelo.mag"));
        ASSERT_TRUE(mag.open(path("ambrelo.mag")));
        WriteGuard guard;
        MovementChange first;
        first.movements = movements;
        ASSERT_TRUE(changeMovements(tot, mag, art, guard, first));
        guard.commit();
    }

    // `movement` of the stamp and quantity given.
    RecMovMag issue(double stamp, double q) const
    {
        RecMovMag m = movement;
        m.marcatempo = stamp;
        m.quantita = q;
        return m;
    }

    // The movements of the stamp in force, by record, as the open files hold them.
    std::vector<long> inForceOf(double stamp)
    {
        std::vector<long> n;
        for (long k = 1; k <= tot.read(CounterSlot::MovimentiMagazzino).count; ++k)
            if (const RecMovMag m = mag.get(k); m.annullato == 0 && m.marcatempo == stamp)
                n.push_back(k);
        return n;
    }

    vb::Err err;
    CountersFile tot{err};
    vb::Archive<RecMovMag> mag{err};
    vb::Archive<RecArticolo> art{err};
    RecArticolo article;
    RecMovMag movement;
};

TEST_F(WarehouseMovements, AnIssueWritesTheMovementAtTheNextCountAndChangesOnlyTheStockFields)
{
    const std::string before = articleBytes();
    const MovementPlace at = addIssue(tot, mag, art, movement);
    ASSERT_TRUE(at);
    EXPECT_EQ(at.recordNumber, 5);

    const std::string expected = pad("20240316", 8) + pad("Vendita", 40) + i16(1) +
                                 pad("DDT n.45", 12) + f64(45367.5) + i16(3) + i16(7) + f64(8) +
                                 f64(85.5) + i16(1) + i16(0);
    ASSERT_EQ(expected.size(), 94u);
    const std::string file = bytes("ambrelo.mag");
    ASSERT_EQ(file.size(), 5u * 94u);
    EXPECT_EQ(file.substr(4 * 94), expected);

    // Available 5 - 8, sold 1 + 8, sales 10 + 684; the committed quantity at 139 stays 2.
    std::string changed = before;
    changed.replace(123, 8, f64(-3));
    changed.replace(179, 8, f64(9));
    changed.replace(195, 8, f64(694));
    EXPECT_EQ(articleBytes(), changed);

    const RecContatore slot = tot.read(CounterSlot::MovimentiMagazzino);
    EXPECT_EQ(slot.count, 5);
    EXPECT_EQ(slot.changed, 1);
}

TEST_F(WarehouseMovements, EachMovementRaisesTheCountOnFileAtOnce)
{
    for (int i = 1; i <= 3; ++i) {
        movement.quantita = i;
        const MovementPlace at = addMovement(tot, mag, art, movement);
        ASSERT_TRUE(at);
        EXPECT_EQ(at.recordNumber, 4 + i);
        // Another program reading the slot now sees the movement just written.
        CountersFile other(err);
        ASSERT_TRUE(other.open(path("ambrelo.tot")));
        EXPECT_EQ(other.read(CounterSlot::MovimentiMagazzino).count, 4 + i);
        EXPECT_EQ(mag.get(4 + i).quantita, i);
    }
    // A plain movement leaves the articles alone.
    EXPECT_EQ(art.get(3).disponibile, 5);
}

TEST_F(WarehouseMovements, AStockMovementMovesOnlyTheAvailableQuantityEitherWay)
{
    const std::string before = articleBytes();
    movement.progressivi = 0;
    movement.tipo = 0;
    movement.quantita = 0.333;
    ASSERT_TRUE(addStockMovement(tot, mag, art, movement));
    std::string changed = before;
    changed.replace(123, 8, f64(5 + 0.333));
    EXPECT_EQ(articleBytes(), changed) << "a load adds, nothing else changes";
    movement.tipo = 1;
    movement.quantita = 12;
    const MovementPlace at = addStockMovement(tot, mag, art, movement);
    ASSERT_TRUE(at);
    EXPECT_EQ(at.recordNumber, 6);
    changed.replace(123, 8, f64(5 + 0.333 - 12));
    EXPECT_EQ(articleBytes(), changed) << "an unload takes off, below zero too";
    EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 6);
}

TEST_F(WarehouseMovements, ARefusedOrFailedIssueLeavesTheSlotAndTheArticle)
{
    vb::Archive<RecMovMag> readOnlyMag(err);
    vb::Archive<RecArticolo> readOnlyArt(err);
    // A file opened for reading only exists first: the movements file gets its first record.
    ASSERT_TRUE(mag.put(1, RecMovMag{}));
    ASSERT_TRUE(readOnlyMag.open(path("ambrelo.mag"), vb::Access::Read));
    ASSERT_TRUE(readOnlyArt.open(path("ambrelo.art"), vb::Access::Read));

    struct Case
    {
        const char* what;
        int16_t count;
        vb::Archive<RecMovMag>* movements;
        vb::Archive<RecArticolo>* articles;
        bool full;
        std::string failed;
    };
    const Case cases[] = {
        {"full", 32767, &mag, &art, true, path("ambrelo.mag")},
        {"movements not writable", 4, &readOnlyMag, &art, false, path("ambrelo.mag")},
        {"article not writable", 4, &mag, &readOnlyArt, false, path("ambrelo.art")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecContatore slot;
        slot.count = c.count;
        ASSERT_TRUE(tot.write(CounterSlot::MovimentiMagazzino, slot));
        const std::string articleBefore = articleBytes();
        const MovementPlace at = addIssue(tot, *c.movements, *c.articles, movement);
        EXPECT_FALSE(at);
        EXPECT_EQ(at.full, c.full);
        EXPECT_EQ(at.failed, c.failed);
        const RecContatore after = tot.read(CounterSlot::MovimentiMagazzino);
        EXPECT_EQ(after.count, c.count);
        EXPECT_EQ(after.changed, 0);
        EXPECT_EQ(articleBytes(), articleBefore);
    }
    // The failure the test made is the one left.
    EXPECT_EQ(err.code(), vb::ErrorCode::BadFileMode);
    err.clear();
}

TEST_F(WarehouseMovements, StockChangesAddTheirDeltasAndPassOverAMissingArticle)
{
    std::string failed;
    bool readFailed = false;
    ASSERT_TRUE(changeStock(art, 3, 8, -8, -684, failed, nullptr, &readFailed));
    const RecArticolo back = art.get(3);
    EXPECT_EQ(back.disponibile, 13);
    EXPECT_EQ(back.qtavenduta, -7);
    EXPECT_EQ(back.importovendite, -674);
    EXPECT_EQ(back.impegnato, 2);
    // Record 9 lies past the end of the file: nothing is written, nothing fails.
    EXPECT_TRUE(changeStock(art, 9, 1, 1, 1, failed, nullptr, &readFailed));
    EXPECT_EQ(bytes("ambrelo.art").size(), 3u * 327u);
    EXPECT_TRUE(failed.empty());
    EXPECT_FALSE(readFailed);
}

// An article file whose reads fail (a FIFO: it opens, and every positioned read of it fails)
// is not taken for one without the article: the change and the issue fail, naming it.
TEST_F(WarehouseMovements, AnArticleThatCannotBeReadIsAFailureAndNothingIsWritten)
{
    ASSERT_EQ(::mkfifo(path("ambrelo.arx").c_str(), 0600), 0);
    vb::Archive<RecArticolo> unreadable(err);
    ASSERT_TRUE(unreadable.open(path("ambrelo.arx")));

    std::string failed;
    bool readFailed = false;
    EXPECT_FALSE(changeStock(unreadable, 3, 8, -8, -684, failed, nullptr, &readFailed));
    EXPECT_EQ(failed, path("ambrelo.arx"));
    EXPECT_TRUE(readFailed);
    EXPECT_EQ(err.file(), path("ambrelo.arx"));
    EXPECT_EQ(err.record(), 3);
    err.clear();

    const MovementPlace at = addIssue(tot, mag, unreadable, movement);
    EXPECT_FALSE(at);
    EXPECT_FALSE(at.full);
    EXPECT_TRUE(at.readFailed);
    EXPECT_EQ(at.failed, path("ambrelo.arx"));
    EXPECT_EQ(err.file(), path("ambrelo.arx"));
    const RecContatore slot = tot.read(CounterSlot::MovimentiMagazzino);
    EXPECT_EQ(slot.count, 4);
    EXPECT_EQ(slot.changed, 0);
}

} // namespace

// The undo of a document's movements follows each movement's kind and progressives: a DDT's
// stock-only issue (progressivi 0) gives back its stock and lowers no sales it never raised,
// a sale issue gives back both, and the pass counts only the movements still in force.
TEST_F(WarehouseMovements, UndoingADocumentFollowsEachMovementsKindAndProgressives)
{
    struct Case
    {
        const char* what;
        int16_t progressivi;
        double sold;  // quantity sold after the posting
        double value; // sales value after the posting
    };
    const Case cases[] = {
        {"stock only", 0, 1, 10},
        {"sale", 1, 4, 40},
    };
    double stamp = 45400.25;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stamp += 1;
        MovementDocument doc{stamp, false, "20240316", "45", 7};
        doc.descrizione = "Scarico di magazzino";
        doc.progressivi = c.progressivi;
        const MovementsResult posted = rifaiMovimenti(tot, mag, art, doc, {{3, 3, 10}});
        ASSERT_TRUE(posted) << posted.message();
        const long at = tot.read(CounterSlot::MovimentiMagazzino).count;
        EXPECT_EQ(mag.get(at).progressivi, c.progressivi);
        EXPECT_EQ(mag.get(at).descrizione, pad("Scarico di magazzino", 40));
        EXPECT_EQ(art.get(3).disponibile, 2);
        EXPECT_EQ(art.get(3).qtavenduta, c.sold);
        EXPECT_EQ(art.get(3).importovendite, c.value);

        const MovementsResult undone = annullaPropri(tot, mag, art, scarichiPropri(stamp), true);
        ASSERT_TRUE(undone) << undone.message();
        EXPECT_EQ(undone.cancelled, 1);
        EXPECT_EQ(mag.get(at).annullato, 1);
        EXPECT_EQ(art.get(3).disponibile, 5);
        EXPECT_EQ(art.get(3).qtavenduta, 1);
        EXPECT_EQ(art.get(3).importovendite, 10);
        EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).deleted, 1);
        EXPECT_EQ(annullaPropri(tot, mag, art, scarichiPropri(stamp), true).cancelled, 0);
    }
}

// The cancel's pass keeps its runs' memory from one cancel to the next: a later pass over an
// archive cut short of its count finds none of the earlier pass's records past the file's end.
TEST_F(WarehouseMovements, ACancelPastTheEndOfAShorterArchiveFindsNoneOfTheCancelBefore)
{
    constexpr double stamp = 45410.5;
    constexpr long own = 1100; // more than one run of the pass
    RecMovMag m = movement;
    m.marcatempo = stamp;
    m.quantita = 1;
    std::string file;
    for (long n = 1; n <= own; ++n)
        file += vb::encodeRecord(m);
    putBytes("ambrelo.mag", file);
    ASSERT_TRUE(mag.open(path("ambrelo.mag")));
    RecContatore slot;
    slot.count = static_cast<int16_t>(own);
    ASSERT_TRUE(tot.write(CounterSlot::MovimentiMagazzino, slot));
    const MovementsResult first = annullaPropri(tot, mag, art, scarichiPropri(stamp), true);
    ASSERT_TRUE(first) << first.message();
    ASSERT_EQ(first.cancelled, own);

    // Two movements of another document left, the count as it was.
    m.marcatempo = stamp + 1;
    m.annullato = 0;
    putBytes("ambrelo.mag", vb::encodeRecord(m) + vb::encodeRecord(m));
    ASSERT_TRUE(mag.open(path("ambrelo.mag")));
    const std::string article3 = articleBytes();
    const MovementsResult second = annullaPropri(tot, mag, art, scarichiPropri(stamp), true);
    ASSERT_TRUE(second) << second.message();
    EXPECT_EQ(second.cancelled, 0);
    EXPECT_EQ(bytes("ambrelo.mag"), vb::encodeRecord(m) + vb::encodeRecord(m));
    EXPECT_EQ(articleBytes(), article3);
}

// Older data gave a sales document's stamp to a received invoice's load and to a deposit's
// movement too: the document's change and deletion cancel its own issues only, so the others
// stay in force with their effect on the article.
TEST_F(WarehouseMovements, ASalesDocumentsChangeAndDeletionLeaveAnotherRegistersMovementsOfItsStamp)
{
    struct Case
    {
        const char* what;
        const char* documento;
        bool notaCredito;
        int16_t progressivi;
    };
    const Case cases[] = {
        {"issued invoice", "FT 12", false, 1},
        {"credit note", "NC 4", true, 1},
        {"receipt", "RF 3", false, 1},
        {"DDT not to be invoiced", "45", false, 0},
    };
    const double stamp = 45400.5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(art.put(3, article));
        ASSERT_TRUE(tot.write(CounterSlot::MovimentiMagazzino, RecContatore{}));
        MovementChange others;
        RecMovMag load = movement;
        load.marcatempo = stamp;
        load.tipo = static_cast<int16_t>(amb::records::TipoMovimento::Carico);
        load.quantita = 4;
        RecMovMag deposit = movement;
        deposit.marcatempo = stamp;
        deposit.progressivi = tipoPropri;
        deposit.quantita = 2;
        others.movements = {load, deposit};
        WriteGuard guard;
        ASSERT_TRUE(changeMovements(tot, mag, art, guard, others));
        guard.commit();
        const std::string othersBytes = bytes("ambrelo.mag").substr(0, 2 * 94);
        const std::string withOthers = articleBytes();

        MovementDocument doc{stamp, c.notaCredito, "20240316", c.documento, 7};
        doc.progressivi = c.progressivi;
        ASSERT_TRUE(rifaiMovimenti(tot, mag, art, doc, {{3, 3, 10}}));
        const MovementsResult changed = rifaiMovimenti(tot, mag, art, doc, {{3, 1, 10}});
        ASSERT_TRUE(changed) << changed.message();
        EXPECT_EQ(changed.cancelled, 1);
        const MovementsResult deleted =
            annullaPropri(tot, mag, art, scarichiPropri(stamp), true);
        ASSERT_TRUE(deleted) << deleted.message();
        EXPECT_EQ(deleted.cancelled, 1);

        // The change's marker is counted by the deletion, as a cancelled record.
        ASSERT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 5);
        EXPECT_EQ(bytes("ambrelo.mag").substr(0, 2 * 94), othersBytes);
        EXPECT_EQ(mag.get(3).annullato, 1);
        EXPECT_EQ(mag.get(4).annullato, 1);
        EXPECT_EQ(mag.get(5).annullato, 1);
        EXPECT_EQ(articleBytes(), withOthers);
    }
}

namespace {

// A document's movements replaced, or cancelled, killed at each write as a crash would stop it:
// the document keeps its old movements in force or its new ones, never none and, once the next
// posting of the archive ran (it cancels what a replacement killed after its count left), never
// both; another document's movement of the same article stays in force throughout.
TEST_F(WarehouseMovements, AReplacementKilledAtAnyWriteLeavesTheOldMovementsOrTheNewOnes)
{
    const double own = 45400.5, other = 45400.75, next = 45401.5;
    struct Case
    {
        const char* what;
        std::vector<double> nuove; // the quantities posted anew
        bool deletion;
        bool single = false; // the document has one movement in force, not two
    };
    const Case cases[] = {
        {"three new movements in place of two", {4, 5, 6}, false},
        {"no movement left in place of two", {}, false},
        {"a deletion", {}, true},
        {"no movement left in place of one", {}, false, true},
        // A one-row DDT saved again.
        {"one new movement in place of one", {5}, false, true},
    };
    const std::string doc = path("document");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The document's two movements in force, another document's between them.
        std::vector<RecMovMag> first = {issue(own, 2), issue(other, 7)};
        if (!c.single)
            first.push_back(issue(own, 1));
        ASSERT_NO_FATAL_FAILURE(startWith(first));
        const std::string start =
            bytes("ambrelo.mag") + bytes("ambrelo.art") + bytes("ambrelo.tot");
        const size_t posted = c.single ? 2 : 3;
        const auto putBack = [&] {
            putBytes("ambrelo.mag", start.substr(0, posted * 94));
            putBytes("ambrelo.art", start.substr(posted * 94, 3 * 327));
            putBytes("ambrelo.tot", start.substr(posted * 94 + 3 * 327));
            std::filesystem::remove(doc);
        };
        const std::vector<long> old = c.single ? std::vector<long>{1} : std::vector<long>{1, 3};
        std::vector<long> added; // the new movements go past the count
        for (size_t k = 1; k <= c.nuove.size(); ++k)
            added.push_back(static_cast<long>(posted + k));
        const auto work = [&] {
            return onOwnFiles([&](CountersFile& t, vb::Archive<RecMovMag>& m,
                                  vb::Archive<RecArticolo>& a, WriteGuard& guard) {
                MovementChange change;
                change.cancelOwn = scarichiPropri(own);
                change.markDeleted = c.deletion;
                for (const double q : c.nuove)
                    change.movements.push_back(issue(own, q));
                // The document itself, written with its movements.
                change.alongside = [&](std::string& failed) {
                    failed = doc;
                    vb::Err de;
                    return guard.writeFile(doc, vb::settingsFileLimit, [&] {
                        return vb::writeFile(de, doc, c.deletion ? "deleted" : "changed");
                    });
                };
                return static_cast<bool>(changeMovements(t, m, a, guard, change));
            });
        };
        const auto reopen = [&] {
            return mag.open(path("ambrelo.mag")) && art.open(path("ambrelo.art")) &&
                   tot.open(path("ambrelo.tot"));
        };
        // What a kill or a cut left, then the next posting, of another document: a change or a
        // single issue. `whole`: the change ran to its end.
        bool both = false;
        const auto judge = [&](bool byIssue, bool whole) {
            ASSERT_TRUE(reopen());
            const std::vector<long> killed = inForceOf(own);
            both = both || (!added.empty() && killed.size() > added.size());
            EXPECT_TRUE(killed == old || killed == added || killed.size() > added.size())
                << ::testing::PrintToString(killed);
            if (byIssue) {
                const MovementPlace at = addIssue(tot, mag, art, issue(next, 1));
                ASSERT_TRUE(at) << at.failed;
            } else {
                WriteGuard guard;
                MovementChange posting;
                posting.movements = {issue(next, 1)};
                const MovementChangeResult done = changeMovements(tot, mag, art, guard, posting);
                ASSERT_TRUE(done) << done.failed;
                guard.commit();
            }
            const std::vector<long> after = inForceOf(own);
            EXPECT_TRUE(after == old || after == added) << ::testing::PrintToString(after);
            if (whole) {
                EXPECT_EQ(after, added);
            }
            EXPECT_EQ(inForceOf(other), std::vector<long>{2});
            EXPECT_EQ(inForceOf(next).size(), 1u);
            // The old movements go only with the document's change written.
            if (after != old) {
                EXPECT_TRUE(vb::fileExists(doc));
            }
        };
        putBack();
        const ambtest::FolderSnapshot before(
            std::filesystem::path(path("ambrelo.mag")).parent_path().string());
        for (const bool byIssue : {false, true}) {
            SCOPED_TRACE(byIssue ? "next an issue" : "next a change");
            const int changes =
                ambtest::killedAtEachChange(before, {}, work, [&] { judge(byIssue, false); });
            ASSERT_GE(changes, 5);
            before.putBack();
            ASSERT_TRUE(work());
            judge(byIssue, true);
            putBack();
            ASSERT_TRUE(reopen());
        }
        // A kill between the count and the old movements' cancellation was met and repaired.
        EXPECT_EQ(both, !added.empty());
    }
}

// A change of a document's movements, then the next writer of the movements in the same program,
// whose flush of the movements file the disk fails: what that flush did not write (the change's
// cancellations, which wait for the next writer's barrier) is written again, so that the writer
// after it, counting the change's marker over them, and a restart then leave the document's new
// movement alone in force, never its old ones beside it.
TEST_F(WarehouseMovements, WhatAFailedFlushDidNotWriteIsWrittenAgainBeforeAMarkerOverItCounts)
{
    const double own = 45400.5, other = 45400.75, next = 45401.5;
    // The document's two movements on the file's first page, the rest of the archive past it,
    // where the change's new movement, its marker and the next writers' movements go.
    std::vector<RecMovMag> first = {issue(own, 2), issue(other, 7), issue(own, 1)};
    while (first.size() < 60)
        first.push_back(issue(other, 1));
    ASSERT_NO_FATAL_FAILURE(startWith(first));
    const long added = static_cast<long>(first.size()) + 1;
    const ambtest::FolderSnapshot before(
        std::filesystem::path(path("ambrelo.mag")).parent_path().string());
    const auto work = [&] {
        return onOwnFiles([&](CountersFile& t, vb::Archive<RecMovMag>& m,
                              vb::Archive<RecArticolo>& a, WriteGuard& guard) {
            MovementChange change;
            change.cancelOwn = scarichiPropri(own);
            change.movements = {issue(own, 4)};
            if (!changeMovements(t, m, a, guard, change))
                return false;
            guard.commit();
            return static_cast<bool>(addIssue(t, m, a, issue(other, 1)));
        });
    };
    // Once a writer took in what the change left, its old movements or its new one, not both.
    const auto whole = [&] {
        ASSERT_TRUE(mag.open(path("ambrelo.mag")) && art.open(path("ambrelo.art")) &&
                    tot.open(path("ambrelo.tot")));
        const std::vector<long> now = inForceOf(own);
        EXPECT_TRUE(now == (std::vector<long>{1, 3}) || now == std::vector<long>{added})
            << ::testing::PrintToString(now);
    };
    ambtest::killedAtEachChange(
        before, {}, work,
        [&] {
            ASSERT_TRUE(mag.open(path("ambrelo.mag")) && art.open(path("ambrelo.art")) &&
                        tot.open(path("ambrelo.tot")));
            const MovementPlace at = addIssue(tot, mag, art, issue(next, 1));
            ASSERT_TRUE(at) << at.failed;
            whole();
        },
        whole);
}

// The inode whose flush the disk fails, for the test below.
ino_t failingFlush = 0;

bool failsFlush(int descriptor)
{
    struct stat st
    {
    };
    return ::fstat(descriptor, &st) == 0 && st.st_ino == failingFlush;
}

// A flush the disk fails where a marker stands on what came before it (a deletion's mark on
// its marker, a marker armed at once on the document written with it): the change is refused
// naming the file that could not be flushed, the count and the movements in force as they were,
// the deletion's mark not written.
TEST_F(WarehouseMovements, AFlushFailedUnderAMarkerRefusesTheChangeNamingTheFile)
{
    const double own = 45400.5, other = 45400.75;
    const std::string doc = path("document");
    for (const bool deletion : {true, false}) {
        SCOPED_TRACE(deletion ? "a deletion" : "no movement left in place of two");
        ASSERT_NO_FATAL_FAILURE(startWith({issue(own, 2), issue(other, 7), issue(own, 1)}));
        amb::records::RecDdt d;
        d.numero = 45;
        d.marcatempo = own;
        vb::Archive<amb::records::RecDdt> bol(err);
        ASSERT_TRUE(bol.open(path("ambrelo.bol")) && bol.put(2, d));
        // The deletion's marker is what stands unflushed under the mark; the document's name is
        // what stands under the marker.
        const std::string failing =
            deletion ? path("ambrelo.mag") : std::filesystem::path(doc).parent_path().string();
        struct stat st
        {
        };
        ASSERT_EQ(::stat(failing.c_str(), &st), 0);
        failingFlush = st.st_ino;
        MovementChange change;
        change.cancelOwn = scarichiPropri(own);
        change.markDeleted = deletion;
        if (deletion)
            change.deletes = DeletionMark{DeletedRecord::Ddt, path("ambrelo.bol"), 2};
        change.alongside = [&](std::string& failed) {
            if (deletion) {
                d.eliminato = 1;
                failed = path("ambrelo.bol");
                return bol.put(2, d);
            }
            vb::Err de;
            failed = doc;
            return vb::writeFile(de, doc, "changed");
        };
        const bool flushes = vb::setFlushes(true);
        const vb::FlushFault before = vb::setFlushFault(&failsFlush);
        WriteGuard guard;
        const MovementChangeResult done = changeMovements(tot, mag, art, guard, change);
        vb::setFlushFault(before);
        vb::setFlushes(flushes);
        err.clear();
        EXPECT_FALSE(done);
        EXPECT_EQ(std::filesystem::canonical(done.failed), std::filesystem::canonical(failing));
        EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 3);
        EXPECT_EQ(mag.get(1).annullato, 0);
        EXPECT_EQ(mag.get(3).annullato, 0);
        EXPECT_EQ(bol.get(2).eliminato, 0);
        std::filesystem::remove(doc);
    }
}

// A DDT deletion killed after its marker and before its mark, the DDT register then as each case
// leaves it: the next posting of the movements cancels the DDT's movement only when the record
// the marker names holds the deletion's mark under the DDT's key. A register it cannot read stops
// the posting, naming the register, and the marker stays for the next one.
// The marker of a replacement goes only once the cancellations it names are on the disk: a
// power cut never keeps the marker taken off and the old movements in force beside the new.
// A change's marker stays past the count with its cancellations made, for the next writer of
// the slot to count as a cancelled record: the change waits for the movements file once, and
// the next writer's count reaches the disk only after those cancellations and their articles,
// even when another program made them and left them to the system.
TEST_F(WarehouseMovements,
       AChangesMarkerIsCountedByTheNextWriterOnlyOnceItsCancellationsAreOnTheDisk)
{
    const double own = 45400.5;
    const auto issue = [&](double q) {
        RecMovMag m = movement;
        m.marcatempo = own;
        m.quantita = q;
        return m;
    };
    struct Case
    {
        const char* what;
        std::vector<double> nuove;
        bool deletion;
        bool nextAdds; // the next writer adds a movement, or only cancels what is in force
    };
    const Case cases[] = {
        {"a replacement, then a movement", {4, 5, 6}, false, true},
        {"a replacement adding nothing, then a movement", {}, false, true},
        {"a deletion, then a movement", {}, true, true},
        {"a deletion, then a deletion of nothing", {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(startWith({issue(2), issue(1)}));
        const long first = tot.read(CounterSlot::MovimentiMagazzino).count;
        amb::records::RecDdt d;
        d.marcatempo = own;
        vb::Archive<amb::records::RecDdt> bol(err);
        ASSERT_TRUE(bol.open(path("ambrelo.bol")) && bol.put(2, d));
        const double before = art.get(3).disponibile;
        ambtest::WriteOrderCheck order;
        WriteGuard guard;
        MovementChange change;
        change.cancelOwn = scarichiPropri(own);
        for (const double q : c.nuove)
            change.movements.push_back(issue(q));
        if (c.deletion) {
            change.deletes = DeletionMark{DeletedRecord::Ddt, path("ambrelo.bol"), 2};
            change.alongside = [&](std::string& failed) {
                d.eliminato = 1;
                failed = path("ambrelo.bol");
                return bol.put(2, d);
            };
        }
        ASSERT_TRUE(changeMovements(tot, mag, art, guard, change));
        guard.commit();
        EXPECT_EQ(order.faults(), std::vector<std::string>{});
        EXPECT_EQ(order.flushes("ambrelo.mag"), 1);
        EXPECT_EQ(mag.get(1).annullato, 1);
        EXPECT_EQ(mag.get(2).annullato, 1);
        const long count = tot.read(CounterSlot::MovimentiMagazzino).count;
        ASSERT_EQ(count, first + static_cast<long>(c.nuove.size()));

        // The next writer is another program: the change's writes are the system's to flush.
        order.leaveToTheSystem();
        if (c.nextAdds) {
            RecMovMag next = movement;
            next.articolo = 0;
            next.marcatempo = own + 1;
            const MovementPlace at = addMovement(tot, mag, art, next);
            ASSERT_TRUE(at) << at.failed;
            EXPECT_EQ(at.recordNumber, count + 2);
        } else {
            ASSERT_TRUE(annullaPropri(tot, mag, art, scarichiPropri(own + 7), true));
        }
        EXPECT_EQ(order.faults(), std::vector<std::string>{});
        EXPECT_EQ(order.unflushed(), std::vector<std::string>{"ambrelo.mag"});
        // The marker counted, as a cancelled movement of the document with no quantity.
        EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, count + (c.nextAdds ? 2 : 1));
        const RecMovMag taken = mag.get(count + 1);
        EXPECT_EQ(taken.annullato, 1);
        EXPECT_EQ(taken.marcatempo, own);
        EXPECT_EQ(taken.articolo, 3);
        EXPECT_EQ(taken.quantita, 0);
        double added = 0;
        for (const double q : c.nuove)
            added += q;
        EXPECT_EQ(art.get(3).disponibile, before + 3 - added);
    }
}

// A replacement's marker past the count whose new movements are no longer the document's in
// force (cancelled since: what a re-sort or another program's cancellation leaves) is stale: the
// next writer takes it for no marker, writes over it, and cancels none of the document's
// movements in force. And a marker whose read fails is never taken for the end of the markers:
// the writer stops there, naming the file, and writes nothing over it.
TEST_F(WarehouseMovements, AStaleOrUnreadableMarkerIsNeverTakenForALiveOneOrForTheEnd)
{
    const double own = 45400.5, other = 45400.75, next = 45401.5;
    // The document's movement 1 replaced by movement 3, the marker left at 4 past the count.
    const auto replaced = [&] {
        ASSERT_NO_FATAL_FAILURE(startWith({issue(own, 2), issue(other, 7)}));
        WriteGuard guard;
        MovementChange change;
        change.cancelOwn = scarichiPropri(own);
        change.movements = {issue(own, 4)};
        ASSERT_TRUE(changeMovements(tot, mag, art, guard, change));
        guard.commit();
        ASSERT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 3);
        ASSERT_EQ(mag.get(4).annullato, 1) << "the marker";
    };
    {
        SCOPED_TRACE("stale");
        replaced();
        // Movement 3 cancelled since, movement 1 in force again.
        RecMovMag m3 = mag.get(3), m1 = mag.get(1);
        m3.annullato = 1;
        m1.annullato = 0;
        ASSERT_TRUE(mag.put(3, m3) && mag.put(1, m1));
        const double stock = art.get(3).disponibile;
        const MovementPlace at = addIssue(tot, mag, art, issue(next, 1));
        ASSERT_TRUE(at) << at.failed;
        EXPECT_EQ(at.recordNumber, 4);
        EXPECT_EQ(mag.get(1).annullato, 0);
        EXPECT_DOUBLE_EQ(mag.get(4).marcatempo, next);
        EXPECT_DOUBLE_EQ(art.get(3).disponibile, stock - 1);
    }
    {
        SCOPED_TRACE("unreadable");
        replaced();
        const std::string before = bytes("ambrelo.mag") + bytes("ambrelo.tot");
        MovementPlace at;
        {
            // The writer's first read of the movements is of the marker.
            const ambtest::ReadFailsOnce fails("ambrelo.mag");
            at = addIssue(tot, mag, art, issue(next, 1));
            EXPECT_TRUE(fails.happened());
        }
        EXPECT_FALSE(at);
        EXPECT_TRUE(at.readFailed);
        EXPECT_EQ(at.failed, mag.path());
        err.clear();
        EXPECT_EQ(bytes("ambrelo.mag") + bytes("ambrelo.tot"), before);
    }
}

TEST_F(WarehouseMovements, ADeletionsMarkerCancelsTheMovementsOnlyUnderTheDocumentsMark)
{
    const double own = movement.marcatempo;
    const auto ddt = [](double key, int16_t eliminato) {
        amb::records::RecDdt d;
        d.numero = 45;
        d.marcatempo = key;
        d.eliminato = eliminato;
        return d;
    };
    const auto putDdt = [&](const amb::records::RecDdt& d) {
        vb::Err e;
        vb::Archive<amb::records::RecDdt> bol(e);
        return bol.open(path("ambrelo.bol")) && bol.put(2, d) && !e;
    };
    struct Case
    {
        const char* what;
        std::function<void()> registro; // the register after the kill
        bool cancelled;
        bool unreadableFirst = false; // the register cannot be read at the first posting
    };
    const Case cases[] = {
        {"the DDT marked deleted", [&] { ASSERT_TRUE(putDdt(ddt(own, 1))); }, true},
        {"the DDT in force", [] {}, false},
        {"another DDT, deleted, in its place", [&] { ASSERT_TRUE(putDdt(ddt(own + 1, 1))); },
         false},
        {"no register", [&] { std::filesystem::remove(path("ambrelo.bol")); }, false},
        {"a register it cannot read, then read again with the DDT marked deleted",
         [&] { ASSERT_TRUE(putDdt(ddt(own, 1))); }, true, true},
    };
    const auto work = [&] {
        return onOwnFiles([&](CountersFile& t, vb::Archive<RecMovMag>& m,
                              vb::Archive<RecArticolo>& a, WriteGuard& guard) {
            MovementChange change;
            change.cancelOwn = scarichiPropri(own);
            change.markDeleted = true;
            change.deletes = DeletionMark{DeletedRecord::Ddt, path("ambrelo.bol"), 2};
            change.alongside = [&](std::string& failed) {
                failed = path("ambrelo.bol");
                return putDdt(ddt(own, 1));
            };
            return static_cast<bool>(changeMovements(t, m, a, guard, change));
        });
    };
    RecMovMag next = movement;
    next.marcatempo = own + 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The DDT in force at record 2 of its register, its movement the only one counted.
        ASSERT_TRUE(tot.write(CounterSlot::MovimentiMagazzino, RecContatore{}));
        std::filesystem::remove(path("ambrelo.mag"));
        ASSERT_TRUE(mag.open(path("ambrelo.mag")));
        ASSERT_TRUE(addIssue(tot, mag, art, movement));
        ASSERT_TRUE(putDdt(ddt(own, 0)));
        // Killed before its second change: the marker is written, the mark is not.
        ASSERT_TRUE(ambtest::killedAtChange(
            2, [] {}, work));
        ASSERT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 1);
        ASSERT_EQ(mag.get(1).annullato, 0);
        c.registro();
        if (c.unreadableFirst) {
            ambtest::FolderInPlace folder(path("ambrelo.bol"));
            const MovementPlace refused = addIssue(tot, mag, art, next);
            EXPECT_FALSE(refused);
            EXPECT_EQ(refused.failed, path("ambrelo.bol"));
            EXPECT_TRUE(refused.readFailed);
            EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 1);
            EXPECT_EQ(mag.get(1).annullato, 0);
            folder.restore();
        }
        const MovementPlace at = addIssue(tot, mag, art, next);
        ASSERT_TRUE(at) << at.failed;
        // The marker of a deletion made is counted before it, as a cancelled record.
        EXPECT_EQ(at.recordNumber, c.cancelled ? 3 : 2);
        EXPECT_EQ(mag.get(1).annullato, c.cancelled ? 1 : 0);
        EXPECT_EQ(mag.get(2).annullato, c.cancelled ? 1 : 0);
        EXPECT_EQ(mag.get(at.recordNumber).annullato, 0);
    }
}

} // namespace
