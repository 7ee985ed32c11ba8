#include "common/docedit/stored_articles.h"

#include "common/records/article.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

using namespace amb::docedit;
using amb::records::CounterSlot;
using amb::records::RecArticolo;
using amb::records::RecContatore;

class StoredArticles : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(art.open(companyFile("ambrelo.art")));
        ASSERT_TRUE(blocks.open(companyFile("ambrelo.art")));
        ASSERT_TRUE(tot.open(companyFile("ambrelo.tot")));
    }
    void setCount(int16_t n)
    {
        ASSERT_TRUE(tot.update(CounterSlot::Articoli, [n](RecContatore& s) {
            s.count = n;
            return true;
        }));
    }
    void put(long n, const std::string& code, const std::string& description, int16_t deleted = 0)
    {
        RecArticolo a;
        a.codice = code;
        a.descrizione = description;
        a.eliminato = deleted;
        ASSERT_TRUE(art.put(n, a));
    }
    std::vector<long> records()
    {
        std::vector<long> out;
        for (const auto& e : storedArticleEntries(blocks, tot))
            out.push_back(entryRecord(e));
        return out;
    }

    vb::Err err;
    vb::Archive<RecArticolo> art{err};
    vb::RandomFile blocks{err, articleBlockLength};
    amb::archives::CountersFile tot{err};
};

TEST_F(StoredArticles, EntryHoldsCodeAndDescriptionAsStoredThenTheRecordNumberOutOfSight)
{
    put(1, "VITE", "Vite M4");
    setCount(1);
    const auto entries = storedArticleEntries(blocks, tot);
    ASSERT_EQ(entries.size(), 1u);
    const std::string expected = "VITE" + std::string(11, ' ') + " - " + "Vite M4" +
                                 std::string(33, ' ') + std::string(90, ' ') + " 1";
    EXPECT_EQ(entries[0], expected);
    EXPECT_EQ(entries[0].size(), 150u);
    EXPECT_EQ(storedArticleEntries(blocks, tot, 75)[0].size(), 135u);
}

// A text of the code page beyond plain ASCII is decoded where it stands in the entry, in either
// order, beside a plain one.
TEST_F(StoredArticles, AccentedCodesAndDescriptionsAreDecodedInTheirPlace)
{
    struct Case
    {
        const char* code;
        const char* description;
        EntryOrder order;
        std::string expected;
    };
    const Case cases[] = {
        {"VITE", "Città €", EntryOrder::ByCode,
         "VITE" + std::string(11, ' ') + " - Città €" + std::string(33, ' ')},
        {"PERNO°", "Perno", EntryOrder::ByCode,
         "PERNO°" + std::string(9, ' ') + " - Perno" + std::string(35, ' ')},
        {"DADO", "Dado è", EntryOrder::ByDescription,
         "Dado è" + std::string(34, ' ') + " - DADO" + std::string(11, ' ')},
        {"ÀNCORA", "Àncora", EntryOrder::ByDescription,
         "Àncora" + std::string(34, ' ') + " - ÀNCORA" + std::string(9, ' ')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        put(1, c.code, c.description);
        setCount(1);
        const auto entries = storedArticleEntries(blocks, tot, 4, c.order);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0], c.expected + std::string(4, ' ') + " 1");
    }
}

TEST_F(StoredArticles, BlocksAroundTheCountAndTheRecordsThatAreLeftOut)
{
    struct Case
    {
        int16_t count;
        long fileRecords;
        size_t listed;
    };
    // A count that is a multiple of 20 still reads a block past it; records past the end of
    // the file read as zeros and are skipped; one past the count in a block read is listed.
    // Blocks are read fifty at a time: the cases past a thousand records end in a later run,
    // where the file ends too, within its first block or at its last. The last case's file ends
    // inside a whole run that a longer file filled before: nothing of that one is listed.
    const Case cases[] = {{0, 0, 0},          {0, 3, 3},      {20, 20, 20},    {25, 25, 25},
                          {19, 21, 20},       {20, 21, 21},   {999, 999, 999}, {1000, 1001, 1001},
                          {1019, 1021, 1020}, {999, 500, 500}};
    for (const Case& c : cases) {
        art.close();
        blocks.close();
        writeBytes(companyFile("ambrelo.art"), "");
        ASSERT_TRUE(art.open(companyFile("ambrelo.art")));
        ASSERT_TRUE(blocks.open(companyFile("ambrelo.art")));
        for (long i = 1; i <= c.fileRecords; ++i)
            put(i, "A" + std::to_string(i), "");
        setCount(c.count);
        std::vector<long> listed(c.listed);
        std::iota(listed.begin(), listed.end(), 1L);
        EXPECT_EQ(records(), listed) << "count " << c.count << ", file " << c.fileRecords;
    }
}

