// The re-sort of the movement archive: the movements in force in date order from 1, the old
// tail and the work file as the archive was, the count last, nothing changed on a failure.

#include "common/archives/movement_resort.h"

#include "common/archives/tests/company_folder.h"
#include "common/records/movement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <random>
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
    void SetUp() override { ASSERT_TRUE(tot.open(path("ambrelo.tot"))); }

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
    std::string record(const std::string& file, long n) const
    {
        return file.substr(static_cast<size_t>(n - 1) * 94, 94);
    }

    vb::Err err;
    CountersFile tot{err};
};

TEST_F(MovementResort, KeepsTheMovementsInForceInDateOrderAndTheOldTail)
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
    const Resort done = riordinamovimenti(tot, path("ambrelo.mag"), path("ambrelo.$$$"),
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
    EXPECT_EQ(after.substr(8 * 94), before.substr(8 * 94));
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
    const Resort done = riordinamovimenti(tot, path("ambrelo.mag"), path("ambrelo.$$$"));
    ASSERT_TRUE(done);
    EXPECT_EQ(done.kept, 0);
    EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 0);
    EXPECT_EQ(bytes("ambrelo.mag"), before);
}

TEST_F(MovementResort, AWorkFileThatCannotBeWrittenChangesNothing)
{
    putMovements({{"20240301", false}, {"20240101", false}});
    const std::string before = bytes("ambrelo.mag");
    ASSERT_EQ(::mkdir(path("ambrelo.$$$").c_str(), 0700), 0);
    const Resort done = riordinamovimenti(tot, path("ambrelo.mag"), path("ambrelo.$$$"));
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
        const Resort done = riordinamovimenti(tot, mag, work, {}, [&](Stage s) {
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
    ASSERT_TRUE(riordinamovimenti(tot, mag, work, {}, [&](Stage s) { seen.push_back(s); }));
    EXPECT_EQ(seen, (std::vector<Stage>{Stage::Sort, Stage::Copy, Stage::Open, Stage::Write,
                                        Stage::Counters}));
}

TEST_F(MovementResort, MoreThan32000MovementsInForceAreRefusedAtTheLoad)
{
    std::vector<std::pair<std::string, bool>> movements(32001, {"20240301", false});
    movements[0].second = true; // 32,000 in force: re-sorted
    putMovements(movements);
    ASSERT_TRUE(riordinamovimenti(tot, path("ambrelo.mag"), path("ambrelo.$$$")));
    EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 32000);

    movements.assign(32001, {"20240301", false});
    putMovements(movements);
    const std::string before = bytes("ambrelo.mag");
    const Resort done = riordinamovimenti(tot, path("ambrelo.mag"), path("ambrelo.$$$"));
    EXPECT_FALSE(done);
    EXPECT_EQ(done.stage, Resort::Stage::Load);
    EXPECT_TRUE(done.err);
    EXPECT_EQ(bytes("ambrelo.mag"), before);
    EXPECT_EQ(tot.read(CounterSlot::MovimentiMagazzino).count, 32001);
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
