#include "common/archives/index_sort.h"
#include "common/archives/tests/company_folder.h"
#include "common/records/name_index.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using amb::records::RecIndice;

// The exchanges done entry by entry on the file, as the sort is defined, on keys of `width`
// bytes: the in-memory sort must leave the file byte for byte as these leave it.
void sortOnFile(vb::Archive<RecIndice>& index, long n, size_t width = 40)
{
    auto key = [width](const RecIndice& e) {
        return vb::toCp1252(vb::padRight(e.chiave, static_cast<long>(width))).substr(0, width);
    };
    auto greater = [&](const RecIndice& a, const RecIndice& b) { return key(a) > key(b); };
    long gap = n;
    for (long pass = 1; pass <= amb::archives::sortPasses(n); ++pass) {
        gap /= 2;
        for (long i = 1; i <= n - gap; ++i)
            for (long j = i;; j -= gap) {
                RecIndice a = index.get(j);
                RecIndice b = index.get(j + gap);
                if (!greater(a, b))
                    break;
                EXPECT_TRUE(index.put(j, b));
                EXPECT_TRUE(index.put(j + gap, a));
                if (j <= gap)
                    break;
            }
    }
}

class IndexSort : public amb::archives::testing::CompanyFolder
{
protected:
    // Two copies of the same index, `stored` entries on file, each with its own record number
    // so that the order of equal keys shows.
    void fill(long stored, std::mt19937& random)
    {
        // Few distinct keys: many ties; some lower case, blanks and the deletion mark.
        const std::vector<std::string> pool = {
            "ROSSI",   "ROSS", "ROSSI ", "rossi", "AA", "", std::string(1, '\xFF') + "AA",
            "Àrgento", "B"};
        std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
        for (long p = 1; p <= stored; ++p) {
            RecIndice e;
            e.chiave = pool[pick(random)];
            e.numrec = static_cast<int16_t>(p);
            EXPECT_TRUE(reference.put(p, e));
            EXPECT_TRUE(sorted.put(p, e));
        }
    }
    void SetUp() override
    {
        reference.open(path("reference.src"));
        sorted.open(path("sorted.src"));
    }
    // Both copies emptied and filled with `keys` in that order, entry p naming record p.
    void refill(const std::vector<std::string>& keys)
    {
        reference.close();
        sorted.close();
        std::filesystem::remove(path("reference.src"));
        std::filesystem::remove(path("sorted.src"));
        SetUp();
        for (size_t p = 1; p <= keys.size(); ++p) {
            RecIndice e;
            e.chiave = keys[p - 1];
            e.numrec = static_cast<int16_t>(p);
            EXPECT_TRUE(reference.put(static_cast<long>(p), e));
            EXPECT_TRUE(sorted.put(static_cast<long>(p), e));
        }
    }
    // The sort under test on `sorted`: keys made from the decoded entries, or read in place
    // from the key member's stored bytes.
    bool sort(bool inPlace, long n, int width, const amb::archives::Progress& progress = {})
    {
        if (inPlace)
            return amb::archives::shellSortIndexOn<&RecIndice::chiave>(sorted, n, width, progress);
        return amb::archives::shellSortIndex(
            sorted, n, width, [](RecIndice& e) -> const std::string& { return e.chiave; },
            progress);
    }
    vb::Err err;
    vb::Archive<RecIndice> reference{err};
    vb::Archive<RecIndice> sorted{err};
};

TEST_F(IndexSort, LeavesTheFileAsTheExchangesOnTheFileWould)
{
    // Counts around powers of two, and a count past the entries on file (the empty entries
    // beyond the end take part; only moved ones are written, so the file grows as it would).
    struct Case
    {
        long stored, count;
    };
    // Both ways of taking the keys, on the same entries; each sort after a longer one, in
    // memory a longer one used.
    for (const bool inPlace : {false, true}) {
        std::mt19937 random(11);
        for (Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{7, 7}, Case{64, 64}, Case{65, 65},
                       Case{300, 300}, Case{20, 25}, Case{20, 12}}) {
            SCOPED_TRACE(std::to_string(c.stored) + " on file, sorting " + std::to_string(c.count) +
                         (inPlace ? ", keys in place" : ", keys decoded"));
            reference.close();
            sorted.close();
            std::filesystem::remove(path("reference.src"));
            std::filesystem::remove(path("sorted.src"));
            SetUp();
            fill(c.stored, random);
            sortOnFile(reference, c.count);
            std::vector<long> progress;
            EXPECT_TRUE(
                sort(inPlace, c.count, 40, [&](long pass, long) { progress.push_back(pass); }));
            EXPECT_EQ(static_cast<long>(progress.size()), amb::archives::sortPasses(c.count));
            reference.close();
            sorted.close();
            EXPECT_EQ(bytes("sorted.src"), bytes("reference.src"));
        }
    }
}

