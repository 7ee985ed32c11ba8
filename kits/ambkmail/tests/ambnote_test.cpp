/*
 * Exercises the layout editor and the list it copies from, both opened from the main window,
 * checking the raw bytes of the index and the RTF file of each layout. A layout is stored in two
 * places that must agree: an index record with description and number, and a file named by that
 * number. Saving or deleting in the editor changes both and refreshes the main window's list,
 * whose current entry decides what the editor opens next. The list window hands its choice back
 * through the program's shared answer field.
 */
#include "kits/ambkmail/tests/ambkmail_fixture.h"

#include "platform/testing/outside_tools.h"
#include "platform/testing/unreadable_file.h"
#include "platform/vb/codepage.h"
#include "platform/vb/numbers.h"

#include <string>
#include <vector>

namespace {

using forms::MsgResult;

// Yes opens the editor on a new layout, No on the one chosen in the main window.
constexpr const char* chooseQuestion =
    "Se desideri creare un nuovo prospetto, clic su 'SI', se invece desideri modificare, "
    "duplicare o eliminare il prospetto corrente clic su 'NO'";

// Adds short ways to the editor, the list and the index file. Tests that open a stored layout
// queue the answer No themselves, since the helper here always asks for a new one.
class LayoutEditor : public KitProgram
{
protected:
    ambkmail::Ambnote& editor() { return program->ambnote(); }
    ambkmail::Ambsel& list() { return program->ambsel(); }
    // Opens the editor on a new layout (answering the question when a layout is chosen).
    void openNew()
    {
        // The chosen entry starts with its three-digit number: "000 Nessun prospetto creato" gives
        // 0 and no question is asked, "001 Auguri" gives 1 and the question needs an answer queued
        // beforehand.
        if (vb::val(vb::left(form().tabulato.text(), 3)) > 0)
            host.answerNext(MsgResult::Yes, chooseQuestion);
        form().bottone[1].click();
        ASSERT_TRUE(editor().visible());
    }
    // An index record is 63 bytes, a description padded to 60 and a three-digit number, so record
    // n starts at byte (n - 1) * 63.
    std::string indexBytes() { return readBytes(ambkmail::indexPath(install())); }
};

TEST_F(LayoutEditor, TheFirstLayoutSavedIsRecordOneAndItsRtfFile)
{
    startProgram();
    EXPECT_EQ(form().tabulato.text(), "000 Nessun prospetto creato");
    openNew();
    EXPECT_EQ(editor().Text2.text(), "Nuovo");
    // The entries count from 0 and the field numbers from 001, so entry 6 is field 007 and
    // choosing entry 2 below inserts marker 003.
    EXPECT_EQ(editor().Combo2.listCount(), 200);
    EXPECT_EQ(editor().Combo2.list(6), "007 Città");
    EXPECT_EQ(editor().Combo2.listIndex(), -1);
    editor().Text2.setText("Auguri");
    editor().testo.setText("Buone feste");
    // The caret stands between "Buone" and the blank after it. The marker goes in with a blank on
    // each side, which together with the existing one leaves two blanks before "feste".
    editor().testo.setSelStart(5);
    editor().Combo2.setListIndex(2); // 003: the marker goes in at the caret
    EXPECT_EQ(editor().testo.text(), "Buone $$$003$$$  feste");
    editor().bottone[7].click();
    EXPECT_FALSE(editor().visible());
    EXPECT_EQ(indexBytes(), "Auguri" + std::string(54, ' ') + "001");
    EXPECT_EQ(forms::RichText::fromRtf(readBytes(ambkmail::layoutPath(install(), "001"))).text(),
              "Buone $$$003$$$  feste");
    EXPECT_EQ(form().tabulato.text(), "001 Auguri" + std::string(54, ' '));
}

// A description typed in full is what the index keeps: the box takes no more than its 60.
TEST_F(LayoutEditor, TypedDescriptionTakesOnlyWhatTheIndexStores)
{
    startProgram();
    openNew();
    // The typed text has 63 characters; the box keeps the 58 letters D and "FI", which fill the 60
    // exactly and leave the number in its place.
    const std::string typed = std::string(58, 'D') + "FINE!";
    editor().Text2.setFocus();
    editor().Text2.setText("");
    editor().Text2.type(typed);
    EXPECT_EQ(editor().Text2.text(), typed.substr(0, 60));
    editor().bottone[7].click();
    EXPECT_EQ(indexBytes().substr(0, 63), typed.substr(0, 60) + "001");
}

TEST_F(LayoutEditor, ANewLayoutTakesTheFirstFreeNumberAndNeverOverwritesOne)
{
    // Numbers 1 and 3 are taken, so the gap at 2 must be filled before any number after 3 is used.
    putLayout(1, "Primo", forms::RichText("uno"));
    putLayout(3, "Terzo", forms::RichText("tre"));
    startProgram();
    openNew();
    // Text set from code is 70 characters long here, so the cut to 60 has to hold at the save too;
    // a longer description would run over the number and the next record.
    editor().Text2.setText(std::string(65, 'D') + "FINE!");
    editor().bottone[7].click();
    EXPECT_EQ(indexBytes().substr(63, 63), std::string(60, 'D') + "002");
    EXPECT_EQ(form().tabulato.listCount(), 3);
    EXPECT_EQ(form().tabulato.text().substr(0, 4), "002 ");

    // Fills the numbers 4 to 99. With 002 just saved no number is left, and the next save must
    // change neither the index nor the files.
    for (int n = 4; n <= 99; ++n)
        putLayout(n, "Pieno " + std::to_string(n), forms::RichText("x"));
    const std::string before = indexBytes();
    openNew();
    editor().Text2.setText("Il centesimo");
    editor().testo.setText("nessun posto");
    editor().bottone[7].click();
    EXPECT_EQ(indexBytes(), before);
    EXPECT_EQ(host.lastMessage().text,
              "Sono già memorizzati 99 prospetti: per crearne uno nuovo occorre modificarne uno "
              "esistente.");
    EXPECT_TRUE(editor().visible()); // the text is not lost
    EXPECT_FALSE(exists(ambkmail::layoutPath(install(), "100")));
}

TEST_F(LayoutEditor, AStoredLayoutOpensWithItsTextAndIsRewrittenInPlace)
{
    forms::CharFormat bold;
    bold.bold = true;
    forms::RichText text;
    text.append("Titolo\n", bold);
    text.append("corpo", forms::CharFormat{});
    text.setParagraphFormat(0, {forms::Alignment::Center, false});
    putLayout(1, "Circolare", text);
    startProgram();
    host.answerNext(MsgResult::No, chooseQuestion);
    form().bottone[1].click();
    EXPECT_EQ(editor().prospetto(), 1);
    EXPECT_EQ(editor().Text2.text(), "Circolare");
    // The stored text went through RTF once, so it is compared with the same round trip of the
    // original, not with the document built in memory.
    EXPECT_EQ(editor().testo.document(), forms::RichText::fromRtf(text.toRtf()));
    editor().Text2.setText("Circolare 2");
    editor().bottone[7].click();
    // The whole index is still one record of 63 bytes: the save went over record 1 and added none.
    EXPECT_EQ(indexBytes(), "Circolare 2" + std::string(49, ' ') + "001");
}

// A stored layout whose index cannot be read opens saying the index's file, with no
// description, and cannot be saved: the save would put an empty description over the stored one.
TEST_F(LayoutEditor, AStoredLayoutWhoseIndexCannotBeReadIsSaidAndNotSaved)
{
    putLayout(1, "Circolare", forms::RichText("corpo"));
    startProgram();
    const std::string index = ambkmail::indexPath(install());
    // A folder stands at the index's path until it is restored, so the file cannot be read in the
    // meantime.
    ambtest::FolderInPlace folder(index);
    host.clearMessages();
    host.answerNext(MsgResult::No, chooseQuestion);
    form().bottone[1].click();
    ASSERT_TRUE(editor().visible());
    // The question, then the one message naming the index.
    ASSERT_EQ(host.messages().size(), 2u);
    EXPECT_NE(host.lastMessage().text.find(index), std::string::npos) << host.lastMessage().text;
    EXPECT_EQ(editor().Text2.text(), "");
    // The index is readable again before the save is tried, so what holds the save back is the
    // state the editor opened in, not the file.
    folder.restore();
    EXPECT_FALSE(editor().bottone[7].enabled());
    editor().bottone[7].click();
    EXPECT_EQ(indexBytes(), "Circolare" + std::string(51, ' ') + "001");

    // Readable again, it opens with its description and saves.
    editor().unload();
    // The editor had to be unloaded first: the layout button brings an open editor back as it is,
    // without reading the index again.
    host.answerNext(MsgResult::No, chooseQuestion);
    form().bottone[1].click();
    EXPECT_EQ(editor().Text2.text(), "Circolare");
    EXPECT_TRUE(editor().bottone[7].enabled());
    editor().Text2.setText("Circolare 2");
    editor().bottone[7].click();
    EXPECT_EQ(indexBytes(), "Circolare 2" + std::string(49, ' ') + "001");
}

// The main window's list of layouts over an index that cannot be read says its file and lists
// nothing from it; readable again, it lists them.
TEST_F(LayoutEditor, AListOfLayoutsWhoseIndexCannotBeReadIsSaid)
{
    putLayout(1, "Primo", forms::RichText("uno"));
    putLayout(2, "Secondo", forms::RichText("due"));
    startProgram();
    const std::string index = ambkmail::indexPath(install());
    ambtest::FolderInPlace folder(index);
    host.clearMessages();
    form().loadprospetto();
    EXPECT_TRUE(ambtest::saidOnceNaming(host, index));
    // An empty list passes as well; what must not appear is an entry with a real layout number.
    for (int i = 0; i < form().tabulato.listCount(); ++i)
        EXPECT_EQ(form().tabulato.list(i).substr(0, 3), "000") << form().tabulato.list(i);
    folder.restore();
    host.clearMessages();
    form().loadprospetto();
    EXPECT_TRUE(host.messages().empty());
    ASSERT_EQ(form().tabulato.listCount(), 2);
    EXPECT_EQ(form().tabulato.list(1), "002 Secondo" + std::string(53, ' '));
}

TEST_F(LayoutEditor, LeavingAsksAndTheCloseBoxDoesNot)
{
    startProgram();
    openNew();
    editor().testo.setText("bozza");
    // Button 0 asks before dropping the text: No keeps the editor open, Yes closes it without
    // saving.
    host.answerNext(MsgResult::No, "Abbandonare le modifiche apportate al prospetto?");
    editor().bottone[0].click();
    EXPECT_TRUE(editor().visible());
    host.answerNext(MsgResult::Yes, "Abbandonare le modifiche apportate al prospetto?");
    editor().bottone[0].click();
    EXPECT_FALSE(editor().visible());
    EXPECT_EQ(indexBytes(), ""); // the index the main window made stays empty
    openNew();
    const size_t shown = host.messages().size();
    // The close box drops the text with no question, so the message count must stay the same.
    editor().userClose();
    EXPECT_EQ(host.messages().size(), shown);
    EXPECT_FALSE(editor().visible());
    EXPECT_TRUE(form().visible());
}

TEST_F(LayoutEditor, CopiesTheTextOfALayoutChosenInTheList)
{
    // Layout 2 has no layout 1 before it, so it is row 1 of the list: row and layout number
    // differ, and the answer must be the number.
    putLayout(2, "Sorgente", forms::RichText("testo da copiare"));
    startProgram();
    openNew();
    editor().Text2.setText("Copia");
    editor().testo.setText("vecchio");
    editor().bottone[1].click();
    ASSERT_TRUE(list().visible());
    // While the list is open the answer holds a waiting value, distinct from a layout number and
    // from the 0 of a list closed without a choice.
    EXPECT_EQ(program->rispostaLista, ambkmail::rispostaInAttesa);
    EXPECT_EQ(list().elenco.textMatrix(1, 0), "002");
    EXPECT_EQ(list().elenco.rows(), 28);
    list().elenco.userClickCell(5, 0); // a filler row: nothing
    EXPECT_TRUE(list().visible());
    list().elenco.userClickCell(1, 1);
    EXPECT_FALSE(list().visible());
    EXPECT_EQ(program->rispostaLista, 2);
    EXPECT_EQ(editor().testo.text(), "testo da copiare");
    // Copying brings in the text alone. The description stays, and the number stays 0, so a save
    // would still create a new layout and leave the source as it was.
    EXPECT_EQ(editor().Text2.text(), "Copia");
    EXPECT_EQ(editor().prospetto(), 0);

    // The list closed by its close box answers 0: nothing is copied.
    editor().testo.setText("resta");
    editor().bottone[1].click();
    list().userClose();
    EXPECT_EQ(program->rispostaLista, 0);
    EXPECT_EQ(editor().testo.text(), "resta");

    // A layout whose file is gone: the message, the text stays.
    std::remove(ambkmail::layoutPath(install(), "002").c_str());
    editor().bottone[1].click();
    list().elenco.userClickCell(1, 0);
    EXPECT_EQ(host.lastMessage().text, "Il prospetto è danneggiato o illeggibile");
    EXPECT_EQ(editor().testo.text(), "resta");
}

TEST_F(LayoutEditor, AnInstallationWithoutLayoutsListsOneRowThatDoesNothing)
{
    startProgram();
    openNew();
    editor().bottone[1].click();
    // The single row carries number "000", which is no layout, so a click on it neither answers
    // nor closes the list.
    EXPECT_EQ(list().elenco.textMatrix(1, 0), "000");
    EXPECT_EQ(list().elenco.textMatrix(1, 1), "Nessun prospetto disponibile");
    list().elenco.userClickCell(1, 0);
    EXPECT_TRUE(list().visible());
    list().bottone[0].click();
    EXPECT_FALSE(list().visible());
    EXPECT_EQ(program->rispostaLista, 0);
}

TEST_F(LayoutEditor, LoadsAnRtfFileChosenOnDiskUnlessTheDialogIsCancelled)
{
    const std::string file = root() + "/lettera.rtf";
    writeBytes(file, forms::RichText("dal disco").toRtf());
    startProgram();
    openNew();
    editor().testo.setText("mio");
    // The outcome of the file dialog is queued before the click, like the answer to a question. A
    // cancelled dialog must leave the text alone.
    host.cancelFile();
    editor().bottone[6].click();
    EXPECT_EQ(editor().testo.text(), "mio");
    host.answerFile(file);
    editor().bottone[6].click();
    EXPECT_EQ(editor().testo.text(), "dal disco");
}

TEST_F(LayoutEditor, AStoredLayoutReadsAsItsTextInAnOutsideRtfReader)
{
    AMB_NEED_TOOLS("unrtf");
    startProgram();
    openNew();
    editor().Text2.setText("Circolare");
    editor().testo.setText("Gentile cliente,\nla sede è chiusa.\nSaluti");
    // The first 16 characters are "Gentile cliente,", made bold. Positions 18 and 36 fall inside
    // the second and third paragraphs, so the centring and the bullet apply to one paragraph each.
    editor().testo.setSelStart(0);
    editor().testo.setSelLength(16);
    editor().Toolbar.userClickButton(amb::ambnote::grassetto);
    editor().testo.setSelStart(18);
    editor().Toolbar.userClickButton(amb::ambnote::centro);
    editor().testo.setSelStart(36);
    editor().Toolbar.userClickButton(amb::ambnote::puntato);
    editor().bottone[7].click();
    ambtest::CommandOutput out =
        ambtest::runCommand("unrtf --text '" + ambkmail::layoutPath(install(), "001") + "'");
    ASSERT_EQ(out.status, 0);
    // The reader writes the text in the document's code page.
    std::string text;
    // Converting each line from Windows-1252 lets the accented letter be compared with the text
    // typed above.
    for (const std::string& line : out.lines)
        text += vb::fromCp1252(line) + "\n";
    EXPECT_NE(text.find("Gentile cliente,"), std::string::npos) << text;
    EXPECT_NE(text.find("la sede è chiusa."), std::string::npos) << text;
    EXPECT_NE(text.find("Saluti"), std::string::npos) << text;
}

} // namespace

