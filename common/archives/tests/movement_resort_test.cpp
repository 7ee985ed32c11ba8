// The re-sort of the movement archive: the movements in force in date order from 1, cancelled
// places up to the old count, the work file as the archive was, the count last, nothing changed
// on a failure, and a crash at any change leaving each movement in force once.

#include "common/archives/movement_resort.h"

#include "common/archives/tests/company_folder.h"
#include "common/archives/tests/killed_replacement.h"
#include "common/archives/warehouse_movements.h"
#include "common/records/movement.h"
#include "platform/testing/kill_points.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <new>
#include <random>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace amb::archives;
using amb::archives::testing::CompanyFolder;
using amb::records::CounterSlot;
using amb::records::RecContatore;
using amb::records::RecMovMag;

class MovementResort : public CompanyFolder
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tot.open(path("ambrelo.tot")));
        ASSERT_TRUE(art.open(path("ambrelo.art")));
    }

    // Movement n with date `data` and description "M<n>", cancelled when asked; the slot
    // counts them with its deletion flag set.
    void putMovements(const std::vector<std::pair<std::string, bool>>& movements)
    {
        vb::Archive<RecMovMag> mag(err);
        ASSERT_TRUE(mag.open(path("ambrelo.mag")));
        long n = 0;
        for (const auto& [data, cancelled] : movements) {
            RecMovMag m;
            m.data = data;
            m.descrizione = "M" + std::to_string(++n);
            m.quantita = static_cast<double>(n);
            m.annullato = cancelled ? 1 : 0;
            ASSERT_TRUE(mag.put(n, m));
        }
        RecContatore slot;
        slot.count = static_cast<int16_t>(n);
        slot.changed = 1;
        slot.deleted = 1;
        slot.serial = 77;
        ASSERT_TRUE(tot.write(CounterSlot::MovimentiMagazzino, slot));
    }
    // A change of the document's movements killed just after its count, dated for the re-sort.
    void killedReplacement()
    {
        amb::archives::testing::killedReplacement(
            install().companyFolder(0), root(),
            {"20240301", {"20240110", "20240120"}, {"20240105", "20240115", "20240125"}});
        ASSERT_TRUE(tot.open(path("ambrelo.tot")));
    }

    // The descriptions of the movements in force under the count, in record order, read
    // through files opened afresh (the files are put back whole between the runs).
    std::vector<std::string> inForce() const
    {
        vb::Err e;
        CountersFile t(e);
        vb::Archive<RecMovMag> m(e);
        std::vector<std::string> names;
        EXPECT_TRUE(t.open(path("ambrelo.tot")) && m.open(path("ambrelo.mag")));
        const long count = t.read(CounterSlot::MovimentiMagazzino).count;
        for (long n = 1; n <= count; ++n)
            if (const RecMovMag r = m.get(n); r.annullato != 1)
                names.push_back(vb::trim(r.descrizione));
        EXPECT_FALSE(e) << e.description();
        return names;
    }

    std::string record(const std::string& file, long n) const
    {
        return file.substr(static_cast<size_t>(n - 1) * 94, 94);
    }

    // A cancelled movement with nothing else in it: what the places the re-sort frees up to
    // the old count hold.
    static std::string cancelled()
    {
        RecMovMag m;
        m.annullato = 1;
        return vb::encodeRecord(m);
    }

    vb::Err err;
    CountersFile tot{err};
    vb::Archive<amb::records::RecArticolo> art{err};
};

