// The modification window: a movement changed with its stored effect taken back and the new
// one put on the article shown, moved to another article, cancelled, refused when cancelled
// meanwhile or when no article shows; the article search and the lists.

#include "sales/ambmag/tests/ambmag_fixture.h"

#include "platform/testing/failing_reads.h"
#include "platform/testing/unreadable_file.h"
#include "sales/ambmag/ambmagm.h"

#include <string>
#include <vector>

using amb::records::RecArticolo;
using amb::records::RecMovMag;
using forms::MsgResult;

namespace {

// Article 1 "VITE" (code index position 2) with stock 20, article 2 "BULLONE" (position 1)
// with stock 4; movement 1 on VITE.
class MovementChange : public RegisterProgram
{
protected:
    // Record numbers and code index positions are crossed on purpose: BULLONE is record 2 at
    // position 1, VITE is record 1 at position 2. A test that mixes up the scroll bar's position
    // with the article's record number therefore fails instead of passing by luck.
    void SetUp() override
    {
        RegisterProgram::SetUp();
        putArticle(2, "BULLONE", "Bullone M8", 4);
        RecArticolo vite;
        vite.codice = "VITE";
        vite.descrizione = "Vite a legno";
        vite.codicebarre = "8001234567890";
        vite.disponibile = 20;
        // The purchase totals already hold what purchase(10, 2) adds, 10 pieces and 10 * 2 = 20,
        // and so does the stock of 20. A test that opens another purchase, such as purchase(1, 0),
        // must not read these totals as its own.
        vite.qtaacquistata = 10;
        vite.importoacquisti = 20;
        // The VAT list of the window has 24 entries, so code 25 has none of its own and the combo
        // must fall back without writing the fallback into the article.
        vite.codiceiva = 25;
        vite.categoria = "250";
        vite.pezziconfezione = 12;
        writeRecord("ambrelo.art", 1, vite);
        putCodeIndex(1, "BULLONE", 2);
        putCodeIndex(2, "VITE", 1);
    }
    // Opens movement 1 from the register.
    ambmag::Ambmagm& open(const RecMovMag& m)
    {
        // The movement has to be on disk before the program starts, because the click that follows
        // counts on row 1 of the list showing it.
        putMovement(1, m);
        startProgram();
        list().elenco.userClickCell(1, 2);
        EXPECT_TRUE(program->ambmagm().visible());
        return program->ambmagm();
    }
    // A receipt (type 0) that also counts in the article's purchase totals, because progressivi is
    // 1. The time stamp and the supplier are set to values other than zero so that a change which
    // rebuilt the record from the boxes alone, and so lost them, is noticed.
    static RecMovMag purchase(double q, double p)
    {
        RecMovMag m = movement("20240305", "Carico fornitore", 0, q);
        m.progressivi = 1;
        m.prezzo = p;
        m.marcatempo = 45000.5;
        m.anagrafica = 3;
        return m;
    }
};

} // namespace

TEST_F(MovementChange, TheWindowShowsTheMovementAndItsArticle)
{
    ambmag::Ambmagm& w = open(purchase(10, 2));
    EXPECT_EQ(w.text.text(), "05/03/2024");
    EXPECT_EQ(w.Text1[ambmag::casellaDescrizione].text(), "Carico fornitore");
    EXPECT_EQ(w.Text1[ambmag::casellaQuantita].text(), "10");
    EXPECT_EQ(w.Text1[ambmag::casellaPrezzo].text(), "2");
    EXPECT_TRUE(w.tipo[0].value());
    EXPECT_EQ(w.stat.value(), forms::CheckBox::Checked);
    // Position 2 and article 1 are checked side by side: the first is where the scroll bar stands
    // in the code index, the second the record that a confirm writes into the movement.
    EXPECT_EQ(w.posizione(), 2);
    EXPECT_EQ(w.numeroarticolo(), 1);
    EXPECT_EQ(w.Text2[ambmag::articoloCodice].text(), "VITE");
    EXPECT_EQ(w.Text2[ambmag::articoloBarcode].text(), "8001234567890");
    EXPECT_EQ(w.Text2[ambmag::articoloDisponibile].text(), "20,00");
    EXPECT_EQ(w.Text2[ambmag::articoloPezzi].text(), "12,00");
    // VAT code 25 and category 250 show the first entries; the article stays as it was.
    EXPECT_EQ(w.Combo1[0].listIndex(), 0);
    EXPECT_EQ(w.Combo1[1].listIndex(), 0);
    EXPECT_EQ(w.vociIva().size(), 24u);
    EXPECT_EQ(article(1).codiceiva, 25);
    // The scroll bar browses the code index: BULLONE, whose packs are 0, shows an empty box.
    w.HScroll1.userScroll(1);
    EXPECT_EQ(w.Text2[ambmag::articoloCodice].text(), "BULLONE");
    EXPECT_EQ(w.Text2[ambmag::articoloPezzi].text(), "");
}

