/*
 * Drives the products program through its windows on a headless host and checks both what the
 * controls show and what reaches the archive files. The Products fixture writes four articles and
 * a barcode index before the program starts, and its helpers open the editor and pick components
 * from the list. Answers to questions are queued before the click that raises them. The last test
 * uses the bare fixture, for a company without articles.
 */
#include "masters/ambpro/tests/ambpro_fixture.h"

#include "masters/ambpro/ambprov.h"

#include "common/archives/article_indexes.h"
#include "common/archives/product_sheets.h"
#include "platform/testing/failing_reads.h"
#include "platform/testing/unreadable_file.h"

namespace {

using forms::MsgResult;

// Article records and index positions coincide here: 1 BULLONE (price 2, with a barcode), 2 DADO
// (0.5), 3 TELAIO and 4 VECCHIO, which is marked deleted. Tests use 3 as the product being
// composed and 1 and 2 as its components.
class Products : public ProductProgram
{
protected:
    void SetUp() override
    {
        putArticle(1, "BULLONE", 2, "8001111111111");
        putArticle(2, "DADO", 0.5);
        putArticle(3, "TELAIO", 0);
        putArticle(4, "VECCHIO", 0, "", 1);
        vb::Err err;
        vb::Archive<amb::records::RecArticolo> art(err);
        vb::Archive<amb::records::RecIndiceBar> srb(err);
        amb::archives::CountersFile tot(err);
        ASSERT_TRUE(art.open(companyFile("ambrelo.art")) && srb.open(companyFile("ambrelo.srb")) &&
                    tot.open(companyFile("ambrelo.tot")));
        // putArticle writes the code index but no barcode index, so that one is built here from
        // the finished articles, before the program opens the files.
        ASSERT_TRUE(amb::archives::rebuildBarcodeIndex(art, srb, tot));
        startProgram();
    }
    // Opens the editor for the article at index position p.
    void openEditor(int p)
    {
        form().HScroll1.userScroll(p);
        form().bottone[1].click();
    }
    // Picks the list entry of article record `record` for row r of the editor.
    void pick(int r, long record)
    {
        // A selection in the list carries no row, so the focus has to be in row r before the entry
        // is chosen.
        editor().quantita[r].setFocus();
        // Entries are matched by the record number they hold, not by position, since deleted
        // articles are left out of the list.
        for (int i = 0; i < editor().List1.listCount(); ++i)
            if (amb::docedit::entryRecord(editor().List1.list(i)) == record)
                editor().List1.userSelect(i);
    }
    std::string lastText() { return host.lastMessage().text; }
};

TEST_F(Products, BrowsesArticlesWithTheirMarksAndSearchesByCodeOrBarcode)
{
    EXPECT_EQ(form().Text2[0].text(), "BULLONE");
    EXPECT_EQ(form().Text2[13].text(), "2");
    // The scroll range counts the deleted article too; it can be browsed to, and label2 then marks
    // it.
    EXPECT_EQ(form().HScroll1.max(), 4);
    form().HScroll1.userScroll(2);
    EXPECT_EQ(form().Text2[13].text(), ".5");
    form().HScroll1.userScroll(4);
    EXPECT_EQ(form().Text2[0].text(), "VECCHIO");
    EXPECT_TRUE(form().label2.visible());
    EXPECT_FALSE(form().Label4.visible());

    struct Case
    {
        std::string typed;
        std::string shown;
    };
    // Covers a lower-case beginning of a code, the beginning of a barcode and a whole code in
    // lower case. The order matters: DADO comes last and is what the failed search below must
    // leave on show.
    const Case cases[] = {{"te", "TELAIO"}, {"80011", "BULLONE"}, {"dado", "DADO"}};
    for (const Case& c : cases) {
        form().nome.setText(c.typed);
        form().b_cerca.click();
        EXPECT_EQ(form().Text2[0].text(), c.shown) << c.typed;
        EXPECT_EQ(form().nome.text(), "");
    }
    form().nome.setText("NESSUNO-LUNGO-16C");
    form().b_cerca.click();
    EXPECT_EQ(lastText(), "Articolo non trovato");
    EXPECT_EQ(form().Text2[0].text(), "DADO");
}

TEST_F(Products, EditorStoresPickedLinesAndTheFormShowsTheProductMark)
{
    openEditor(3);
    ASSERT_TRUE(editor().visible());
    EXPECT_EQ(program->numarticolo, 3);
    // Four articles are stored, but VECCHIO is deleted and leaves three entries.
    EXPECT_EQ(editor().List1.listCount(), 3) << "the deleted article is not listed";
    pick(0, 1);
    EXPECT_EQ(editor().artic[0].text(), "BULLONE");
    EXPECT_EQ(editor().prezzo[0].text(), "2") << "the purchase price";
    editor().quantita[0].setText("4");
    editor().ds[1].setFocus(); // a text-only line
    editor().ds[1].setText("Montaggio a mano con una descrizione di oltre quaranta caratteri");
    editor().prezzo[1].setText("7.5");
    editor().Text1[0].setText("10");
    editor().ric[1].setValue(true);
    editor().comando[1].click();
    EXPECT_FALSE(editor().visible());
    // The first store allocates sheet 1, and the article's prodotto field then holds that number.
    EXPECT_EQ(counter(Slot::Prodotti).count, 1);
    EXPECT_EQ(article(3).prodotto, 1);
    EXPECT_TRUE(form().Label4.visible());

    vb::Err err;
    vb::Archive<amb::records::RecProdotto> pro(err);
    ASSERT_TRUE(pro.open(companyFile("ambrelo.pro")));
    EXPECT_EQ(pro.get(1).componente, 1);
    EXPECT_EQ(pro.get(1).quantita, 4);
    // The text is cut at exactly 40 characters, the last of them a space. Opening the sheet again
    // trims that space, hence the shorter string expected further down.
    EXPECT_EQ(pro.get(2).descrizione, "Montaggio a mano con una descrizione di ");
    // Record 201 comes right after the 200 lines of sheet 1 and holds a parameter: prezzo is the
    // 10 typed into Text1[0], and quantita is 1 with ric[1] chosen.
    EXPECT_EQ(pro.get(201).quantita, 1);
    EXPECT_EQ(pro.get(201).prezzo, 10);

    // Opened again: the same sheet in place, the lines as stored.
    form().bottone[1].click();
    EXPECT_EQ(editor().sheet(), 1);
    EXPECT_EQ(editor().quantita[0].text(), "4");
    EXPECT_EQ(editor().ds[1].text(), "Montaggio a mano con una descrizione di");
    EXPECT_TRUE(editor().ric[1].value());
    editor().comando[1].click();
    // Storing again writes over sheet 1 instead of allocating a second one.
    EXPECT_EQ(counter(Slot::Prodotti).count, 1);
}

// A description typed in full is what the sheet keeps: the box takes no more than the 40
// characters its record stores, so nothing typed is dropped unseen on storing.
TEST_F(Products, TypedDescriptionTakesOnlyWhatTheSheetStores)
{
    openEditor(3);
    ASSERT_TRUE(editor().visible());
    const std::string typed =
        "Assemblaggio del telaio con saldatura a filo continuo e verniciatura";
    // Guards the test itself: a text of 40 characters or fewer would prove nothing about the
    // limit.
    ASSERT_GT(typed.size(), 60u);
    editor().ds[0].setFocus();
    // Typed key by key, as a user would, since this test is about what the box accepts and not
    // about what the store cuts off.
    editor().ds[0].type(typed);
    EXPECT_EQ(editor().ds[0].text(), typed.substr(0, 40));
    editor().quantita[0].setText("1");
    editor().comando[1].click();
    ASSERT_FALSE(editor().visible());

    vb::Err err;
    vb::Archive<amb::records::RecProdotto> pro(err);
    ASSERT_TRUE(pro.open(companyFile("ambrelo.pro")));
    EXPECT_EQ(pro.get(1).descrizione, typed.substr(0, 40));
    // The 40th character is a space, so the text shown after loading is compared without it.
    form().bottone[1].click();
    EXPECT_EQ(editor().ds[0].text(), vb::rtrim(typed.substr(0, 40)))
        << "shown again as it was typed";
}

// A quantity or a price of a sheet's line left with letters in it is refused as a document row
// refuses it: the message, the box emptied so that the line keeps nothing of the number the
// text begins with, the focus back in the box.
TEST_F(Products, ALinesQuantityOrPriceLeftWithLettersIsRefused)
{
    openEditor(3);
    ASSERT_TRUE(editor().visible());
    struct Case
    {
        forms::TextBox* box;
        // A pointer to member lets one loop check the line's field that belongs to each box.
        double ambpro::EditorLine::*field;
        const char* message;
    };
    const Case cases[] = {
        {&editor().quantita[0], &ambpro::EditorLine::quantita,
         "La quantità indicata non è un numero"},
        {&editor().prezzo[0], &ambpro::EditorLine::prezzo, "Il prezzo indicato non è un numero"},
    };
    for (const Case& c : cases) {
        c.box->setFocus();
        // The text begins with a valid 3, so a lenient conversion would keep 3 in the line; the
        // field must be 0 instead.
        c.box->setText("3x,5");
        host.answerNext(forms::MsgResult::Ok, c.message);
        // Leaving the box is what sets off the check, so the answer to its message is queued
        // beforehand. The focus must end up back in the refused box, not in ds[1].
        editor().ds[1].setFocus();
        EXPECT_EQ(c.box->text(), "") << c.box->name();
        EXPECT_EQ(editor().lines().righe[0].*c.field, 0) << c.box->name();
        EXPECT_EQ(program->app().focusedControl(), c.box) << c.box->name();
    }
}

TEST_F(Products, SwitchingWindowsKeepsUnstoredLinesOnlyOpeningReloads)
{
    openEditor(3);
    pick(0, 2);
    editor().quantita[0].setText("3");
    // Activating another window and coming back must not reload the sheet; the typed 3 and the
    // picked component are still there.
    form().show(); // the product form becomes active, then the editor again
    editor().show();
    EXPECT_EQ(editor().quantita[0].text(), "3");
    EXPECT_EQ(editor().lines().righe[0].componente, 2);
    editor().comando[0].click(); // leave without storing
    // Opening from the product form does reload. Nothing was stored, so the line comes back blank
    // and the sheet count is still 0.
    form().bottone[1].click();
    EXPECT_EQ(editor().quantita[0].text(), "");
    EXPECT_EQ(counter(Slot::Prodotti).count, 0);
}

TEST_F(Products, InsertAndDeleteAtLine200ThroughTheButtons)
{
    openEditor(3);
    editor().VScroll1.userScroll(ambpro::Ambproc::maxOffset);
    editor().ds[10].setFocus();
    editor().ds[10].setText("riga 199");
    editor().ds[11].setFocus();
    editor().ds[11].setText("riga 200");
    editor().comando[2].click(); // insert at line 200
    EXPECT_EQ(editor().ds[11].text(), "");
    EXPECT_EQ(editor().lines().righe[198].descrizione, "riga 199");
    editor().ds[11].setFocus();
    editor().ds[11].setText("di nuovo 200");
    editor().ds[10].setFocus();
    editor().comando[3].click(); // delete line 199
    EXPECT_EQ(editor().ds[10].text(), "di nuovo 200");
    EXPECT_EQ(editor().ds[11].text(), "");
}

// The editor shows the product's stored sheet with its components' codes: sheets or articles
// that cannot be read are said naming the file and the editor is not opened, so that no empty
// sheet is stored in place of the product's or beside it; readable again, the sheet is shown.
TEST_F(Products, ASheetThatCannotBeReadIsSaidAndTheEditorNotOpened)
{
    openEditor(1);
    pick(0, 2);
    editor().quantita[0].setText("6");
    editor().comando[1].click(); // BULLONE gets sheet 1
    ASSERT_FALSE(editor().visible());
    ambpro::ProductFiles& f = program->files();
    // Loading can fail at two points: reading the sheet itself, and reading the article of a
    // component on it. Each file is made to fail in turn.
    const ambtest::ArchiveCase cases[] = {
        {"the sheets", "ambrelo.pro", f.pro.file()},
        {"the component's article", "ambrelo.art", f.art.file()},
    };
    // Compared byte by byte after each failure, to show that a refused opening writes nothing to
    // the sheet file.
    const std::string before = readBytes(companyFile("ambrelo.pro"));
    host.setAutoAcknowledge(true);
    for (const ambtest::ArchiveCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The product is put on show while the files can still be read, so that the one message
        // expected comes from opening the editor.
        form().HScroll1.userScroll(1);
        ambtest::failReads(c.archive);
        host.clearMessages();
        form().bottone[1].click();
        EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile(c.file)));
        EXPECT_FALSE(editor().visible());
        EXPECT_TRUE(form().visible());
        EXPECT_EQ(readBytes(companyFile("ambrelo.pro")), before);
        EXPECT_EQ(counter(Slot::Prodotti).count, 1);
        // Reopening the file ends the simulated failure; without it the next case would run with
        // both files failing.
        ASSERT_TRUE(c.archive.open(c.archive.path())); // reads again
    }
    host.clearMessages();
    openEditor(1);
    EXPECT_TRUE(host.messages().empty());
    ASSERT_TRUE(editor().visible());
    EXPECT_EQ(editor().quantita[0].text(), "6");
    EXPECT_EQ(editor().artic[0].text(), "DADO");
}

