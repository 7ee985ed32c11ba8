// The article card saved while other programs change the article: what they wrote stays, a
// field both changed is refused with the card left as it was.

#include "masters/ambart/tests/ambart_fixture.h"

#include "common/archives/warehouse_movements.h"
#include "common/records/movement.h"
#include "platform/testing/two_processes.h"

#include <string>

namespace {

using amb::records::RecArticolo;
using amb::records::RecDescrizione;
using amb::records::RecMovMag;

// Two writers meet on one article file: the card of the running program and issue() or a raw
// writeRecord, which stands for another program. A save test loads the card and edits it, lets the
// other side write, and then stores. The assertions read the record back from disk, so they see
// what survived and not what the window believes. The order load, foreign write, store is what
// makes the conflict; with the foreign write first, the card would simply load it.
class ArticleCardSave : public ArticleProgram
{
protected:
    // A stock of 100 with nothing sold makes the later figures easy to follow: an issue of 3 worth
    // 30 must leave 97 in stock, 3 sold and 30 of sales.
    void putStockedArticle()
    {
        RecArticolo a;
        a.codice = "VITE M6";
        a.descrizione = "Vite testa esagonale";
        a.codiceiva = 1;
        // Minimum stock and pieces per pack start at 1, the value a store raises them to, so the
        // save itself does not alter them.
        a.scortaminima = 1;
        a.pezziconfezione = 1;
        a.disponibile = 100;
        putArticle(1, a);
    }

    // What the invoicing program does when it issues `quantity` of article 1.
    bool issue(double quantity, double value)
    {
        // These file objects are separate from the program's own, so the open card can learn of
        // the issue only through the files.
        vb::Err err;
        amb::archives::CountersFile tot(err);
        vb::Archive<amb::records::RecMovMag> mag(err);
        vb::Archive<RecArticolo> art(err);
        if (!tot.open(companyFile("ambrelo.tot")) || !mag.open(companyFile("ambrelo.mag")) ||
            !art.open(companyFile("ambrelo.art")))
            return false;
        RecMovMag m;
        m.data = "20260315";
        m.descrizione = "Fattura n. 1";
        m.articolo = 1;
        m.quantita = quantity;
        // The movement carries a unit price: 30 for 3 pieces gives 10. The quantity must therefore
        // not be zero.
        m.prezzo = value / quantity;
        m.tipo = static_cast<int16_t>(amb::records::TipoMovimento::Scarico);
        return static_cast<bool>(amb::archives::addIssue(tot, mag, art, m));
    }

