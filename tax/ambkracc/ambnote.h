#pragma once
// The certificate template editor `ambnote` ("Gestione prospetti"): the company's template
// `ambkracc.txt` in rich text, with the field list that drops a marker "$$$nnn$$$" at the
// caret (fields 001 .. 100), stored as RTF by "Memorizza", left by "Abbandona" after its
// question. A store that fails is told naming the file and the editor stays open with the text;
// the close box asks as "Abbandona" does when the text was changed.

#include "common/ambnote/note_editor.h"
#include "platform/forms/forms.h"

namespace ambkracc {

class Program;

// `bottone` indexes.
inline constexpr int prospettoAbbandona = 0;
inline constexpr int prospettoMemorizza = 1;

class Ambnote : public forms::Form
{
public:
    explicit Ambnote(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::Toolbar Toolbar{*this, "Toolbar", {240, 120, 8700, 420}};
    forms::ComboBox Combo3{*this, "Combo3", {9060, 150, 4680, 315}};
    forms::ComboBox Combo4{*this, "Combo4", {13800, 150, 810, 315}};
    forms::RichTextBox testo{*this, "testo", {240, 720, 14460, 6150}};
    forms::Label Label2{*this, "Label2", {300, 7440, 3375, 255}, nullptr, "Inserisci campo"};
    forms::ComboBox Combo2{*this, "Combo2", {6960, 7380, 7695, 315}, nullptr,
                           forms::ComboBox::Style::DropDownList};
    forms::ControlArray<forms::ImageButton> bottone{*this, "bottone", 2, [](int i) {
        return forms::Rect{i == 0 ? 13500 : 12300, 8010, 1155, 375};
    }};
    forms::Label nomefile{*this, "nomefile", {9840, 3540, 1590, 300}};
    forms::Label errore{*this, "errore", {10140, 3960, 1110, 285}};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

    // Whether the text was changed since it was loaded.
    bool modificato() const { return modificato_; }

private:
    void Form_Load();
    void memorizza();
    bool abbandona();

    Program& program_;
    amb::ambnote::NoteEditor editor_;
    bool caricamento_ = false;
    bool modificato_ = false;
    bool chiusura_ = false; // the window closes by its own buttons: nothing more to ask
};

} // namespace ambkracc
