// A processing entry loaded from the register through its header and rows, changed and
// deleted: the block, the load movements and the articles' stock follow each save; a new
// entry's rows imported from a stored one.

#include "purchases/amblav/tests/amblav_fixture.h"

#include "common/ambpref/ambpref.h"
#include "purchases/amblav/amborcm.h"

#include <functional>
#include <string>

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

// The import of a new entry's rows: the stored entry picked in the list takes lines 1 to 200,
// a row without a price losing its VAT code; an answer that names no stored entry imports
// nothing.
class EntryImport : public Entry
{
protected:
    using Answer = std::function<void(amb::ambpref::Ambpref&)>;

    // "Importa" on the rows of a new entry, the list answered by `answer`.
    void import(const Answer& answer)
    {
        host.whenModal("ambpref",
                       [&](forms::Form& f) { answer(static_cast<amb::ambpref::Ambpref&>(f)); });
        rows().comando[amblav::comandoImporta].click();
        EXPECT_TRUE(rows().visible());
    }
    const amb::docedit::RigaDoc& line(int r) { return rows().righe.righe[static_cast<size_t>(r)]; }
    static void pickFirst(amb::ambpref::Ambpref& pick) { pick.elenco.userClickCell(1, 0); }
};

TEST_F(EntryImport, ThePickedEntrysRowsTakeTheLinesInPlaceOfWhatWasTyped)
{
    toNewRows(2, "DDT 77/24");
    putRow(rows(), 1, 1, "STAMPO", 10);
    rows().righe.righe[1].prezzo = 2.5;
    rows().righe.righe[1].iva = 3;
    putRow(rows(), 2, 0, "NOTA SENZA ARTICOLO", 3);
    rows().righe.righe[2].iva = 3;
    putRow(rows(), 3, 2, "PIASTRA", 4);
    rows().comando[amblav::comandoConferma].click();
    ASSERT_TRUE(list().visible());
    toNewRows(1, "DDT 2");
    const std::string number = header().Text3[0].text();
    // What was typed before the import gives way to the picked entry's rows.
    rows().righe.righe[2].prezzo = 3.5;
    rows().righe.righe[7].descrizione = "DIGITATA";
    const Answer listed = [](amb::ambpref::Ambpref& pick) {
        EXPECT_EQ(pick.caption(), "Seleziona lavorazione da importare");
        EXPECT_EQ(vb::trim(pick.elenco.textMatrix(0, 2)), "Descrizione lavorazione");
        EXPECT_EQ(vb::trim(pick.elenco.textMatrix(1, 2)), "LAVORAZIONE STAMPI");
        EXPECT_EQ(vb::trim(pick.elenco.textMatrix(1, 3)), "VERDI LUCA");
        pickFirst(pick);
    };
    import(listed);
    EXPECT_EQ(line(1).numart, 1);
    EXPECT_EQ(vb::trim(line(1).codice), "STAMPO");
    EXPECT_EQ(line(1).quantita, 10);
    EXPECT_EQ(line(1).prezzo, 2.5);
    EXPECT_EQ(line(1).iva, 3);
    EXPECT_EQ(line(2).numart, 0);
    EXPECT_EQ(vb::trim(line(2).descrizione), "NOTA SENZA ARTICOLO");
    EXPECT_EQ(line(2).prezzo, 0);
    EXPECT_EQ(line(2).iva, 0);
    EXPECT_EQ(line(3).numart, 2);
    EXPECT_EQ(line(3).quantita, 4);
    EXPECT_EQ(line(3).evaso, 0);
    EXPECT_EQ(line(4).numart, 0);
    EXPECT_EQ(vb::trim(line(7).descrizione), "");
    // The new entry's header and customer stay its own; the import writes nothing.
    EXPECT_EQ(header().Text3[0].text(), number);
    EXPECT_EQ(vb::trim(header().Text3[5].text()), "DDT 2");
    EXPECT_EQ(program->codcliente, 1);
    EXPECT_EQ(counter(Slot::ContiLavorazione).count, 1);

    rows().comando[amblav::comandoConferma].click();
    const amb::archives::Ordine o = readEntry(2);
    EXPECT_EQ(o.cliente, 1);
    EXPECT_EQ(o.righe[1].articolo, 1);
    EXPECT_EQ(o.righe[3].quantita, 4);
    EXPECT_EQ(stock(1), 25);
    EXPECT_EQ(stock(2), 8);
}


TEST_F(EntryImport, ADeletedEntryIsNotListed)
{
    storeEntry();
    storeEntry();
    openEntry(1);
    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    entry().comando[amblav::modificaElimina].click();
    ASSERT_TRUE(list().visible());
    toNewRows(1, "DDT 3");
    const Answer onlySecond = [](amb::ambpref::Ambpref& pick) {
        EXPECT_EQ(vb::trim(pick.elenco.textMatrix(1, 4)), "2");
        EXPECT_EQ(vb::trim(pick.elenco.textMatrix(2, 4)), "");
        pickFirst(pick);
    };
    import(onlySecond);
    EXPECT_EQ(line(1).numart, 1);
}

// Answers that name no stored entry: the rows stay as they were.
TEST_F(EntryImport, AnAnswerThatNamesNoEntryImportsNothing)
{
    storeEntry();
    // A block written past the count, as an interrupted save leaves it, is no entry.
    storeEntry();
    amb::records::RecContatore one = counter(Slot::ContiLavorazione);
    one.count = 1;
    writeCounter(Slot::ContiLavorazione, one);
    const auto handOff = [](const char* text) {
        return [text](amb::ambpref::Ambpref& p) {
            p.elenco.setTextMatrix(1, 4, text);
            pickFirst(p);
        };
    };
    const struct
    {
        const char* what;
        Answer answer;
    } cases[] = {
        {"the back button", [](amb::ambpref::Ambpref& p) { p.bottone[0].click(); }},
        {"the close box", [](amb::ambpref::Ambpref& p) { p.userClose(); }},
        {"a hand-off with a comma", handOff("1,5")},
        {"a block past the count", handOff("2")},
    };
    toNewRows(1, "DDT 3");
    putRow(rows(), 1, 2, "PIASTRA", 7);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        import(c.answer);
        EXPECT_EQ(line(1).numart, 2);
        EXPECT_EQ(line(1).quantita, 7);
        EXPECT_EQ(line(2).numart, 0);
        EXPECT_TRUE(vb::trim(line(2).descrizione).empty());
    }
}

} // namespace