TEST_F(MovementResort, KeepsTheMovementsInForceInDateOrderThenCancelledPlacesToTheOldCount)
{
    // 3 and 7 cancelled; 2 and 9 of one date keep their order; 5's blank date comes first.
    putMovements({{"20240105", false},
                  {"20240301", false},
                  {"20240101", true},
                  {"20231231", false},
                  {"", false},
                  {"20250112", false},
                  {"20231231", true},
                  {"20240101", false},
                  {"20240301", false},
                  {"20240110", false}});
    const std::string before = bytes("ambrelo.mag");
    long calls = 0;
    const Resort done = riordinamovimenti(tot, art, path("ambrelo.mag"), path("ambrelo.$$$"),
                                          [&](long position, long total) {
                                              EXPECT_EQ(position, ++calls);
                                              EXPECT_EQ(total, 10);
                                          });
    ASSERT_TRUE(done) << done.err.description();
    EXPECT_EQ(done.kept, 8);
    EXPECT_EQ(calls, 10);
    const std::string after = bytes("ambrelo.mag");
    ASSERT_EQ(after.size(), before.size());
    const long order[] = {5, 4, 8, 1, 10, 2, 9, 6};
    for (long i = 1; i <= 8; ++i)
        EXPECT_EQ(record(after, i), record(before, order[i - 1])) << i;
    EXPECT_EQ(record(after, 9), cancelled());
    EXPECT_EQ(record(after, 10), cancelled());
    EXPECT_EQ(bytes("ambrelo.$$$"), before);
    const RecContatore slot = tot.read(CounterSlot::MovimentiMagazzino);
    EXPECT_EQ(slot.count, 8);
    EXPECT_EQ(slot.changed, 1);
    EXPECT_EQ(slot.deleted, 1);
    EXPECT_EQ(slot.serial, 77);
}

TEST_F(MovementResort, AllCancelledLeavesAnEmptyRegister)
{
    putMovements({{"20240105", true}, {"20240106", true}});
    const std::string before = bytes("ambrelo.mag");
    const Resort done = riordinamovimenti(tot, art, path("ambrelo.mag"), path("ambrelo.$$$"));
    ASSERT_TRUE(done);
    EXPECT_EQ(done.kept, 0);
    EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 0);
    EXPECT_EQ(bytes("ambrelo.mag"), cancelled() + cancelled());
}

TEST_F(MovementResort, AWorkFileThatCannotBeWrittenChangesNothing)
{
    putMovements({{"20240301", false}, {"20240101", false}});
    const std::string before = bytes("ambrelo.mag");
    ASSERT_EQ(::mkdir(path("ambrelo.$$$").c_str(), 0700), 0);
    const Resort done = riordinamovimenti(tot, art, path("ambrelo.mag"), path("ambrelo.$$$"));
    EXPECT_FALSE(done);
    EXPECT_EQ(done.stage, Resort::Stage::Copy);
    EXPECT_TRUE(done.err);
    EXPECT_EQ(bytes("ambrelo.mag"), before);
    EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 2);
}

TEST_F(MovementResort, EachStageThatFailsIsNamedAndChangesNothing)
{
    using Stage = Resort::Stage;
    const std::string mag = path("ambrelo.mag");
    const std::string work = path("ambrelo.$$$");
    const std::string aside = path("aside.mag");
    struct Case
    {
        const char* what;
        Stage failing;
        // Run as the stage begins: makes it fail.
        std::function<void()> spoil;
        // Puts the files back as they were for the comparison.
        std::function<void()> mend;
    };
    const Case cases[] = {
        {"no memory for the order", Stage::Sort, [] { throw std::bad_alloc(); }, [] {}},
        {"the work file cannot be written", Stage::Copy,
         [&] { ASSERT_EQ(::mkdir(work.c_str(), 0700), 0); },
         [&] { ASSERT_EQ(::rmdir(work.c_str()), 0); }},
        {"the work file cannot be read back", Stage::Open,
         [&] {
             ASSERT_EQ(::unlink(work.c_str()), 0);
             ASSERT_EQ(::mkdir(work.c_str(), 0700), 0);
         },
         [&] { ASSERT_EQ(::rmdir(work.c_str()), 0); }},
        {"the archive cannot be replaced", Stage::Write,
         [&] {
             ASSERT_EQ(::rename(mag.c_str(), aside.c_str()), 0);
             ASSERT_EQ(::mkdir(mag.c_str(), 0700), 0);
             ASSERT_EQ(::mkdir((mag + "/x").c_str(), 0700), 0);
         },
         [&] {
             ASSERT_EQ(::rmdir((mag + "/x").c_str()), 0);
             ASSERT_EQ(::rmdir(mag.c_str()), 0);
             ASSERT_EQ(::rename(aside.c_str(), mag.c_str()), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putMovements({{"20240301", false}, {"20240101", true}, {"20240102", false}});
        const std::string before = bytes("ambrelo.mag");
        std::vector<Stage> seen;
        const Resort done = riordinamovimenti(tot, art, mag, work, {}, [&](Stage s) {
            seen.push_back(s);
            if (s == c.failing)
                c.spoil();
        });
        c.mend();
        EXPECT_FALSE(done);
        EXPECT_EQ(done.stage, c.failing);
        EXPECT_TRUE(done.err);
        EXPECT_EQ(seen.back(), c.failing);
        EXPECT_EQ(bytes("ambrelo.mag"), before);
        EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 3);
    }
    // Every stage met once, in order, on a run that ends well.
    std::vector<Stage> seen;
    ASSERT_TRUE(riordinamovimenti(tot, art, mag, work, {}, [&](Stage s) { seen.push_back(s); }));
    EXPECT_EQ(seen, (std::vector<Stage>{Stage::Sort, Stage::Copy, Stage::Open, Stage::Write,
                                        Stage::Counters}));
}

TEST_F(MovementResort, MoreThan32000MovementsInForceAreRefusedAtTheLoad)
{
    std::vector<std::pair<std::string, bool>> movements(32001, {"20240301", false});
    movements[0].second = true; // 32,000 in force: re-sorted
    putMovements(movements);
    ASSERT_TRUE(riordinamovimenti(tot, art, path("ambrelo.mag"), path("ambrelo.$$$")));
    EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 32000);

    movements.assign(32001, {"20240301", false});
    putMovements(movements);
    const std::string before = bytes("ambrelo.mag");
    const Resort done = riordinamovimenti(tot, art, path("ambrelo.mag"), path("ambrelo.$$$"));
    EXPECT_FALSE(done);
    EXPECT_EQ(done.stage, Resort::Stage::Load);
    EXPECT_TRUE(done.err);
    EXPECT_EQ(bytes("ambrelo.mag"), before);
    EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 32001);
}

