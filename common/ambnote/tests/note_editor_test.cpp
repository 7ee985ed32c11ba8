/*
 * Checks the numbering and marker functions on plain strings and the editor as a whole on a
 * headless host. For the editor tests a fixture builds application, form, controls and editor, and
 * a test then acts through calls such as `userSelect` and `userClickButton`. The effects are read
 * back from the text, from the formats kept in the document and from the pressed state of the
 * toolbar buttons. Dialog answers are handed to the host before the click that opens the dialog.
 */
#include "common/ambnote/note_editor.h"

#include "platform/testing/headless_host.h"

#include <gtest/gtest.h>

namespace {

using namespace amb::ambnote;

// Each expected text ends in a line break, even where the input has none. In "Primo\nSecondo\n"
// the empty piece after the last break gets no number but still gets its break, hence the two
// breaks at the end of the result.
TEST(Numbering, EveryLineGetsItsNumberButAFinalEmptyLine)
{
    struct Case
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"Primo\nSecondo\nTerzo", "1. Primo\n2. Secondo\n3. Terzo\n"},
        {"Primo\n\nTerzo", "1. Primo\n2. \n3. Terzo\n"},   // an empty line between lines
        {"Primo\nSecondo\n", "1. Primo\n2. Secondo\n\n"}, // the final empty line is not
        {"Primo\n   ", "1. Primo\n   \n"},                 // blanks and a break: it stops
        {"Primo\n   \n", "1. Primo\n2.    \n\n"},         // blanks and two breaks: it goes on
        {"", "1. \n"},
        {"Uno\n\n\nQuattro", "1. Uno\n2. \n3. \n4. Quattro\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numera(c.in), c.out) << c.in;
    // The number is padded to three digits: 7 becomes 007, while 200 already fills the width.
    EXPECT_EQ(marcatore(7), "$$$007$$$");
    EXPECT_EQ(marcatore(200), "$$$200$$$");
}

// Members are built in the order they are declared and destroyed in reverse. The host must stay
// before the application, the application before the form, the form before its controls, and the
// editor last, since it is given all of them.
class Editor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app.start();
        form.show();
        editor.avvio();
    }
    void select(int start, int length) { testo.userSelect(start, length); }
    bool pressed(int b) const { return toolbar.button(b).pressed; }

    ambtest::HeadlessHost host;
    forms::Application app{host};
    forms::Form form{app, "ambnote", {0, 0, 12000, 9000}};
    forms::RichTextBox testo{form, "testo", {0, 600, 11000, 6000}};
    forms::Toolbar toolbar{form, "Toolbar", {0, 0, 11000, 400}};
    forms::ComboBox combo3{form, "Combo3", {0, 7000, 3000, 315}};
    forms::ComboBox combo4{form, "Combo4", {3100, 7000, 800, 315}};
    forms::CommonDialog dialog{form, "CMDialog1"};
    NoteEditor editor{form, testo, toolbar, combo3, combo4, dialog, Options{true, false}};
};

TEST_F(Editor, StartsWithItsToolbarFontsAndSizes)
{
    // Buttons count from 1, so index 20 is the last one. The assertion ends the test here if the
    // count is wrong, before the indexes below are used.
    ASSERT_EQ(toolbar.buttonCount(), 20);
    EXPECT_EQ(toolbar.button(4).key, "barrato");
    EXPECT_EQ(toolbar.button(13).toolTip, "Annulla l'ultima modifica (undo)");
    EXPECT_EQ(toolbar.button(19).toolTip, "Lista");
    for (int sep : {7, 12, 14, 20})
        EXPECT_EQ(toolbar.button(sep).style, forms::Toolbar::ButtonStyle::Separator) << sep;
    EXPECT_TRUE(pressed(sx));
    // Unlike the buttons, list entries count from 0: 33 sizes sit at indexes 0 to 32.
    ASSERT_EQ(combo4.listCount(), 33);
    EXPECT_EQ(combo4.list(0), "8");
    EXPECT_EQ(combo4.list(32), "72");
    EXPECT_EQ(combo3.items(), app.printer().fonts());
    EXPECT_EQ(combo3.text(), "Arial");
}

TEST_F(Editor, TheToolbarFollowsTheWholeSelection)
{
    testo.setText("mezzo grassetto");
    // "grassetto" starts at character 6 and is 9 long, so characters 6 to 14 are bold and 0 to 5
    // plain.
    testo.setSelStart(6);
    testo.setSelLength(9);
    testo.setSelBold(true);
    select(0, 15); // half bold, half plain
    EXPECT_FALSE(pressed(grassetto));
    toolbar.userClickButton(grassetto); // pressed now: the whole selection becomes bold
    EXPECT_TRUE(testo.document().allChars(0, 15, [](const forms::CharFormat& f) {
        return f.bold;
    }));
    select(7, 3);
    EXPECT_TRUE(pressed(grassetto));
    toolbar.userClickButton(barrato);
    // Moves away and back, so that the button is judged by the selection and not by what the click
    // left. Characters 6 and 7 differ in strikethrough, since only 7 to 9 were struck out.
    select(6, 2);
    select(7, 3);
    EXPECT_TRUE(pressed(barrato));
    EXPECT_FALSE(pressed(corsivo));

    // Paragraphs of different alignments release all three alignment buttons.
    testo.setText("uno\ndue");
    select(0, 1);
    toolbar.userClickButton(centro);
    EXPECT_FALSE(pressed(sx));
    // Characters 0 to 5 reach from the centred "uno" across the break at 3 into "due", which is
    // still aligned left.
    select(0, 6);
    EXPECT_FALSE(pressed(sx));
    EXPECT_FALSE(pressed(centro));
    EXPECT_FALSE(pressed(dx));
    select(5, 0);
    EXPECT_TRUE(pressed(sx));
}

