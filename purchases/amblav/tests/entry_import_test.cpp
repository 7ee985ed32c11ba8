// The import of a new entry's rows: the stored entry picked in the list is appended after the
// last line in use, as far as line 200; an answer that names no stored entry imports nothing.

#include "purchases/amblav/tests/amblav_fixture.h"

#include "common/ambpref/ambpref.h"

#include <functional>
#include <string>

namespace {

using forms::MsgResult;

class EntryImport : public LavProgram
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
    // Entry `n` of customer 2: 10 STAMPO, then 4 PIASTRA.
    void storeEntry(const std::string& ddt)
    {
        toNewRows(2, ddt);
        putRow(rows(), 1, 1, "STAMPO", 10);
        putRow(rows(), 2, 2, "PIASTRA", 4);
        rows().comando[amblav::comandoConferma].click();
        ASSERT_TRUE(list().visible());
    }
    // "Importa" on the rows of a new entry of customer 1, the list answered by `answer`.
    void import(const std::function<void(amb::ambpref::Ambpref&)>& answer)
    {
        host.whenModal("ambpref",
                       [&](forms::Form& f) { answer(static_cast<amb::ambpref::Ambpref&>(f)); });
        rows().comando[amblav::comandoImporta].click();
        EXPECT_TRUE(rows().visible());
    }
    const amb::docedit::RigaDoc& line(int r) { return rows().righe.righe[static_cast<size_t>(r)]; }
};

TEST_F(EntryImport, ThePickedEntrysRowsFollowTheLastLineInUse)
{
    storeEntry("DDT 1");
    toNewRows(1, "DDT 2");
    const std::string number = header().Text3[0].text();
    // Line 2 is in use by its price alone; line 1 is empty and stays so.
    rows().righe.righe[2].prezzo = 3.5;
    import([](amb::ambpref::Ambpref& pick) {
        EXPECT_EQ(pick.caption(), "Seleziona lavorazione da importare");
    EXPECT_EQ(vb::trim(pick.elenco.textMatrix(0, 2)), "Descrizione lavorazione");
    EXPECT_EQ(vb::trim(pick.elenco.textMatrix(1, 2)), "LAVORAZIONE STAMPI");
    EXPECT_EQ(vb::trim(pick.elenco.textMatrix(1, 3)), "VERDI LUCA");
    pick.elenco.userClickCell(1, 0);
});
EXPECT_EQ(line(1).numart, 0);
EXPECT_EQ(line(2).prezzo, 3.5);
EXPECT_EQ(line(3).numart, 1);
EXPECT_EQ(vb::trim(line(3).codice), "STAMPO");
EXPECT_EQ(line(3).quantita, 10);
EXPECT_EQ(line(4).numart, 2);
EXPECT_EQ(line(4).quantita, 4);
EXPECT_EQ(line(5).numart, 0);
// The new entry's header and customer stay its own; the import writes nothing.
EXPECT_EQ(header().Text3[0].text(), number);
EXPECT_EQ(vb::trim(header().Text3[5].text()), "DDT 2");
EXPECT_EQ(program->codcliente, 1);
EXPECT_EQ(counter(Slot::ContiLavorazione).count, 1);

rows().comando[amblav::comandoConferma].click();
const amb::archives::Ordine o = readEntry(2);
EXPECT_EQ(o.cliente, 1);
EXPECT_EQ(o.righe[3].articolo, 1);
EXPECT_EQ(o.righe[4].quantita, 4);
EXPECT_EQ(stock(1), 25);
} // namespace

TEST_F(EntryImport, OnlyTheLinesUpTo200TakeTheRows)
{
    storeEntry("DDT 1");
    toNewRows(1, "DDT 2");
    rows().righe.righe[199].descrizione = "PENULTIMA";
    import([](amb::ambpref::Ambpref& pick) { pick.elenco.userClickCell(1, 0);
});
EXPECT_EQ(vb::trim(line(199).descrizione), "PENULTIMA");
EXPECT_EQ(line(200).numart, 1);
EXPECT_EQ(line(200).quantita, 10);
}

TEST_F(EntryImport, ADeletedEntryIsNotListed)
{
    storeEntry("DDT 1");
    storeEntry("DDT 2");
    openEntry(1);
    host.answerNext(MsgResult::Yes, "Sei proprio sicuro?");
    entry().comando[amblav::modificaElimina].click();
    ASSERT_TRUE(list().visible());
    toNewRows(1, "DDT 3");
    import([](amb::ambpref::Ambpref& pick) {
        EXPECT_EQ(vb::trim(pick.elenco.textMatrix(1, 4)), "2");
    EXPECT_EQ(vb::trim(pick.elenco.textMatrix(2, 4)), "");
    pick.elenco.userClickCell(1, 0);
});
EXPECT_EQ(line(1).numart, 1);
}

// Answers that name no stored entry: the rows stay as they were.
TEST_F(EntryImport, AnAnswerThatNamesNoEntryImportsNothing)
{
    storeEntry("DDT 1");
    // A block written past the count, as an interrupted save leaves it, is no entry.
    storeEntry("DDT 2");
    amb::records::RecContatore one = counter(Slot::ContiLavorazione);
    one.count = 1;
    writeCounter(Slot::ContiLavorazione, one);
    const struct
    {
        const char* what;
        std::function<void(amb::ambpref::Ambpref&)> answer;
    } cases[] = {
        {"the back button", [](amb::ambpref::Ambpref& p) { p.bottone[0].click(); }},
        {"the close box", [](amb::ambpref::Ambpref& p) { p.userClose(); }},
        {"a hand-off with a comma",
         [](amb::ambpref::Ambpref& p) {
             p.elenco.setTextMatrix(1, 4, "1,5");
             p.elenco.userClickCell(1, 0);
         }},
        {"a block past the count",
         [](amb::ambpref::Ambpref& p) {
             p.elenco.setTextMatrix(1, 4, "2");
             p.elenco.userClickCell(1, 0);
         }},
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