// A change of a document's movements killed after its count, before its old movements were
// cancelled (its marker past the count names the new ones), then the re-sort: what the marker
// names is done first, so that the old movements go and their stock comes back, and the next
// posting finds nothing left to do.
TEST_F(MovementResort, AChangeKilledPastItsCountIsFinishedBeforeTheMovementsAreRenumbered)
{
    ASSERT_NO_FATAL_FAILURE(killedReplacement());
    EXPECT_EQ(inForce(), (std::vector<std::string>{"ALTRO", "VECCHIO 1", "VECCHIO 2", "NUOVO 1",
                                                   "NUOVO 2", "NUOVO 3"}));
    ASSERT_TRUE(art.open(path("ambrelo.art")));
    EXPECT_EQ(art.get(1).disponibile, 100 - 1 - 2 - 3 - 15);

    const Resort done = riordinamovimenti(tot, art, path("ambrelo.mag"), path("ambrelo.$$$"));
    ASSERT_TRUE(done) << done.err.description();
    const std::vector<std::string> sorted = {"NUOVO 1", "NUOVO 2", "NUOVO 3", "ALTRO"};
    EXPECT_EQ(inForce(), sorted);
    EXPECT_EQ(art.get(1).disponibile, 100 - 1 - 15);

    vb::Archive<RecMovMag> mag(err);
    ASSERT_TRUE(mag.open(path("ambrelo.mag")));
    const MovementPlace at = addIssue(
        tot, mag, art, amb::archives::testing::replacementIssue("20240401", "DOPO", 45301.5, 1));
    ASSERT_TRUE(at) << at.failed;
    EXPECT_EQ(at.recordNumber, 5);
    std::vector<std::string> after = sorted;
    after.push_back("DOPO");
    EXPECT_EQ(inForce(), after);
    EXPECT_EQ(art.get(1).disponibile, 100 - 1 - 15 - 1);
}