// A component picked for a line is read for its code and purchase price: one that cannot be read
// is said naming the file and fills no line; readable again, it fills it.
TEST_F(Products, APickedComponentThatCannotBeReadFillsNoLine)
{
    openEditor(3);
    ASSERT_TRUE(editor().visible());
    vb::RandomFile& art = program->files().art.file();
    // Set after the editor is open, so that the failure strikes the pick and not the loading of
    // the sheet.
    ambtest::failReads(art);
    host.clearMessages();
    host.setAutoAcknowledge(true);
    pick(0, 1);
    EXPECT_TRUE(ambtest::saidOnceNaming(host, companyFile("ambrelo.art")));
    EXPECT_EQ(editor().artic[0].text(), "");
    EXPECT_EQ(editor().prezzo[0].text(), "");
    ASSERT_TRUE(art.open(art.path())); // reads again
    host.clearMessages();
    // Opening the editor again starts from the product's sheet, still blank, so what row 0 shows
    // afterwards comes from the second pick.
    openEditor(3);
    pick(0, 1);
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(editor().artic[0].text(), "BULLONE");
    EXPECT_EQ(editor().prezzo[0].text(), "2");
}

TEST_F(Products, DuplicationRefusesThenCopiesTheSourceSheet)
{
    openEditor(1);
    pick(0, 2);
    editor().quantita[0].setText("6");
    editor().comando[1].click(); // BULLONE gets sheet 1

    // TELAIO has no sheet yet, so its editor starts blank and a copied line can be told apart from
    // an old one.
    openEditor(3);
    editor().comando[4].click();
    ASSERT_TRUE(editor().duplica.visible());
    // While the duplication panel is open, the confirm button confirms the copy instead of storing
    // the sheet.
    editor().comando[1].click();
    EXPECT_EQ(lastText(), "Non è stato selezionato alcun articolo");
    // Clears the selection so that the choice of DADO below counts as a new pick. DADO exists but
    // has no sheet, which gives the second refusal.
    editor().List1.userSelect(-1);
    for (int i = 0; i < editor().List1.listCount(); ++i)
        if (amb::docedit::entryRecord(editor().List1.list(i)) == 2)
            editor().List1.userSelect(i);
    editor().comando[1].click();
    EXPECT_EQ(lastText(), "L'articolo selezionato non ha associata alcuna scheda di composizione");
    for (int i = 0; i < editor().List1.listCount(); ++i)
        if (amb::docedit::entryRecord(editor().List1.list(i)) == 1)
            editor().List1.userSelect(i);
    // Answering No must leave both the panel and the edited lines untouched, so the same source
    // can be confirmed again.
    host.answerNext(MsgResult::No);
    editor().comando[1].click();
    EXPECT_TRUE(editor().duplica.visible()) << "No keeps the panel open";
    EXPECT_EQ(editor().quantita[0].text(), "");
    host.answerNext(MsgResult::Yes, "Confermi la duplicazione della scheda dell'articolo BULLONE "
                                    "Articolo BULLONE?");
    editor().comando[1].click();
    EXPECT_FALSE(editor().duplica.visible());
    EXPECT_EQ(editor().quantita[0].text(), "6");
    EXPECT_EQ(editor().artic[0].text(), "DADO");
    // The copy has only filled the editor. This second click, with the panel closed, stores it,
    // and TELAIO gets a sheet of its own: two in all.
    editor().comando[1].click();
    EXPECT_EQ(counter(Slot::Prodotti).count, 2);

    // The third refusal needs a product that has a sheet; with TELAIO's source or DADO the check
    // would end elsewhere.
    openEditor(1);
    editor().comando[4].click();
    for (int i = 0; i < editor().List1.listCount(); ++i)
        if (amb::docedit::entryRecord(editor().List1.list(i)) == 1)
            editor().List1.userSelect(i);
    editor().comando[1].click();
    EXPECT_EQ(lastText(),
              "E' stato selezionato lo stesso articolo del quale si sta impostando la scheda");
}

