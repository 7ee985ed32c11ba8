#include "common/archives/article_indexes.h"
#include "common/archives/master_archive.h"

#include "common/archives/tests/company_folder.h"
#include "platform/testing/failing_reads.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace amb::archives;
using amb::archives::testing::CompanyFolder;
using amb::records::CounterSlot;
using amb::records::RecArticolo;
using amb::records::RecIndiceBar;
using amb::records::RecIndiceCod;

class Articles : public CompanyFolder
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(art.open(path("ambrelo.art")));
        ASSERT_TRUE(sra.open(path("ambrelo.sra")));
        ASSERT_TRUE(srb.open(path("ambrelo.srb")));
        ASSERT_TRUE(tot.open(path("ambrelo.tot")));
    }
    std::optional<MasterPlace> add(const std::string& code, const std::string& barcode)
    {
        RecArticolo a;
        a.codice = code;
        a.codicebarre = barcode;
        return master.add(a);
    }

    vb::Err err;
    vb::Archive<RecArticolo> art{err};
    vb::Archive<RecIndiceCod> sra{err};
    vb::Archive<RecIndiceBar> srb{err};
    CountersFile tot{err};
    MasterArchive<ArticleMaster> master{art, sra, tot};
};

TEST_F(Articles, CodeIndexKeepsTheCodeAsTypedInTheArchiveAndUpperCaseInTheIndex)
{
    auto a = add("vite-m4", "8001234567890");
    ASSERT_TRUE(a);
    EXPECT_EQ(vb::rtrim(art.get(1).codice), "vite-m4");
    EXPECT_EQ(vb::rtrim(sra.get(1).codice), "VITE-M4");

    // A code of 15 characters loses its last one to the mark; recovery gives back 14.
    auto b = add("ABCDEFGHIJKLMNO", "");
    RecArticolo full = art.get(2);
    ASSERT_EQ(master.markDeleted(*b, full), vb::SaveStatus::Written);
    EXPECT_EQ(art.get(2).codice, deletionMark + "ABCDEFGHIJKLMN");
    RecArticolo marked = art.get(2);
    ASSERT_EQ(master.recover(*b, marked), vb::SaveStatus::Written);
    EXPECT_EQ(vb::rtrim(art.get(2).codice), "ABCDEFGHIJKLMN");

    // Deleting the only other article and adding a new one reuses its record.
    RecArticolo first = art.get(1);
    EXPECT_EQ(master.markDeleted(*a, first), vb::SaveStatus::Written);
    auto c = add("NUOVO", "");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->recordNumber, 1);
    EXPECT_EQ(tot.read(CounterSlot::Articoli).count, 2);
    EXPECT_EQ(tot.read(CounterSlot::Articoli).changed, 1);
}

TEST_F(Articles, BarcodeIndexIsRebuiltSortedAndSearched)
{
    add("A1", "8000000000030");
    add("A2", "");
    auto deleted = add("A3", "8000000000010");
    add("A4", "8000000000020");
    RecArticolo a3 = art.get(3);
    EXPECT_EQ(master.markDeleted(*deleted, a3), vb::SaveStatus::Written);
    // An entry beyond the count, left by an earlier archive, is not touched.
    EXPECT_TRUE(srb.put(5, RecIndiceBar{"9999999999999", 5}));

    std::vector<long> steps;
    EXPECT_TRUE(
        rebuildBarcodeIndex(art, srb, tot, [&](long step, long) { steps.push_back(step); }));
    EXPECT_EQ(steps, (std::vector<long>{1, 2, 3, 4, 1, 2})); // four records, two passes
    std::vector<std::string> keys;
    std::vector<int> records;
    for (long i = 1; i <= 4; ++i) {
        keys.push_back(vb::rtrim(srb.get(i).codicebarre));
        records.push_back(srb.get(i).record);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"", "", "8000000000020", "8000000000030"}));
    EXPECT_EQ(records[2], 4);
    EXPECT_EQ(records[3], 1);
    EXPECT_EQ(srb.get(5).record, 5);
    EXPECT_EQ(tot.read(CounterSlot::Articoli).changed, 1); // the counters are not touched

    EXPECT_EQ(findBarcode(srb, tot, " 8000000000030 "), 1);
    EXPECT_EQ(findBarcode(srb, tot, "8000000000020"), 4);
    EXPECT_EQ(findBarcode(srb, tot, "8000000000010"), 0); // the deleted article's
    EXPECT_EQ(findBarcode(srb, tot, ""), 0);
}

// The entries made from the stored bytes are those the records make: the barcode decoded and
// trimmed, blank for a deleted article or one past the end of the file, then sorted as the
// index sort sorts the file. Plain and accented barcodes, blanks about them, a mark of 255,
// equal ones, the count past the file's end.
TEST_F(Articles, ARebuiltBarcodeIndexHoldsTheEntriesTheRecordsMake)
{
    const std::vector<std::string> barcodes = {
        "8000000000030", "  80000000001", "8000000000030", "", "À80000000002", "80000000 2  ",
        std::string(1, '\xFF') + "8", "É", "8000000000020", "a80000"};
    std::vector<std::optional<MasterPlace>> places;
    for (size_t i = 0; i < barcodes.size(); ++i)
        places.push_back(add("A" + std::to_string(i), barcodes[i]));
    ASSERT_TRUE(places[2]);
    RecArticolo third = art.get(places[2]->recordNumber);
    ASSERT_EQ(master.markDeleted(*places[2], third), vb::SaveStatus::Written);
    amb::records::RecContatore count = tot.read(CounterSlot::Articoli);
    const long n = count.count + 2; // two articles past the end of the file
    count.count = static_cast<int16_t>(n);
    ASSERT_TRUE(tot.write(CounterSlot::Articoli, count));

    vb::Archive<RecIndiceBar> reference(err);
    ASSERT_TRUE(reference.open(path("reference.srb")));
    for (long i = 1; i <= n; ++i) {
        RecIndiceBar e;
        const RecArticolo a = art.get(i);
        if (a.eliminato == 0)
            e.codicebarre = vb::trim(a.codicebarre);
        e.record = static_cast<int16_t>(i);
        ASSERT_TRUE(reference.put(i, e));
    }
    ASSERT_TRUE(shellSortIndex(
        reference, n, 13, [](RecIndiceBar& e) -> const std::string& { return e.codicebarre; }));
    reference.close();
    ASSERT_TRUE(rebuildBarcodeIndex(art, srb, tot));
    EXPECT_EQ(bytes("ambrelo.srb"), bytes("reference.srb"));
}