// Each case first removes the stored 10 at 2, then adds what the boxes say. For 4 at 3 the stock
// goes 20 - 10 + 4 = 14, the pieces bought 10 - 10 + 4 = 4 and their amount 20 - 20 + 12 = 12. An
// issue takes its quantity off instead, 20 - 10 - 10 = 0, and adds nothing to the purchase totals
// even with the box ticked. Unticked, a receipt still moves the stock but leaves the totals at 0.
TEST_F(MovementChange, ConfirmTakesTheStoredEffectBackAndPutsTheNewOne)
{
    struct Case
    {
        const char* what;
        const char* quantita;
        const char* prezzo;
        bool scarico;
        bool stat;
        double disponibile, qtaacquistata, impacquisti;
        // Text that is no number counts as 0, and a quantity of 0 leaves both columns empty. With
        // a comma present the point groups thousands, so "1.234,50" is 1234.5; alone it is the
        // decimal mark, so "12.50" is 12.5. The list shows no thousands mark.
        const char* listedCarico; // the register's columns, listed again
        const char* listedScarico;
    };
    // The stored purchase of 10 at 2 is in the article's 20, 10 and 20.
    const Case cases[] = {
        {"quantity 10 to 4 at 3", "4", "3", false, true, 14, 4, 12, "4,00", ""},
        {"receipt to issue", "10", "2", true, true, 0, 0, 0, "", "10,00"},
        {"unticked", "10", "2", false, false, 20, 0, 0, "10,00", ""},
        {"a quantity that is no number", "abc", "2", false, true, 10, 0, 0, "", ""},
        // Typed the Italian way or the plain way.
        {"12,5 at 18,5", "12,5", "18,5", false, true, 22.5, 12.5, 231.25, "12,50", ""},
        {"1,5 at 12,50", "1,5", "12,50", false, true, 11.5, 1.5, 18.75, "1,50", ""},
        {"1.234,50 at .5", "1.234,50", ".5", false, true, 1244.5, 1234.5, 617.25, "1234,50", ""},
        {"12.50 at abc", "12.50", "abc", false, true, 22.5, 12.5, 0, "12,50", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already called SetUp() once, so the first pass runs it again, and the
        // last TearDown() is followed by the framework's own. Both must stand being repeated. The
        // fresh files matter: every expected figure starts from a stock of 20, not from the
        // previous case's result.
        SetUp();
        ambmag::Ambmagm& w = open(purchase(10, 2));
        w.Text1[ambmag::casellaQuantita].setText(c.quantita);
        w.Text1[ambmag::casellaPrezzo].setText(c.prezzo);
        w.tipo[c.scarico ? 1 : 0].setValue(true);
        w.stat.setValue(c.stat ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);
        w.bottone[ambmag::modificaConferma].click();
        EXPECT_FALSE(w.visible());
        EXPECT_TRUE(list().visible());
        // Read straight after the confirm, with no click on the refresh button: the window itself
        // must make the register list again.
        EXPECT_EQ(cell(1, ambmag::colonnaCarico), c.listedCarico);
        EXPECT_EQ(cell(1, ambmag::colonnaScarico), c.listedScarico);
        const RecArticolo a = article(1);
        // Exact comparison of doubles works here because all the expected figures are multiples of
        // 0.25, which binary holds without rounding. A new case with a price such as 0.1 would
        // need a tolerance.
        EXPECT_EQ(a.disponibile, c.disponibile);
        EXPECT_EQ(a.qtaacquistata, c.qtaacquistata);
        EXPECT_EQ(a.importoacquisti, c.impacquisti);
        const RecMovMag m = storedMovement(1);
        EXPECT_EQ(m.tipo, c.scarico ? 1 : 0);
        EXPECT_EQ(m.progressivi, c.stat ? 1 : 0);
        EXPECT_EQ(m.marcatempo, 45000.5);
        EXPECT_EQ(m.anagrafica, 3);
        EXPECT_EQ(counter(Slot::MovimentiMagazzino).changed, 1);
        // The program is destroyed before TearDown() so that no window or archive of this case is
        // still alive when the next one sets up its files.
        program.reset();
        TearDown();
    }
}

TEST_F(MovementChange, AMovementGivenToAnotherArticleMovesItsEffect)
{
    // Confirm takes the effect off the article named in the stored movement and puts it on the one
    // shown: VITE 20 - 10 = 10, BULLONE 4 + 10 = 14. Using one article for both steps would leave
    // both stocks as they were.
    ambmag::Ambmagm& w = open(purchase(10, 2));
    w.HScroll1.userScroll(1);
    w.bottone[ambmag::modificaConferma].click();
    EXPECT_EQ(article(1).disponibile, 10);
    EXPECT_EQ(article(2).disponibile, 14);
    EXPECT_EQ(storedMovement(1).articolo, 2);
    // The length of the whole file is checked too, since reading record 1 alone would not reveal a
    // second movement added for the new article.
    EXPECT_EQ(readBytes(companyFile("ambrelo.mag")).size(), 94u);
}

TEST_F(MovementChange, DeleteTakesBackTheStoredEffectAndIgnoresWhatWasTyped)
{
    ambmag::Ambmagm& w = open(purchase(10, 2));
    // Without automatic answers the question gets the reply queued by answerNext(), so the same
    // button can be tried first with No and then with Yes.
    host.setAutoAcknowledge(false);
    w.Text1[ambmag::casellaQuantita].setText("99");
    host.answerNext(MsgResult::No, "Confermi?");
    w.bottone[ambmag::modificaElimina].click();
    // A No also closes the window and goes back to the list, which is why the movement is opened a
    // second time below.
    EXPECT_TRUE(list().visible());
    EXPECT_EQ(storedMovement(1).annullato, 0);
    EXPECT_EQ(program->aggiornamag, 0);

    list().elenco.userClickCell(1, 2);
    ASSERT_TRUE(w.visible());
    w.Text1[ambmag::casellaQuantita].setText("99");
    host.answerNext(MsgResult::Yes, "Confermi?");
    w.bottone[ambmag::modificaElimina].click();
    EXPECT_EQ(storedMovement(1).annullato, 1);
    // The cancelled record keeps its stored 10 and the stock becomes 20 - 10 = 10. Had the typed
    // 99 been used, the stock would have ended at -79.
    EXPECT_EQ(storedMovement(1).quantita, 10);
    EXPECT_EQ(article(1).disponibile, 10);
    EXPECT_EQ(article(1).qtaacquistata, 0);
    EXPECT_EQ(counter(Slot::MovimentiMagazzino).deleted, 1);
    EXPECT_TRUE(list().visible());
    // Cancelling marks the record and leaves it in its place, so the register still has a row for
    // it.
    EXPECT_EQ(cell(1, ambmag::colonnaMovimento), "Movimento annullato");
}

TEST_F(MovementChange, AMovementCancelledMeanwhileIsNeitherChangedNorUndoneTwice)
{
    ambmag::Ambmagm& w = open(purchase(10, 2));
    // Another program cancels it while the window shows it: its effect goes back once.
    RecMovMag cancelled = storedMovement(1);
    cancelled.annullato = 1;
    // Written straight to the file, behind the open window, whose boxes still show the movement as
    // valid. Only a confirm that reads the record again can notice.
    writeRecord("ambrelo.mag", 1, cancelled);
    RecArticolo a = article(1);
    a.disponibile = 10;
    writeRecord("ambrelo.art", 1, a);
    // Taken after the simulated cancellation and before the confirm, so it holds the stock of 10.
    // Undoing the movement a second time and adding the typed 4 would give 10 - 10 + 4 = 4.
    const std::string before = readBytes(companyFile("ambrelo.art"));
    w.Text1[ambmag::casellaQuantita].setText("4");
    w.bottone[ambmag::modificaConferma].click();
    EXPECT_EQ(host.lastMessage().text,
              "Il movimento è stato annullato nel frattempo: non può essere modificato");
    EXPECT_EQ(readBytes(companyFile("ambrelo.art")), before);
    EXPECT_EQ(storedMovement(1).quantita, 10);
    EXPECT_TRUE(list().visible());
}

// The article is reached through the record number in the movement, not through the code index,
// which has no position for it. As nobody moves the bar, the confirm must keep article 3, and its
// stock comes back to the same figure: 7 - 1 + 1 = 7.
TEST_F(MovementChange, AnArticleMissingFromTheCodeIndexStillShowsAndStays)
{
    putArticle(3, "DADO", "Dado M8", 7); // not in the code index
    RecMovMag m = purchase(1, 0);
    m.articolo = 3;
    ambmag::Ambmagm& w = open(m);
    EXPECT_EQ(w.numeroarticolo(), 3);
    EXPECT_EQ(w.Text2[ambmag::articoloCodice].text(), "DADO");
    w.Text1[ambmag::casellaDescrizione].setText("Rettifica");
    w.bottone[ambmag::modificaConferma].click();
    EXPECT_EQ(storedMovement(1).articolo, 3);
    EXPECT_EQ(article(3).disponibile, 7);
    EXPECT_EQ(vb::trim(storedMovement(1).descrizione), "Rettifica");
}

TEST_F(MovementChange, NoArticleShownNoConfirm)
{
    // Only the count is set to 0 while the records stay in the file, so the count decides whether
    // the movement's article exists. It must be set before open(), which starts the program.
    setCount(Slot::Articoli, 0);
    ambmag::Ambmagm& w = open(purchase(1, 0));
    EXPECT_EQ(w.numeroarticolo(), 0);
    EXPECT_EQ(w.Text2[ambmag::articoloCodice].text(), "");
    const std::string before = readBytes(companyFile("ambrelo.mag"));
    w.bottone[ambmag::modificaConferma].click();
    EXPECT_EQ(host.lastMessage().text,
              "Nessun articolo mostrato: scegliere l'articolo del movimento prima di confermare");
    // Unlike the refusal of a cancelled movement, this one keeps the window open, so that an
    // article can still be chosen.
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(readBytes(companyFile("ambrelo.mag")), before);
}

TEST_F(MovementChange, TheSearchFindsByCodeThenByBarcode)
{
    ambmag::Ambmagm& w = open(purchase(1, 0));
    struct Case
    {
        const char* typed;
        const char* shown; // nullptr: not found, the article shown stays
    };
    const Case cases[] = {{"bul", "BULLONE"}, {"800123", "VITE"}, {"ZZZ", nullptr}};
    w.HScroll1.userScroll(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const size_t messages = host.messages().size();
        // The bar is first put on the other article, so a search that did nothing could not pass:
        // position 2 (VITE) before looking for BULLONE, position 1 (BULLONE) before the rest. The
        // null test has to come first, because a std::string cannot be built from a null pointer.
        w.HScroll1.userScroll(c.shown && std::string(c.shown) == "BULLONE" ? 2 : 1);
        const std::string before = w.Text2[ambmag::articoloCodice].text();
        w.nome.setText(c.typed);
        w.b_cerca.click();
        EXPECT_EQ(w.nome.text(), "");
        if (c.shown) {
            EXPECT_EQ(w.Text2[ambmag::articoloCodice].text(), c.shown);
            // A successful search must say nothing, hence the message count taken before it; a
            // failed one leaves the article shown untouched.
            EXPECT_EQ(host.messages().size(), messages);
        } else {
            EXPECT_EQ(host.lastMessage().text, "Articolo non trovato");
            EXPECT_EQ(w.Text2[ambmag::articoloCodice].text(), before);
        }
    }
}

// The window reads the code index and the article of the movement as it opens, and the article
// the bar moves onto: one that cannot be read then is said naming its file and no article is
// shown to confirm (the form does not open over it, or "Conferma" finds no article); readable
// again, the article shows.
TEST_F(MovementChange, AnIndexEntryOrArticleThatCannotBeReadIsSaidAndShowsNoArticle)
{
    putMovement(1, purchase(10, 2));
    startProgram();
    ambmag::MagFiles& f = program->files();
    ambmag::Ambmagm& w = program->ambmagm();
    struct Case
    {
        const char* what;
        const char* file;
        // These refer to the running program's own archives, so one program has to serve all the
        // cases; starting another inside the loop would leave the references dangling.
        vb::RandomFile& archive;
        bool onScroll; // as the bar moves, else as the form opens
    };
    const Case cases[] = {
        {"the code index as the form opens", "ambrelo.sra", f.sra.file(), false},
        {"the article as the form opens", "ambrelo.art", f.art.file(), false},
        {"the article as the bar moves", "ambrelo.art", f.art.file(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string mag = readBytes(companyFile("ambrelo.mag"));
        const std::string art = readBytes(companyFile("ambrelo.art"));
        // To test the bar, the window has to open while reads still work, since opening needs the
        // article too.
        if (c.onScroll) {
            list().elenco.userClickCell(1, 2);
            ASSERT_TRUE(w.visible());
        }
        ambtest::failReads(c.archive);
        host.clearMessages();
        if (c.onScroll) {
            w.HScroll1.userScroll(1);
            EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile(c.file)));
            EXPECT_EQ(w.Text2[ambmag::articoloCodice].text(), "");
            EXPECT_EQ(w.numeroarticolo(), 0);
            // The article shown before the failed read must not remain as the one to confirm, or
            // the movement would go to an article the user no longer sees.
            w.bottone[ambmag::modificaConferma].click();
            EXPECT_EQ(host.lastMessage().text, "Nessun articolo mostrato: scegliere l'articolo "
                                               "del movimento prima di confermare");
            EXPECT_TRUE(w.visible());
        } else {
            list().elenco.userClickCell(1, 2);
            EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile(c.file)));
            EXPECT_FALSE(w.visible());
            EXPECT_TRUE(list().visible());
        }
        EXPECT_EQ(readBytes(companyFile("ambrelo.mag")), mag);
        EXPECT_EQ(readBytes(companyFile("ambrelo.art")), art);

        // Opening the archive again on its own path ends the forced failure; the same action is
        // then repeated to show that the window recovers without a restart.
        ASSERT_TRUE(c.archive.open(c.archive.path())); // reads again
        host.clearMessages();
        if (c.onScroll) {
            w.HScroll1.userScroll(1); // position 1 of the code index
            EXPECT_EQ(w.Text2[ambmag::articoloCodice].text(), "BULLONE");
            EXPECT_EQ(w.numeroarticolo(), 2);
        } else {
            list().elenco.userClickCell(1, 2);
            ASSERT_TRUE(w.visible());
            EXPECT_EQ(w.Text2[ambmag::articoloCodice].text(), "VITE");
        }
        EXPECT_TRUE(host.messages().empty()) << host.lastMessage().text;
        // Brings the register back, as the next case begins with a click in its list.
        w.unload();
        ASSERT_TRUE(list().visible());
    }
}
