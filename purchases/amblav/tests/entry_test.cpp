// A processing entry loaded from the register through its header and rows, changed and
// deleted: the block, the load movements and the articles' stock follow each save.

#include "purchases/amblav/tests/amblav_fixture.h"

#include "purchases/amblav/amborcm.h"

namespace {

using amb::records::RecMovMag;
using forms::MsgResult;

class Entry : public LavProgram
{
protected:
    void SetUp() override
    {
        LavProgram::SetUp();
        putCustomer(1, "ROSSI MARIO");
        putCustomer(2, "VERDI LUCA");
        putArticle(1, "STAMPO", 5);
        putArticle(2, "PIASTRA", 0);
        startProgram();
    }
    // An entry of 10 STAMPO and 4 PIASTRA for customer 2, the customer's DDT "DDT 77/24".
    void storeEntry()
    {
        toNewRows(2, "DDT 77/24");
        putRow(rows(), 1, 1, "STAMPO", 10);
        putRow(rows(), 2, 0, "NOTA SENZA ARTICOLO", 3);
        putRow(rows(), 3, 2, "PIASTRA", 4);
        rows().comando[amblav::comandoConferma].click();
        ASSERT_TRUE(list().visible());
    }
};

TEST_F(Entry, ConfirmStoresTheBlockAndLoadsEachArticleRow)
{
    storeEntry();
    EXPECT_EQ(counter(Slot::ContiLavorazione).count, 1);
    EXPECT_EQ(counter(Slot::ContiLavorazione).lastNumber, 1);
    const amb::archives::Ordine o = readEntry(1);
    EXPECT_EQ(o.numero, "1");
    EXPECT_EQ(o.cliente, 2);
    EXPECT_EQ(o.data, "20240315");
    EXPECT_EQ(o.dataevasione, "20240430");
    EXPECT_EQ(o.testi[0][2], "DDT 77/24");
    EXPECT_TRUE(o.impegnati);
    EXPECT_GT(o.dataora, 0);
    // The goods came in: + 10 and + 4; the free line moves nothing.
    EXPECT_EQ(stock(1), 15);
    EXPECT_EQ(stock(2), 4);
    const auto m = movements();
    ASSERT_EQ(m.size(), 2u);
    for (const RecMovMag& c : m) {
        EXPECT_EQ(vb::trim(c.descrizione), "Carico c/lavorazione");
        EXPECT_EQ(c.progressivi, 99);
        EXPECT_EQ(vb::trim(c.documento), "n.DDT 77/24");
        EXPECT_EQ(c.marcatempo, o.dataora);
        EXPECT_EQ(c.anagrafica, 2);
        EXPECT_EQ(c.tipo, 0);
        EXPECT_EQ(c.prezzo, 0);
    }
    EXPECT_EQ(m[0].articolo, 1);
    EXPECT_EQ(m[0].quantita, 10);
    EXPECT_EQ(m[1].articolo, 2);
    EXPECT_EQ(cell(1, 1), "1");
    EXPECT_EQ(cell(1, 3), "VERDI LUCA");
    EXPECT_EQ(cell(1, 5), "30/04/2024");
}

TEST_F(Entry, AnUnchangedModificationKeepsTheStockAndPostsTheLoadsAgain)
{
    storeEntry();
    const double key = readEntry(1).dataora;
    openEntry(1);
    ASSERT_TRUE(entry().visible());
    EXPECT_EQ(entry().righe.righe[1].quantita, 10);
    entry().comando[amblav::modificaConferma].click();
    ASSERT_TRUE(list().visible());
    EXPECT_EQ(stock(1), 15);
    EXPECT_EQ(stock(2), 4);
    const auto m = movements();
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].annullato, 1);
    EXPECT_EQ(m[1].annullato, 1);
    EXPECT_EQ(m[2].annullato, 0);
    EXPECT_EQ(m[3].annullato, 0);
    EXPECT_EQ(m[2].marcatempo, key);
    EXPECT_EQ(readEntry(1).dataora, key);
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).changed, 1);
}

TEST_F(Entry, AChangedQuantityMovesOnlyTheDifference)
{
    storeEntry();
    openEntry(1);
    entry().righe.righe[1].quantita = 6;
    entry().comando[amblav::modificaConferma].click();
    EXPECT_EQ(stock(1), 11);
    EXPECT_EQ(readEntry(1).righe[1].quantita, 6);
}

TEST_F(Entry, DeletionTakesTheStockBackAndCancelsTheLoads)
{
    storeEntry();
    openEntry(1);
    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    entry().comando[amblav::modificaElimina].click();
    ASSERT_TRUE(list().visible());
    EXPECT_EQ(stock(1), 5);
    EXPECT_EQ(stock(2), 0);
    for (const RecMovMag& c : movements())
        EXPECT_EQ(c.annullato, 1);
    EXPECT_EQ(readEntry(1).eliminato, 1);
    list().bottone[amblav::bottoneAggiorna].click();
    EXPECT_EQ(cell(1, 3), "Lavorazione eliminata");
    list().elenco.userClickCell(1, 0);
    EXPECT_EQ(host.lastMessage().text, "Lavorazione annullata");
    EXPECT_FALSE(entry().visible());
}

} // namespace