namespace {

TEST_F(LayoutEditor, ADeletedLayoutFreesItsNumberAndItsFile)
{
    putLayout(1, "Primo", forms::RichText("uno"));
    putLayout(2, "Secondo", forms::RichText("due"));
    startProgram();
    openNew();
    EXPECT_FALSE(editor().bottone[2].enabled()); // nothing stored to delete yet
    editor().userClose();

    // The new editor was closed first; with it still open the layout button would just show it
    // again instead of opening layout 1.
    form().tabulato.setListIndex(0);
    host.answerNext(MsgResult::No, chooseQuestion);
    form().bottone[1].click();
    ASSERT_EQ(editor().prospetto(), 1);
    host.answerNext(MsgResult::No, "Eliminare il prospetto?");
    editor().bottone[2].click();
    EXPECT_TRUE(exists(ambkmail::layoutPath(install(), "001")));
    host.answerNext(MsgResult::Yes, "Eliminare il prospetto?");
    editor().bottone[2].click();
    EXPECT_FALSE(editor().visible());
    // The record is blanked in place, with number "000", and not removed: record 2 keeps its
    // position, which matches its number.
    EXPECT_EQ(indexBytes().substr(0, 63), std::string(60, ' ') + "000");
    EXPECT_FALSE(exists(ambkmail::layoutPath(install(), "001")));
    ASSERT_EQ(form().tabulato.listCount(), 1);
    EXPECT_EQ(form().tabulato.text().substr(0, 11), "002 Secondo");

    // Layout 002 is now the chosen one, so the helper answers the question, and the new layout
    // takes the freed number 1 and its record.
    openNew();
    editor().Text2.setText("Nuovo primo");
    editor().bottone[7].click();
    EXPECT_EQ(indexBytes().substr(0, 63), "Nuovo primo" + std::string(49, ' ') + "001");
}

} // namespace

namespace {

TEST_F(LayoutEditor, TheLayoutButtonBringsAnOpenEditorBackWithItsText)
{
    putLayout(1, "Primo", forms::RichText("uno"));
    startProgram();
    openNew();
    editor().testo.setText("non ancora salvato");
    // The message count is taken after the first opening, which asked its question because layout
    // 1 was chosen; the second click must add none.
    const size_t shown = host.messages().size();
    form().bottone[1].click(); // no question, no new layout
    EXPECT_EQ(host.messages().size(), shown);
    EXPECT_TRUE(editor().visible());
    EXPECT_EQ(editor().testo.text(), "non ancora salvato");
    // Still 0, a new layout: the button did not switch the editor to layout 1, the one chosen in
    // the main window.
    EXPECT_EQ(editor().prospetto(), 0);
}

} // namespace