// An article that cannot be read leaves the barcode index as it was (no entry of an empty
// article, nothing unsorted), the failure naming the articles; readable again, it is rebuilt.
TEST_F(Articles, ARebuildOverAnArticleThatCannotBeReadWritesNothing)
{
    add("A1", "8000000000030");
    add("A2", "8000000000010");
    ASSERT_TRUE(rebuildBarcodeIndex(art, srb, tot));
    add("A3", "8000000000020");
    const std::string before = bytes("ambrelo.srb");
    ambtest::failReads(art.file());
    EXPECT_FALSE(rebuildBarcodeIndex(art, srb, tot));
    EXPECT_EQ(err.file(), art.path());
    err.clear();
    EXPECT_EQ(bytes("ambrelo.srb"), before);
    ASSERT_TRUE(art.open(art.path())); // reads again
    ASSERT_TRUE(rebuildBarcodeIndex(art, srb, tot));
    EXPECT_EQ(findBarcode(srb, tot, "8000000000020"), 3);
}

// The barcode pass finds the first index position whose article's barcode begins with the key,
// the stored barcode taken in capitals: plain and accented barcodes alike, deleted articles too.
TEST_F(Articles, TheBarcodePassFindsTheFirstCodeWhoseBarcodeBeginsWithTheKey)
{
    // Index positions 1, 2, 3 as added.
    add("C", "8000ab");
    add("A", "\xc3\x88XYZ123"); // "ÈXYZ123"
    auto gone = add("B", "8000ab9");
    RecArticolo b = art.get(3);
    ASSERT_EQ(master.markDeleted(*gone, b), vb::SaveStatus::Written);
    const struct
    {
        std::string key;
        long found;
    } cases[] = {
        {"8000AB", 1},           {"8000AB9", 3}, {"8000ab", 0},     {"\xc3\x88XY", 2},
        {"\xc3\xa8XY", 0},     {"", 1},        {"8000AB       ", 1}, {"8000AB        X", 0},
        {"9", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findBarcodePrefix(art, sra, tot, c.key), c.found) << c.key;
}

// A barcode search over an index or article that cannot be read finds nothing and says so (no
// number, the failure naming the file), never "not found"; readable again, it finds.
TEST_F(Articles, ABarcodeSearchOverAFileThatCannotBeReadIsNoAnswer)
{
    add("A1", "8000000000030");
    add("B2", "8000000000020");
    ASSERT_TRUE(rebuildBarcodeIndex(art, srb, tot));
    struct Case
    {
        const char* what;
        vb::RandomFile& file;
        std::function<std::optional<long>()> search;
        long found; // readable
    };
    const Case cases[] = {
        {"barcode index", srb.file(), [&] { return findBarcode(srb, tot, "8000000000020"); }, 2},
        {"code index", sra.file(), [&] { return findBarcodePrefix(art, sra, tot, "8000000000"); },
         1},
        {"articles", art.file(), [&] { return findBarcodePrefix(art, sra, tot, "800000000002"); },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ambtest::failReads(c.file);
        EXPECT_EQ(c.search(), std::nullopt);
        EXPECT_EQ(err.file(), c.file.path());
        err.clear();
        ASSERT_TRUE(c.file.open(c.file.path())); // reads again
        EXPECT_EQ(c.search(), c.found);
    }
}

} // namespace

namespace {

TEST_F(Articles, AFifteenCharacterCodeStaysWholeAcrossDeletionAndRecovery)
{
    struct Case
    {
        std::string code;
        std::string reserved; // `riservato` while deleted
    };
    const Case cases[] = {
        {"ABCDEFGHIJKLMNO", "O"},
        {"vite-m4", ""},
    };
    for (const Case& c : cases) {
        auto at = add(c.code, "");
        ASSERT_TRUE(at);
        RecArticolo a = art.get(at->recordNumber);
        ASSERT_EQ(markArticleDeleted(master, *at, a), vb::SaveStatus::Written);
        RecArticolo stored = art.get(at->recordNumber);
        EXPECT_EQ(stored.codice, vb::left(deletionMark + vb::padRight(c.code, 15), 15)) << c.code;
        EXPECT_EQ(stored.eliminato, 1);
        EXPECT_EQ(vb::rtrim(stored.riservato), c.reserved) << c.code;
        EXPECT_EQ(sra.get(at->position).codice, stored.codice) << "the key is the marked code";

        ASSERT_EQ(recoverArticle(master, *at, stored), vb::SaveStatus::Written);
        RecArticolo back = art.get(at->recordNumber);
        EXPECT_EQ(vb::rtrim(back.codice), c.code);
        EXPECT_EQ(back.eliminato, 0);
        EXPECT_EQ(back.riservato, vb::space(20));
        EXPECT_EQ(vb::rtrim(sra.get(at->position).codice), vb::ucase(c.code));
    }
}

} // namespace
