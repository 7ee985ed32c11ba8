// The block archive compaction against files laid out by hand.

#include "common/archives/block_compaction.h"
#include "common/archives/tests/company_folder.h"
#include "common/records/quote_row.h"
#include "platform/vb/files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using amb::archives::compattablocchi;
using amb::archives::CountersFile;
using amb::records::CounterSlot;
using amb::records::RecContatore;
using amb::records::RecRigaPrev;

constexpr size_t L = 284;
constexpr int perBlock = 200;

void i16(std::string& rec, size_t at, int v)
{
    rec[at] = static_cast<char>(v & 0xff);
    rec[at + 1] = static_cast<char>((v >> 8) & 0xff);
}

// Block `tag`: every record filled with the tag letter, then the marks of its first record.
std::string block(char tag, int eliminato, int evaso)
{
    std::string b(L * perBlock, tag);
    for (int k = 0; k < perBlock; ++k) {
        // A byte that tells the records of a block apart.
        b[k * L] = static_cast<char>(k);
        i16(b, k * L + 240, 0);
        i16(b, k * L + 282, 0);
    }
    i16(b, 240, evaso);
    i16(b, 282, eliminato);
    return b;
}

std::string slot(int count, int deleted, int last)
{
    std::string s(12, '\0');
    i16(s, 0, count);
    i16(s, 4, deleted);
    i16(s, 6, last);
    return s;
}

class BlockCompaction : public amb::archives::testing::CompanyFolder
{
protected:
    void SetUp() override
    {
        CompanyFolder::SetUp();
        a = block('A', 0, 0);
        b = block('B', 1, 0); // deleted
        c = block('C', 0, 1); // accepted
        d = block('D', 0, 0);
        tail = std::string(L * 3, 'T'); // records past the counted blocks
        putBytes("ambrelo.prv", a + b + c + d + tail);
        putBytes("ambrelo.tot", std::string(12 * 16, '\0') + slot(4, 1, 77));
        ASSERT_TRUE(tot.open(path("ambrelo.tot")));
    }
    void TearDown() override
    {
        tot.close();
        CompanyFolder::TearDown();
    }
    amb::archives::EsitoCompattazione compatta(bool alsoAccepted)
    {
        vb::Err e;
        vb::Archive<RecRigaPrev> prv(e);
        EXPECT_TRUE(prv.open(path("ambrelo.prv")));
        auto esito = compattablocchi<RecRigaPrev>(
            tot, CounterSlot::Preventivi, prv, perBlock,
            [&](long, const RecRigaPrev& first) {
                return first.eliminato != 1 && !(alsoAccepted && first.evaso == 1);
            },
            [&](long n) { seen += std::to_string(n); });
        // The archive is open again on the new file.
        EXPECT_TRUE(prv.isOpen());
        EXPECT_EQ(prv.get(1).eliminato, 0);
        return esito;
    }
    vb::Err err;
    CountersFile tot{err};
    std::string a, b, c, d, tail, seen;
};

TEST_F(BlockCompaction, KeptBlocksMoveDownAndTheRestOfTheFileStays)
{
    struct Case
    {
        bool alsoAccepted;
        long kept;
        std::string expected;
    };
    const Case cases[] = {
        {false, 3, a + c + d + d + tail},
        {true, 2, a + d + c + d + tail},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.alsoAccepted);
        putBytes("ambrelo.prv", a + b + c + d + tail);
        ASSERT_TRUE(tot.write(CounterSlot::Preventivi, RecContatore{4, 0, 1, 77, 0}));
        seen.clear();
        const auto esito = compatta(k.alsoAccepted);
        EXPECT_FALSE(esito.messaggio) << *esito.messaggio;
        EXPECT_EQ(esito.kept, k.kept);
        EXPECT_EQ(esito.dropped, 4 - k.kept);
        EXPECT_EQ(seen, "1234");
        EXPECT_TRUE(bytes("ambrelo.prv") == k.expected);
        // Count last, the deletion flag cleared, the last number kept.
        EXPECT_EQ(bytes("ambrelo.tot").substr(16 * 12),
                  slot(static_cast<int>(k.kept), 0, 77));
        EXPECT_FALSE(vb::fileExists(path("ambrelo.prv.cmp")));
    }
}