TEST_F(Products, RecalculationOfTheProductOnShowAndSheetDeletion)
{
    openEditor(3);
    pick(0, 1); // 2.00 each
    // The sheet costs 100 x 2 = 200. Text1[0] adds 10 percent, as ric[1] is chosen, and Text1[1]
    // adds a fixed 50.
    editor().quantita[0].setText("100");
    editor().Text1[0].setText("10");
    editor().ric[1].setValue(true);
    editor().Text1[1].setText("50");
    editor().comando[1].click();

    host.answerNext(MsgResult::Yes);
    form().bottone[2].click();
    ASSERT_TRUE(form().selpre.frame.visible());
    EXPECT_FALSE(form().nome.visible());
    // Box 0 is left off, so the component keeps its stored price of 2, and index 3 is skipped
    // because that box is hidden.
    for (int i : {1, 2, 4})
        form().selpre.rica[i].setValue(1);
    form().selpre.pre[0].setText("10");
    form().selpre.command3d6[2].click();
    EXPECT_FALSE(form().selpre.frame.visible());
    // 200 plus 10% is 220, the purchase price; plus 50 is 270, sale price 1; raised by 10% it is
    // 297, sale price 2.
    EXPECT_EQ(article(3).prezzoacquisto, 220);
    EXPECT_EQ(article(3).prezzo1, 270);
    EXPECT_EQ(article(3).prezzo2, 297);
    // The form must show the new price at once, without the user browsing away and back.
    EXPECT_EQ(form().Text2[9].text(), "270");

    // The choices stay; the close button writes nothing.
    host.answerNext(MsgResult::Yes);
    form().bottone[2].click();
    EXPECT_EQ(form().selpre.rica[1].value(), 1);
    // The tick marks are kept between openings but the percentage is emptied, so a raise has to be
    // typed each time.
    EXPECT_EQ(form().selpre.pre[0].text(), "");
    form().selpre.command3d6[3].click();
    EXPECT_EQ(article(3).prezzo2, 297);

    host.answerNext(MsgResult::Yes);
    form().bottone[3].click();
    // Deleting the sheet clears the article's link to it, and the mark on the form goes with it.
    EXPECT_EQ(article(3).prodotto, 0);
    EXPECT_FALSE(form().Label4.visible());
    host.answerNext(MsgResult::Yes);
    form().bottone[3].click();
    EXPECT_EQ(lastText(), "Questo articolo non ha una distinta base associata");
    host.answerNext(MsgResult::Yes);
    form().bottone[2].click();
    EXPECT_EQ(lastText(), "Questo articolo non ha una distinta base associata");
    EXPECT_FALSE(form().selpre.frame.visible());
    // The deleted sheet stays allocated, so the count does not drop; recalculating every sheet
    // relies on the state in the head to skip it.
    EXPECT_EQ(counter(Slot::Prodotti).count, 1);
}

