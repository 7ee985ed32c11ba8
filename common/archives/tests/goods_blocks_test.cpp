// The goods blocks of the goods-granted subjects: the free slot, a new good refused where
// another program took the slot, a change put field by field, a deletion closing the block up.
#include "common/archives/goods_blocks.h"
#include "common/archives/tests/company_folder.h"

#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using amb::archives::testing::CompanyFolder;
using amb::records::RecBene;
namespace a = amb::archives;

// A subject's goods fill a block of 200 records, and recordBene turns subject and slot into a
// record number. In these tests a slot in use has utilizzo "1" and an emptied one "0".
class GoodsBlocks : public CompanyFolder
{
protected:
    void SetUp() override
    {
        CompanyFolder::SetUp();
        ASSERT_TRUE(ben.open(path("ambrelo.ben")));
    }
    static RecBene good(const std::string& d)
    {
        RecBene b = a::beneVuoto();
        b.descrizione = d;
        b.utilizzo = "1";
        return b;
    }
    std::string at(long n, int s) { return vb::trim(ben.get(a::recordBene(n, s)).descrizione); }

    vb::Err err;
    vb::Archive<RecBene> ben{err};
};

TEST_F(GoodsBlocks, ANewGoodTakesTheFreeSlotOfItsSubjectsBlockOnly)
{
    ASSERT_TRUE(a::svuotablocco(ben, 2));
    // Emptying block 2 on a new file makes it 2 * 200 = 400 records long, the range of block 1
    // included.
    EXPECT_EQ(ben.records(), 400);
    EXPECT_EQ(a::salvabenenuovo(ben, 2, 1, good("UNO")), vb::SaveStatus::Written);
    // The slot was taken by the save before, so the second good is refused and the first one
    // stays.
    EXPECT_EQ(a::salvabenenuovo(ben, 2, 1, good("DOPPIO")), vb::SaveStatus::Conflict);
    EXPECT_EQ(at(2, 1), "UNO");
    EXPECT_EQ(ben.get(a::recordBene(2, 2)).utilizzo, "0");
    a::BloccoBeni block;
    ASSERT_TRUE(a::leggiblocco(ben, 2, block));
    EXPECT_EQ(a::slotLibero(block), 2);
    // A slot offered past a gap another program opened goes to the first free one.
    EXPECT_EQ(a::salvabenenuovo(ben, 2, 3, good("DUE")), vb::SaveStatus::Written);
    EXPECT_EQ(at(2, 2), "DUE");
    EXPECT_EQ(ben.get(a::recordBene(2, 3)).utilizzo, "0");
}

TEST_F(GoodsBlocks, AChangeIsPutOverWhatAnotherProgramWrote)
{
    ASSERT_TRUE(a::svuotablocco(ben, 1));
    ASSERT_EQ(a::salvabenenuovo(ben, 1, 1, good("AUTO")), vb::SaveStatus::Written);
    // The record as the user's form first saw it. The save compares it with the edited one to
    // learn which fields changed.
    RecBene loaded = ben.get(1);
    RecBene other = loaded;
    other.telaio = "ALTRO";
    ASSERT_TRUE(ben.put(1, other));
    RecBene edited = loaded;
    edited.descrizione = "AUTO AZIENDALE";
    // Only the description differs between loaded and edited, so only that is put over the stored
    // record; writing edited whole would wipe out the other program's telaio.
    EXPECT_EQ(a::salvabene(ben, 1, 1, loaded, edited), vb::SaveStatus::Written);
    EXPECT_EQ(at(1, 1), "AUTO AZIENDALE");
    EXPECT_EQ(vb::trim(ben.get(1).telaio), "ALTRO");
}

TEST_F(GoodsBlocks, DeletingAGoodClosesTheBlockUpInOrder)
{
    struct Case
    {
        // With 3 goods and the second deleted, B1 stays, B3 moves to slot 2 and slot 3 is emptied.
        // The full blocks try both ends: deleting slot 1 moves 199 goods, deleting slot 200 moves
        // none.
        int goods;
        int deleted;
    } cases[] = {{3, 2}, {200, 1}, {200, 200}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.goods) + " " + std::to_string(c.deleted));
        ASSERT_TRUE(a::svuotablocco(ben, 1));
        for (int s = 1; s <= c.goods; ++s)
            ASSERT_TRUE(ben.put(a::recordBene(1, s), good("B" + std::to_string(s))));
        // The record right after slot 200 of block 1. A shift running one too far in a full block
        // would pull this good in.
        ASSERT_TRUE(ben.put(a::recordBene(2, 1), good("ALTRO SOGGETTO")));
        ASSERT_TRUE(a::eliminabene(ben, 1, c.deleted));
        for (int s = 1; s < c.goods; ++s)
            EXPECT_EQ(at(1, s), "B" + std::to_string(s < c.deleted ? s : s + 1)) << s;
        EXPECT_EQ(ben.get(a::recordBene(1, c.goods)).utilizzo, "0");
        EXPECT_EQ(at(1, c.goods), "");
        EXPECT_EQ(at(2, 1), "ALTRO SOGGETTO");
    }
}

} // namespace