TEST_F(IndexSort, OrdersKeysByTheirCodePageBytesAndKeepsEqualKeysWhereTheExchangesLeaveThem)
{
    // Keys that compare unusually: blanks before letters and digits, a key that begins
    // another first, lower case after capitals, accented capitals (code page bytes above 127)
    // after Z, the deletion mark last.
    const std::vector<std::string> unusual = {"ROSSI",
                                              "ROSS",
                                              "ROSSI A",
                                              "ROSSIA",
                                              "rossi",
                                              "Rossi",
                                              "Àrgento",
                                              "ARGENTO",
                                              "Èrba",
                                              "erba",
                                              "É",
                                              " A",
                                              "A B",
                                              "AB",
                                              "",
                                              "0",
                                              "9",
                                              "Z",
                                              std::string(1, '\xFF') + "AA"};
    // Many keys sharing their first 32 bytes, some differing only in the last of the 40.
    std::vector<std::string> shared;
    for (int k = 0; k < 400; ++k)
        shared.push_back(std::string(32, 'M') + std::to_string(10000000 + k * 7919 % 400));
    // Keys equal over the 40 bytes compared: trailing blanks, and texts that differ only past
    // the 40th character.
    const std::string forty(40, 'K');
    const std::vector<std::string> equalOverTheWidth = {"ROSSI",     "ROSSI ",    "ROSSI   ",
                                                        forty + "A", forty + "B", forty};
    struct Case
    {
        const char* what;
        std::vector<std::string> keys;
    };
    std::vector<Case> cases = {{"distinct unusual keys", unusual},
                               {"distinct keys with a long common head", shared},
                               {"keys equal over the width", equalOverTheWidth}};
    // Mostly distinct keys with a few equal ones among them.
    Case mixed{"a few equal keys among distinct ones", shared};
    for (int k = 0; k < 30; ++k)
        mixed.keys.push_back(shared[static_cast<size_t>(k * 13)]);
    mixed.keys.insert(mixed.keys.end(), unusual.begin(), unusual.end());
    mixed.keys.insert(mixed.keys.end(), equalOverTheWidth.begin(), equalOverTheWidth.end());
    cases.push_back(mixed);
    std::mt19937 random(5);
    // The whole width, and keys of 13 bytes (sorted otherwise), over which the long common
    // heads all tie.
    for (const bool inPlace : {false, true})
        for (const int width : {40, 13})
            for (Case& c : cases)
                for (int order = 0; order < 3; ++order) {
                    SCOPED_TRACE(std::string(c.what) + ", order " + std::to_string(order) +
                                 ", width " + std::to_string(width) +
                                 (inPlace ? ", keys in place" : ", keys decoded"));
                    // As given, reversed, shuffled.
                    if (order == 1)
                        std::reverse(c.keys.begin(), c.keys.end());
                    if (order == 2)
                        std::shuffle(c.keys.begin(), c.keys.end(), random);
                    refill(c.keys);
                    const long n = static_cast<long>(c.keys.size());
                    sortOnFile(reference, n, static_cast<size_t>(width));
                    EXPECT_TRUE(sort(inPlace, n, width));
                    reference.close();
                    sorted.close();
                    EXPECT_EQ(bytes("sorted.src"), bytes("reference.src"));
                }
}

TEST_F(IndexSort, ASortBegunFromAnotherSortsProgressWorksInMemoryOfItsOwn)
{
    // Entries with many equal keys, so that both sorts do their passes; a second index with
    // the same entries, of another count, is sorted whole from the first pass of the first.
    std::mt19937 random(3);
    fill(300, random);
    sortOnFile(reference, 300);
    std::vector<RecIndice> entries;
    for (long p = 1; p <= 300; ++p)
        entries.push_back(sorted.get(p));
    vb::Archive<RecIndice> other{err}, otherReference{err};
    ASSERT_TRUE(other.open(path("other.src")));
    ASSERT_TRUE(otherReference.open(path("other_reference.src")));
    for (long p = 1; p <= 250; ++p)
        ASSERT_TRUE(otherReference.put(p, entries[static_cast<size_t>(p - 1)]));
    sortOnFile(otherReference, 250);
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "keys in place" : "keys decoded");
        for (long p = 1; p <= 300; ++p) {
            ASSERT_TRUE(sorted.put(p, entries[static_cast<size_t>(p - 1)]));
            if (p <= 250) {
                ASSERT_TRUE(other.put(p, entries[static_cast<size_t>(p - 1)]));
            }
        }
        bool nested = false;
        EXPECT_TRUE(sort(inPlace, 300, 40, [&](long pass, long) {
            if (pass == 1)
                nested = amb::archives::shellSortIndexOn<&RecIndice::chiave>(other, 250, 40);
        }));
        EXPECT_TRUE(nested);
        EXPECT_EQ(bytes("sorted.src"), bytes("reference.src"));
        EXPECT_EQ(bytes("other.src"), bytes("other_reference.src"));
    }
}

} // namespace