TEST_F(StoredArticles, DeletedAndEmptyRecordsAreSkippedABlankCodeIsListed)
{
    put(1, "UNO", "");
    put(2, "DUE", "", 1);
    put(3, "", "blank code"); // fifteen blanks count as a code
    put(5, "CINQUE", "");     // record 4 stays zero bytes
    setCount(5);
    EXPECT_EQ(records(), (std::vector<long>{1, 3, 5}));
}

TEST_F(StoredArticles, SortedListOrdersWithoutRegardToCaseAndGivesBackRecords)
{
    put(1, "vite", "");
    put(2, "Bullone", "");
    put(3, "ANELLO", "");
    put(4, "VITE", "");
    setCount(4);
    ambtest::HeadlessHost host;
    forms::Application app(host);
    forms::Form form(app, "f", {0, 0, 1000, 1000});
    forms::ListBox list(form, "List1");
    list.setSorted(true);
    list.addItem("old entry");
    caricaarticoli(list, blocks, tot);
    ASSERT_EQ(list.listCount(), 4);
    std::vector<long> order;
    for (int i = 0; i < list.listCount(); ++i)
        order.push_back(entryRecord(list.list(i)));
    EXPECT_EQ(order, (std::vector<long>{3, 2, 1, 4})) << "equal texts keep their record order";
    EXPECT_EQ(list.listIndex(), -1);
}

// Entries made in the strings of earlier ones (fewer, as many, more, longer) are the entries
// made anew; so are those of a list filled again after its form was unloaded, with an article
// deleted meanwhile.
TEST_F(StoredArticles, EntriesMadeInTheRoomOfEarlierOnesAreTheSame)
{
    put(1, "VITE", "Vite M4");
    put(2, "DADO", "Dado è");
    put(3, "BULLONE", "");
    setCount(3);
    const std::vector<std::string> fresh = storedArticleEntries(blocks, tot);
    ASSERT_EQ(fresh.size(), 3u);
    for (size_t earlier : {1u, 3u, 7u}) {
        SCOPED_TRACE(earlier);
        std::vector<std::string> room(earlier, std::string(300, 'x') + " 99");
        EXPECT_EQ(storedArticleEntries(blocks, tot, 90, EntryOrder::ByCode, std::move(room)),
                  fresh);
    }
    ambtest::HeadlessHost host;
    forms::Application app(host);
    forms::Form form(app, "f", {0, 0, 1000, 1000});
    forms::ListBox list(form, "List1");
    list.setSorted(true);
    form.load();
    caricaarticoli(list, blocks, tot);
    form.unload();
    EXPECT_EQ(list.listCount(), 0);
    put(2, "DADO", "Dado è", 1);
    form.load();
    caricaarticoli(list, blocks, tot);
    EXPECT_EQ(list.items(), (std::vector<std::string>{fresh[2], fresh[0]}));
}

TEST_F(StoredArticles, DescriptionFirstWithTheInvoiceRowsGapAndTheHourglassPutBack)
{
    put(1, "Z1", "ALFA");
    put(2, "A1", "BETA");
    setCount(2);
    const std::vector<std::string> entries =
        storedArticleEntries(blocks, tot, 88, EntryOrder::ByDescription);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], "ALFA" + std::string(36, ' ') + " - Z1" + std::string(13, ' ') +
                              std::string(88, ' ') + " 1");
    ambtest::HeadlessHost host;
    forms::Application app(host);
    forms::Form form(app, "f", {0, 0, 1000, 1000});
    forms::ListBox list(form, "List1");
    list.setSorted(true);
    caricaarticoli(list, blocks, tot, 88, EntryOrder::ByDescription);
    ASSERT_EQ(list.listCount(), 2);
    EXPECT_EQ(entryRecord(list.list(0)), 1);
    EXPECT_EQ(app.mousePointer(), forms::MousePointer::Default);
}

TEST(EntryRecord, LastFiveCharacters)
{
    EXPECT_EQ(entryRecord("X - " + std::string(90, ' ') + " 7"), 7);
    EXPECT_EQ(entryRecord("X - " + std::string(90, ' ') + " 32767"), 32767);
    EXPECT_EQ(entryRecord(""), 0);
}

} // namespace
