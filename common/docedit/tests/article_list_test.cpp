// The stored-articles pick list read in blocks of twenty articles.

#include "common/docedit/article_list.h"

#include "common/records/article.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

namespace {

using amb::records::RecArticolo;

// Stores articles one record at a time, then fills a sorted list box by reading the same file
// twenty records at a time, and checks the entries. SetUp opens ambrelo.art twice, once for each
// way of access. A test puts its articles and sets the counter before it fills the list.
class ArticleList : public ambtest::InstallationTest
{
public:
    void SetUp() override
    {
        tot.open(companyFile("ambrelo.tot"));
        articles.open(companyFile("ambrelo.art"));
        blocks.open(companyFile("ambrelo.art"));
    }
    void put(long n, const std::string& code, const std::string& description, int16_t deleted = 0)
    {
        RecArticolo a;
        a.codice = code;
        a.descrizione = description;
        a.eliminato = deleted;
        // A failed ASSERT here leaves only this helper; the test that called it runs on, marked as
        // failed.
        ASSERT_TRUE(articles.put(n, a));
    }
    void setCount(long n)
    {
        // The slot is read first so that its other fields go back unchanged.
        auto slot = tot.read(amb::records::CounterSlot::Articoli);
        slot.count = static_cast<int16_t>(n);
        ASSERT_TRUE(tot.write(amb::records::CounterSlot::Articoli, slot));
    }
    // Members are built in declaration order, so err precedes the files that take it, and host,
    // app, form and List1 follow one another.
    vb::Err err;
    amb::archives::CountersFile tot{err};
    vb::Archive<RecArticolo> articles{err};
    vb::RandomFile blocks{err, 20 * RecArticolo::length};
    ambtest::HeadlessHost host;
    forms::Application app{host};
    forms::Form form{app, "ambftex"};
    forms::ListBox List1{form, "List1"};
};

TEST_F(ArticleList, EveryLiveArticleOverSeveralBlocksInCodeOrder)
{
    // 45 articles: three blocks, the last one short; 7 deleted, 30 never written.
    for (long n = 1; n <= 45; ++n) {
        if (n == 30)
            continue;
        // Codes run against the record numbers: record 45 gets A001 and record 1 gets A045, so
        // sorted order cannot pass for record order.
        put(n, "A" + vb::zeroPad(46 - n, 3), "ARTICOLO " + std::to_string(n), n == 7 ? 1 : 0);
    }
    setCount(45);
    List1.setSorted(true);
    amb::docedit::caricaarticoli(List1, blocks, tot, 0);
    // 45 records less the deleted 7 and the unwritten 30.
    ASSERT_EQ(List1.listCount(), 43);
    const std::string first = List1.list(0);
    EXPECT_EQ(first, vb::padRight("A001", 15) + " - " + vb::padRight("ARTICOLO 45", 40) +
                         std::string(88, ' ') + " 45");
    EXPECT_EQ(vb::val(vb::right(List1.list(42), 5)), 1);
    for (int i = 0; i < List1.listCount(); ++i) {
        EXPECT_NE(vb::val(vb::right(List1.list(i), 5)), 7);
        EXPECT_NE(vb::val(vb::right(List1.list(i), 5)), 30);
    }
}

TEST_F(ArticleList, DescriptionOrderAndAnEmptyArchive)
{
    put(1, "Z1", "ALFA");
    put(2, "A1", "BETA");
    setCount(2);
    List1.setSorted(true);
    // By code, A1 would come first; by description, ALFA does, padded to its 40 characters.
    amb::docedit::caricaarticoli(List1, blocks, tot, 1);
    ASSERT_EQ(List1.listCount(), 2);
    EXPECT_TRUE(List1.list(0).starts_with("ALFA" + std::string(36, ' ') + " - Z1 "));
    // List1 still holds two entries here, so the later count of 0 also proves that a fill replaces
    // them.
    setCount(0);
    blocks.close();
    vb::Err e2;
    vb::RandomFile empty{e2, 20 * RecArticolo::length};
    empty.open(companyFile("ambrelo.nul"));
    amb::docedit::caricaarticoli(List1, empty, tot, 0);
    EXPECT_EQ(List1.listCount(), 0);
    EXPECT_EQ(app.mousePointer(), forms::MousePointer::Default);
}

} // namespace