    // An ASSERT in a void helper leaves just the helper. If the card does not enter Modify, the
    // text is not typed and the calling test still runs on, already marked as failed.
    void editDescription(const std::string& text)
    {
        form().bottone[2].click();
        ASSERT_EQ(form().modo(), ambart::Modo::Modify);
        form().Text2[1].setText(text);
    }
};

TEST_F(ArticleCardSave, DescriptionSavedWhileAnotherProgramIssuesKeepsTheIssueInTwoProcesses)
{
    putStockedArticle();
    // Two steps fix the order between the processes: the card is loaded and edited, then the issue
    // is written, then the card is stored. Without them the save could finish before the issue and
    // prove nothing.
    const std::string loaded = root() + "/card_open";
    const std::string issued = root() + "/issued";
    const auto done = ambtest::inTwoProcesses([&](int process) {
        if (process == 2)
            return ambtest::waitForStep(loaded) && issue(3, 30) && ambtest::markStep(issued);
        startProgram();
        editDescription("Vite M6 zincata");
        if (!ambtest::markStep(loaded) || !ambtest::waitForStep(issued))
            return false;
        form().bottone[9].click();
        // Back in Browsing means the store was accepted; a refused one leaves the card in Modify.
        return form().modo() == ambart::Modo::Browsing;
    });
    EXPECT_TRUE(done.first);
    EXPECT_TRUE(done.second);

    const RecArticolo a = article(1);
    EXPECT_EQ(vb::rtrim(a.descrizione), "Vite M6 zincata");
    // The card was loaded with 100. Writing back the whole loaded record would restore 100 and
    // wipe out the sale.
    EXPECT_EQ(a.disponibile, 97);
    EXPECT_EQ(a.qtavenduta, 3);
    EXPECT_EQ(a.importovendite, 30);
    EXPECT_EQ(readRecord<RecMovMag>("ambrelo.mag", 1).quantita, 3);
    EXPECT_EQ(form().Text2[17].text(), "97") << "the card shows the stock the file holds";
    EXPECT_TRUE(messageTexts().empty());
}

// After a save the card must compare with what it has just written. The first round leaves 97; the
// second issue takes 2 more, so the end is 95 in stock, 5 sold and 30 + 20 = 50 of sales.
TEST_F(ArticleCardSave, SecondSaveStartsFromWhatTheFirstWrote)
{
    putStockedArticle();
    startProgram();
    editDescription("Prima");
    ASSERT_TRUE(issue(3, 30));
    form().bottone[9].click();
    ASSERT_EQ(article(1).disponibile, 97);

    editDescription("Seconda");
    ASSERT_TRUE(issue(2, 20));
    form().bottone[9].click();
    const RecArticolo a = article(1);
    EXPECT_EQ(vb::rtrim(a.descrizione), "Seconda");
    EXPECT_EQ(a.disponibile, 95);
    EXPECT_EQ(a.qtavenduta, 5);
    EXPECT_EQ(a.importovendite, 50);
    EXPECT_TRUE(messageTexts().empty());
}

TEST_F(ArticleCardSave, FieldChangedByBothIsRefusedAndTheCardStaysOpenWithItsBoxes)
{
    putStockedArticle();
    startProgram();
    editDescription("Vite M6 zincata");
    // This box is changed on the card alone, yet it is not stored either: one field in conflict
    // refuses the whole save.
    form().Text2[17].setText("120");
    RecArticolo theirs = article(1);
    theirs.descrizione = "Vite M6 inox";
    writeRecord("ambrelo.art", 1, theirs);
    // Taken after the other program's write, so equal bytes later mean that the refused save added
    // nothing to either file.
    const std::string before = readBytes(companyFile("ambrelo.art"));
    const std::string texts = readBytes(companyFile("ambrelo.prx"));

    form().bottone[9].click();
    ASSERT_EQ(messageTexts().size(), 1u);
    EXPECT_EQ(messageTexts()[0],
              "L'articolo VITE M6 è stato modificato da un altro programma mentre era aperto: le "
              "modifiche non sono state memorizzate, per non cancellare quelle dell'altro "
              "programma. Annullare e riaprire per vedere i dati attuali.");
    EXPECT_EQ(readBytes(companyFile("ambrelo.art")), before);
    EXPECT_EQ(readBytes(companyFile("ambrelo.prx")), texts);
    EXPECT_EQ(form().modo(), ambart::Modo::Modify);
    EXPECT_EQ(form().Text2[1].text(), "Vite M6 zincata");
    EXPECT_EQ(form().Text2[17].text(), "120");

    // Cancelling shows the other program's article.
    form().bottone[8].click();
    EXPECT_EQ(form().Text2[1].text(), "Vite M6 inox");
}

TEST_F(ArticleCardSave, DeletingAnArticleAnotherProgramRenamedIsRefused)
{
    putStockedArticle();
    startProgram();
    // The card still holds VITE M6 while the record on disk becomes VITE M6X. The index entry is
    // left as it was.
    RecArticolo theirs = article(1);
    theirs.codice = "VITE M6X";
    writeRecord("ambrelo.art", 1, theirs);
    const std::string before = readBytes(companyFile("ambrelo.art"));
    host.answerNext(forms::MsgResult::Yes, "Sei proprio sicuro?");
    form().bottone[4].click();
    ASSERT_FALSE(messageTexts().empty());
    // rfind from position 0 tests that the message starts with this text. The blank after VITE M6
    // matters: it shows that the code named is the one on the card, not the new one.
    EXPECT_EQ(messageTexts().back().rfind("L'articolo VITE M6 è stato modificato da un altro "
                                          "programma mentre era aperto: ",
                                          0),
              0u)
        << messageTexts().back();
    EXPECT_EQ(readBytes(companyFile("ambrelo.art")), before);
}

} // namespace