TEST_F(BlockCompaction, NothingDroppedLeavesTheFileAsItWas)
{
    putBytes("ambrelo.prv", a + d);
    ASSERT_TRUE(tot.write(CounterSlot::Preventivi, RecContatore{2, 0, 1, 5, 0}));
    const auto esito = compatta(true);
    EXPECT_FALSE(esito.messaggio) << *esito.messaggio;
    EXPECT_EQ(esito.kept, 2);
    EXPECT_TRUE(bytes("ambrelo.prv") == a + d);
    EXPECT_EQ(bytes("ambrelo.tot").substr(16 * 12), slot(2, 0, 5));
}

TEST_F(BlockCompaction, EmptyArchiveAndCountPastTheFile)
{
    // Count 2 but only one block in the file: the missing block reads as zeros and stays.
    putBytes("ambrelo.prv", a);
    ASSERT_TRUE(tot.write(CounterSlot::Preventivi, RecContatore{2, 0, 0, 0, 0}));
    const auto esito = compatta(false);
    EXPECT_FALSE(esito.messaggio) << *esito.messaggio;
    EXPECT_EQ(esito.kept, 2);
    EXPECT_TRUE(bytes("ambrelo.prv") == a);
}

TEST_F(BlockCompaction, AFailedCopyLeavesArchiveAndCountAsTheyWere)
{
    // A folder where the work copy would go cannot be removed or written.
    vb::Err e;
    ASSERT_TRUE(vb::makeFolder(e, path("ambrelo.prv.cmp")));
    ASSERT_TRUE(vb::writeFile(e, path("ambrelo.prv.cmp") + "/x", "x"));
    const auto esito = compatta(false);
    ASSERT_TRUE(esito.messaggio);
    EXPECT_NE(esito.messaggio->find("ambrelo.prv.cmp"), std::string::npos);
    EXPECT_EQ(esito.kept, 0);
    EXPECT_TRUE(bytes("ambrelo.prv") == a + b + c + d + tail);
    EXPECT_EQ(bytes("ambrelo.tot").substr(16 * 12), slot(4, 1, 77));
}

TEST_F(BlockCompaction, OtherBlockSizesAndRecordLengths)
{
    // Order-like archive with 3-byte records and 2 records a block: a raw keep rule on the
    // first byte.
    putBytes("ambrelo.orc", "a1 a2 x1 x2 b1 b2 ");
    ASSERT_TRUE(tot.write(CounterSlot::OrdiniClienti, RecContatore{3, 0, 1, 9, 0}));
    const auto esito = compattablocchi(
        tot, CounterSlot::OrdiniClienti, path("ambrelo.orc"), 3, 2,
        [](long, std::string_view first) { return first[0] != 'x'; });
    EXPECT_FALSE(esito.messaggio) << *esito.messaggio;
    EXPECT_EQ(bytes("ambrelo.orc"), "a1 a2 b1 b2 b1 b2 ");
    const RecContatore c = tot.read(CounterSlot::OrdiniClienti);
    EXPECT_EQ(c.count, 2);
    EXPECT_EQ(c.deleted, 0);
    EXPECT_EQ(c.lastNumber, 9);
}

} // namespace

namespace {

TEST_F(BlockCompaction, AnOrderWritesTheKeptBlocksByTheirKeysEqualKeysInTheirFormerOrder)
{
    // 3-byte records, one a block: the key is the second character, "x" blocks are dropped.
    putBytes("ambrelo.gio", "c1 a2 x0 b3 a4 c5 b6 ...");
    ASSERT_TRUE(tot.write(CounterSlot::MovimentiContabili, RecContatore{7, 1, 1, 0, 0}));
    const auto esito = compattablocchi(
        tot, CounterSlot::MovimentiContabili, path("ambrelo.gio"), 3, 1,
        [](long, std::string_view first) { return first[0] != 'x'; }, {},
        [](long, std::string_view first) { return std::string(1, first[0]); });
    EXPECT_FALSE(esito.messaggio) << *esito.messaggio;
    EXPECT_EQ(esito.kept, 6);
    // Records past the kept ones keep their bytes to the old end.
    EXPECT_EQ(bytes("ambrelo.gio"), "a2 a4 b3 b6 c1 c5 b6 ...");
    EXPECT_EQ(tot.read(CounterSlot::MovimentiContabili).count, 6);
    EXPECT_EQ(tot.read(CounterSlot::MovimentiContabili).deleted, 0);
}

} // namespace