TEST_F(Editor, BulletsToggleOverTheSelectedParagraphs)
{
    testo.setText("a\nb\nc");
    select(0, 1);
    toolbar.userClickButton(puntato);
    // Characters 0 to 2 are "a", the break and "b". Paragraph 2 ("c") stays outside the selection
    // for both clicks below.
    select(0, 3); // a bulleted and a plain paragraph: bullets for both
    EXPECT_FALSE(pressed(puntato));
    toolbar.userClickButton(puntato);
    EXPECT_TRUE(testo.document().paragraphFormat(1).bullet);
    toolbar.userClickButton(puntato); // all bulleted: the bullets go
    EXPECT_FALSE(testo.document().paragraphFormat(0).bullet);
    EXPECT_FALSE(testo.document().paragraphFormat(1).bullet);
    EXPECT_FALSE(testo.document().paragraphFormat(2).bullet);
}

TEST_F(Editor, NumberingMakesPlainNumberedLines)
{
    testo.setText("Primo\nSecondo\nTerzo");
    testo.setSelStart(0);
    // The text has 19 characters, so the last "o" stays plain and the text starts with two runs.
    // The single run expected afterwards therefore shows that the formats were flattened, and the
    // full "Terzo" that numbering went past the selection.
    testo.setSelLength(18);
    testo.setSelBold(true);
    toolbar.userClickButton(numerato);
    EXPECT_EQ(testo.text(), "1. Primo\n2. Secondo\n3. Terzo\n");
    EXPECT_EQ(testo.document().runs().size(), 1u);
    // Character 3 is the "P" after "1. ", which was bold before.
    EXPECT_FALSE(testo.document().formatAt(3).bold);
}

TEST_F(Editor, MarkersTabsAndTheClipboard)
{
    testo.setText("Gentile cliente");
    // Selects "cliente", characters 8 to 14. The marker replaces it with a blank of its own on
    // each side, which together with the blank after "Gentile" makes two. Only the leading 007 of
    // the field text goes into the marker.
    testo.setSelStart(8);
    testo.setSelLength(7);
    editor.inseriscicampo("007 Città");
    EXPECT_EQ(testo.text(), "Gentile  $$$007$$$ ");

    // Tab in the text moves the focus to Combo4, which gives it back with a tab inserted.
    testo.setFocus();
    testo.setSelStart(0);
    // The key press alone moves no focus here; the test makes that move itself in the next step.
    testo.userKeyDown(forms::Key::Tab);
    combo4.setFocus();
    EXPECT_EQ(testo.text(), "\tGentile  $$$007$$$ ");
    EXPECT_EQ(app.focusedControl(), &testo);
    combo4.setFocus(); // another way into Combo4: nothing
    EXPECT_EQ(testo.text(), "\tGentile  $$$007$$$ ");

    // The inserted tab has shifted "Gentile" to characters 1 to 7.
    testo.setSelStart(1);
    testo.setSelLength(7);
    toolbar.userClickButton(taglia);
    EXPECT_EQ(host.clipboardText(), "Gentile");
    EXPECT_EQ(testo.text(), "\t  $$$007$$$ ");
    testo.setSelStart(0);
    toolbar.userClickButton(incolla);
    EXPECT_EQ(testo.text(), "Gentile\t  $$$007$$$ ");
    toolbar.userClickButton(annulla); // no action in this editor
    EXPECT_EQ(testo.text(), "Gentile\t  $$$007$$$ ");
}

TEST_F(Editor, AChoiceInTheFontBoxesAppliesToTheSelectionAndTypingAppliesNothing)
{
    testo.setText("intestazione");
    testo.setSelStart(0);
    testo.setSelLength(5);
    combo3.userEdit("Courier New"); // typed, not chosen
    EXPECT_EQ(testo.document().formatAt(0).fontName, testo.font().name);
    const int times = combo3.findItem("Times New Roman");
    ASSERT_GE(times, 0);
    combo3.userSelect(times);
    // Works on the same five characters as the font choice before it, so the selection has to
    // survive the first choice.
    combo4.userSelect(combo4.findItem("24"));
    EXPECT_EQ(testo.document().formatAt(4).fontName, "Times New Roman");
    // Character 4 is the last one selected and 5 the first outside, so the two checks pin the edge
    // of the change.
    EXPECT_EQ(testo.document().formatAt(4).size, 24);
    EXPECT_EQ(testo.document().formatAt(5).size, testo.font().size);
    EXPECT_EQ(app.focusedControl(), &testo);
}

TEST_F(Editor, FontAndColourDialogsApplyToTheSelection)
{
    testo.setText("firma");
    testo.setSelStart(0);
    testo.setSelLength(5);
    forms::FontChoice choice;
    // Italic is the only style flag left false, so a mix-up with one of its neighbours would fail
    // the check below.
    choice.font = forms::Font{"Times New Roman", 14, true, false, true, true};
    host.answerFont(choice);
    toolbar.userClickButton(font);
    forms::CharFormat f = testo.document().formatAt(2);
    EXPECT_EQ(f.fontName, "Times New Roman");
    EXPECT_EQ(f.size, 14);
    EXPECT_TRUE(f.bold && f.underline && f.strikethrough && !f.italic);
    host.answerColor(forms::rgb(0, 128, 0));
    toolbar.userClickButton(colorefont);
    EXPECT_EQ(testo.document().formatAt(2).color, forms::rgb(0, 128, 0));
    // A cancelled dialog must leave the green set before it, not fall back to a default colour.
    host.cancelNextDialog();
    toolbar.userClickButton(colorefont);
    EXPECT_EQ(testo.document().formatAt(2).color, forms::rgb(0, 128, 0));
}

} // namespace