TEST_F(Products, CodeBoxFindsByCodeFromTheListOrByBarcode)
{
    openEditor(3);
    editor().artic[0].setFocus();
    // Two lower-case letters and Enter (key 13) are enough to find DADO by the beginning of its
    // code.
    editor().artic[0].type("da");
    editor().artic[0].pressKey(13);
    EXPECT_EQ(editor().lines().righe[0].componente, 2);
    editor().artic[1].setFocus();
    editor().artic[1].type("ZZ");
    editor().artic[1].pressKey(13);
    EXPECT_EQ(lastText(), "Articolo non esistente");

    editor().barcode.click(); // ticked
    // With the barcode reader in use the list is switched off, so a component comes from the code
    // box alone.
    EXPECT_FALSE(editor().List1.enabled());
    editor().artic[1].setText("8001111111111");
    editor().artic[1].setFocus();
    editor().artic[1].pressKey(13);
    EXPECT_EQ(editor().lines().righe[1].componente, 1);
    // The line refers to record 1 but keeps the barcode it was found by, where a find by code
    // shows BULLONE.
    EXPECT_EQ(editor().artic[1].text(), "8001111111111") << "filled by barcode";
    // The source of a duplication is picked from the list, which is disabled now, so the request
    // is refused.
    editor().comando[4].click();
    EXPECT_EQ(lastText(), "Disabilitare la ricerca per codice a barre");
}

} // namespace

namespace {

// Runs on the base fixture, which writes no articles. The scroll bar still has a maximum of 1, and
// the buttons for the sheet and for the usage window must do nothing, as there is no article to
// hand over.
TEST_F(ProductProgram, EmptyArchiveShowsNothingAndOpensNoSheet)
{
    startProgram();
    EXPECT_EQ(form().HScroll1.max(), 1);
    EXPECT_EQ(form().Text2[0].text(), "");
    EXPECT_EQ(form().Combo1.listIndex(), 0);
    form().nome.setText("A");
    form().b_cerca.click();
    EXPECT_EQ(host.lastMessage().text, "Articolo non trovato");
    form().bottone[1].click();
    form().bottone[4].click();
    EXPECT_EQ(program->numarticolo, 0);
    EXPECT_FALSE(editor().visible());
    EXPECT_FALSE(program->ambprov().visible());
}

} // namespace
