#pragma once
// What every rich-text editor window `ambnote` of the suite does alike: its 20-button
// toolbar (19 without the closing separator), the font name and size boxes, the toolbar that follows the selection, the
// formatting and clipboard commands, numbering of the whole text, the Tab typed into the
// text and the merge marker. The window owns the controls and its own start-up, buttons and
// files; it makes one NoteEditor over its controls, which wires their events.
//
//     NoteEditor editor{*this, testo, Toolbar, Combo3, Combo4, CMDialog1,
//                       {.tabInsertion = true, .undo = false}};
//     // Form_Load:
//     editor.avvio();

#include "platform/forms/forms.h"

#include <string>
#include <string_view>

namespace amb::ambnote {

// Which of the shared behaviours a program's editor has.
struct Options
{
    bool tabInsertion = true; // a Tab in the text inserts a tab character
    bool undo = false;        // "annulla" undoes the last change (else it does nothing)
    bool finalSeparator = true; // a separator closes the toolbar as its 20th button
};

// Toolbar positions (1-based) of the buttons that the commands and the feedback use.
enum ToolbarButton : int {
    grassetto = 1,
    corsivo = 2,
    sott = 3,
    barrato = 4,
    colorefont = 5,
    font = 6,
    taglia = 8,
    copia = 9,
    incolla = 10,
    elimina = 11,
    annulla = 13,
    sx = 15,
    centro = 16,
    dx = 17,
    puntato = 18,
    numerato = 19,
};

// The whole text numbered: "1. " before it, a line break after it, and "k. " after every
// line break that still has something other than blanks or one more line break behind it.
std::string numera(std::string_view plain);

// The merge marker of a code: "$$$", the code in three digits, "$$$".
std::string marcatore(int code);

class NoteEditor
{
public:
    NoteEditor(forms::Form& form, forms::RichTextBox& testo, forms::Toolbar& toolbar,
               forms::ComboBox& combo3, forms::ComboBox& combo4, forms::CommonDialog& dialog,
               Options options);

    // The shared start-up: "sx" pressed, the printer's fonts in Combo3 in their order, the
    // even sizes 8 to 72 in Combo4. The window's own steps follow.
    void avvio();

    // The selection is replaced by a blank, the marker of the first three characters of
    // `entry`, and a blank; the focus returns to the text.
    void inseriscicampo(const std::string& entry);

    // The toolbar follows the selection: attribute buttons pressed when the whole selection
    // has the attribute, alignment and bullet buttons when every selected paragraph has it.
    void aggiornatoolbar();
    // The command of the toolbar button `key`, after the click changed its state.
    void comando(const std::string& key);

private:
    void Combo4_GotFocus();
    void allinea(forms::Alignment a, int pressed);

    forms::Form& form_;
    // The toolbar's pictures: icons of the desktop's theme.
    forms::ImageList immagini_;
    forms::RichTextBox& testo_;
    forms::Toolbar& toolbar_;
    forms::ComboBox& combo3_;
    forms::ComboBox& combo4_;
    forms::CommonDialog& dialog_;
    Options options_;
    int ultimotasto_ = 0; // the code of the last key pressed down in the text
};

} // namespace amb::ambnote