// The re-sort killed at each of its changes, cut by a power failure there and failing at each
// write, flush and some reads: each movement in force is in force once whatever it left, and
// the re-sort made again leaves the archive re-sorted. The same from a change killed past its
// count, whose old movements go at the latest with the re-sort made again.
TEST_F(MovementResort, AResortKilledAnywhereLeavesEachMovementInForceOnce)
{
    struct Case
    {
        const char* what;
        bool killedChange;
        std::vector<std::string> sorted; // in force once the re-sort made again ended
    };
    const Case cases[] = {
        {"movements posted, one cancelled", false, {"M4", "M3", "M1"}},
        {"a change killed past its count", true, {"NUOVO 1", "NUOVO 2", "NUOVO 3", "ALTRO"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The files were put back whole after the case before: opened again.
        ASSERT_TRUE(tot.open(path("ambrelo.tot")));
        if (c.killedChange) {
            ASSERT_NO_FATAL_FAILURE(killedReplacement());
        } else {
            ASSERT_NO_FATAL_FAILURE(putMovements({{"20240301", false},
                                                  {"20240101", true},
                                                  {"20240102", false},
                                                  {"20231231", false}}));
        }
        const std::vector<std::string> start = inForce();
        const std::set<std::string> allowed(start.begin(), start.end());
        const auto resort = [&] {
            vb::Err e;
            CountersFile t(e);
            vb::Archive<amb::records::RecArticolo> a(e);
            if (!t.open(path("ambrelo.tot")) || !a.open(path("ambrelo.art")))
                return false;
            return static_cast<bool>(
                riordinamovimenti(t, a, path("ambrelo.mag"), path("ambrelo.$$$")));
        };
        const ambtest::FolderSnapshot before(root());
        const int changes = ambtest::killedAtEachChange(before, {}, resort, [&] {
            const std::vector<std::string> left = inForce();
            const std::set<std::string> once(left.begin(), left.end());
            EXPECT_EQ(once.size(), left.size())
                << "a movement in force twice: " << ::testing::PrintToString(left);
            for (const std::string& name : c.sorted)
                EXPECT_EQ(once.count(name), 1u) << name;
            for (const std::string& name : left)
                EXPECT_EQ(allowed.count(name), 1u) << name;
            ASSERT_TRUE(resort());
            EXPECT_EQ(inForce(), c.sorted);
        });
        // The work copy, the re-sorted archive, the count; the cancellations before them.
        EXPECT_GE(changes, 3);
        before.putBack();
    }
}

TEST_F(MovementResort, TheDateKeyReadsTheLeadingDigits)
{
    const std::pair<const char*, long> cases[] = {
        {"20240305", 20240305}, {"", 0}, {"        ", 0}, {"2024  05", 2024}, {"x2024030", 0}};
    for (const auto& [data, key] : cases)
        EXPECT_EQ(chiavedata(data), key) << data;
}

TEST(StableOrder, IsTheOrderOfAStableComparisonSortOverManyTies)
{
    struct Case
    {
        const char* what;
        long count;
        long low, high; // the keys drawn from low .. high
    };
    constexpr long least = std::numeric_limits<long>::min();
    constexpr long most = std::numeric_limits<long>::max();
    const Case cases[] = {
        {"none", 0, 0, 9},
        {"one", 1, -5, 5},
        {"few keys, many ties", 5000, 0, 7},
        {"signed keys around zero", 5000, -300, 300},
        {"keys across every byte", 5000, least, most},
        {"one key for all", 300, 42, 42},
    };
    std::mt19937_64 random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::uniform_int_distribution<long> draw(c.low, c.high);
        std::string file;
        std::vector<std::pair<long, long>> expected; // key, record number
        for (long n = 1; n <= c.count; ++n) {
            const long key = draw(random);
            char bytes[sizeof key];
            std::memcpy(bytes, &key, sizeof key);
            file.append(bytes, sizeof key);
            if (n % 5 != 0)
                expected.emplace_back(key, n);
        }
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        const auto keyOf = [](std::string_view r) {
            long key = 0;
            std::memcpy(&key, r.data(), sizeof key);
            return key;
        };
        std::vector<long> kept;
        for (const auto& e : expected)
            kept.push_back(e.second);
        // Every fifth record left out.
        EXPECT_EQ(ordineStabile(
                      file, sizeof(long), c.count,
                      [n = 0L](std::string_view) mutable { return ++n % 5 != 0; }, keyOf),
                  kept);
    }
}

TEST(Reordered, TakesTheRecordsAskedIntoAKeptBufferAndTheOldTail)
{
    // Records of four bytes: two whole ones, a third the file ends inside, then nothing.
    const std::string file = "AAAABBBBCC";
    const std::string empty = "....";
    struct Case
    {
        std::vector<long> order;
        std::string expected;
    };
    const Case cases[] = {
        {{2, 1}, "BBBBAAAACC"},
        {{3}, "CC..BBBBCC"},
        {{4, 3, 1}, "....CC..AAAA"},
        {{}, "AAAABBBBCC"},
    };
    std::string out = "a buffer already holding more bytes than any result";
    for (const Case& c : cases) {
        riordinato(file, 4, c.order, empty, out);
        EXPECT_EQ(out, c.expected);
    }
}

} // namespace
