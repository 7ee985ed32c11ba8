/*
 * Drives a plain and a rich text box on a headless host and checks that edits entered as user
 * input can be undone, that a second undo brings the edit back, and that changes made from code
 * leave nothing to undo. The fixture shows the form before each test, and the form's counter tells
 * how often the plain box raised Change.
 */
#include "common/word/amb_word.h"

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/testing/headless_host.h"

#include <gtest/gtest.h>

namespace {

class Notes : public forms::Form
{
public:
    explicit Notes(forms::Application& app) : forms::Form(app, "ambnote", {0, 0, 6000, 4000})
    {
        riga.Change = [this] { ++changes; };
    }
    forms::TextBox riga{*this, "riga", {120, 120, 4000, 315}};
    forms::RichTextBox testo{*this, "testo", {120, 600, 5000, 3000}};
    int changes = 0;
};

class WordUndo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app.start();
        notes.show();
    }
    // The order matters: members are built from top to bottom and destroyed in reverse, so the
    // host outlives the application and the application outlives the form.
    ambtest::HeadlessHost host;
    forms::Application app{host};
    Notes notes{app};
};

} // namespace

TEST_F(WordUndo, TextBoxTakesBackTheLastEditOfThePersonOnly)
{
    using amb::word::annullamodifica;
    using amb::word::puoannullare;
    forms::TextBox& riga = notes.riga;
    riga.setText("Rossi");
    EXPECT_FALSE(puoannullare(riga)); // a text from code is no edit
    annullamodifica(riga);
    EXPECT_EQ(riga.text(), "Rossi");

    riga.setFocus();
    riga.userSelect(5);
    riga.type("!");
    ASSERT_TRUE(puoannullare(riga));
    // Cleared here so that the count covers the undo alone and not the typing before it.
    notes.changes = 0;
    annullamodifica(riga);
    EXPECT_EQ(riga.text(), "Rossi");
    EXPECT_EQ(notes.changes, 1);
    EXPECT_EQ(riga.selStart(), 5);
    annullamodifica(riga); // the undo itself is taken back
    EXPECT_EQ(riga.text(), "Rossi!");

    riga.userEdit("Bianchi", 7);
    riga.pressKey(forms::Key::Back);
    annullamodifica(riga);
    EXPECT_EQ(riga.text(), "Bianchi");

    riga.setSelText(" srl"); // code again: the edit is forgotten
    EXPECT_FALSE(puoannullare(riga));
}

TEST_F(WordUndo, RichTextBoxTakesBackTheLastEditAndForgetsItOnCodeChanges)
{
    using amb::word::annullamodifica;
    using amb::word::puoannullare;
    forms::RichTextBox& testo = notes.testo;
    testo.setText("Gentile cliente");
    EXPECT_FALSE(puoannullare(testo));
    testo.setFocus();
    // "Gentile cliente" is 15 characters long, so the comma typed next lands at its end.
    testo.userSelect(15, 0);
    testo.type(",");
    ASSERT_TRUE(puoannullare(testo));
    annullamodifica(testo);
    EXPECT_EQ(testo.text(), "Gentile cliente");
    annullamodifica(testo);
    EXPECT_EQ(testo.text(), "Gentile cliente,");

    forms::RichText edited("Gentile signore");
    testo.userEdit(edited);
    testo.setSelStart(0);
    testo.setSelLength(7);
    testo.setSelBold(true); // a format set from code
    EXPECT_FALSE(puoannullare(testo));
}
