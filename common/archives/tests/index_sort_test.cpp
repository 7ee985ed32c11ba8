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

// The exchanges done entry by entry on the file, as the sort is defined: the in-memory sort
// must leave the file byte for byte as these leave it.
void sortOnFile(vb::Archive<RecIndice>& index, long n)
{
    auto greater = [](const RecIndice& a, const RecIndice& b) {
        return vb::toCp1252(vb::padRight(a.chiave, 40)) > vb::toCp1252(vb::padRight(b.chiave, 40));
    };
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
        const std::vector<std::string> pool = {"ROSSI", "ROSS", "ROSSI ", "rossi", "AA", "",
                                               std::string(1, '\xFF') + "AA", "Àrgento", "B"};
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
    vb::Err err;
    vb::Archive<RecIndice> reference{err};
    vb::Archive<RecIndice> sorted{err};
};

TEST_F(IndexSort, LeavesTheFileAsTheExchangesOnTheFileWould)
{
    std::mt19937 random(11);
    // Counts around powers of two, and a count past the entries on file (the empty entries
    // beyond the end take part; only moved ones are written, so the file grows as it would).
    struct Case
    {
        long stored, count;
    };
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{7, 7}, Case{64, 64}, Case{65, 65},
                   Case{300, 300}, Case{20, 25}, Case{20, 12}}) {
        SCOPED_TRACE(std::to_string(c.stored) + " on file, sorting " + std::to_string(c.count));
        reference.close();
        sorted.close();
        std::filesystem::remove(path("reference.src"));
        std::filesystem::remove(path("sorted.src"));
        SetUp();
        fill(c.stored, random);
        sortOnFile(reference, c.count);
        std::vector<long> progress;
        EXPECT_TRUE(amb::archives::shellSortIndex(
            sorted, c.count, 40, [](RecIndice& e) -> const std::string& { return e.chiave; },
            [&](long pass, long) { progress.push_back(pass); }));
        EXPECT_EQ(static_cast<long>(progress.size()), amb::archives::sortPasses(c.count));
        reference.close();
        sorted.close();
        EXPECT_EQ(bytes("sorted.src"), bytes("reference.src"));
    }
}

} // namespace
