#pragma once
// The layout editor "Gestione prospetti": the letter in rich text with its merge markers and
// its description; saves the index record and the layout file, copies another layout's text,
// loads an RTF file from disk.

#include "common/ambnote/note_editor.h"
#include "platform/forms/forms.h"
#include "platform/forms/typed_work.h"

namespace ambkmail {

class Program;

class Ambnote : public forms::Form
{
public:
    explicit Ambnote(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 12000, 8550}};
    forms::Toolbar Toolbar{*this, "Toolbar", {120, 120, 11700, 420}};
    forms::ComboBox Combo3{*this, "Combo3", {120, 600, 3200, 315}};
    forms::ComboBox Combo4{*this, "Combo4", {3400, 600, 900, 315}};
    forms::RichTextBox testo{*this, "testo", {120, 1020, 11700, 5700}};
    forms::Label Label1{*this, "Label1", {120, 6870, 4300, 255}, nullptr,
                        "Nome di riferimento attributi al prospetto"};
    forms::TextBox Text2{*this, "Text2", {4500, 6840, 7320, 315}};
    forms::Label Label2{*this, "Label2", {120, 7320, 1400, 255}, nullptr, "Inserisci campo"};
    forms::ComboBox Combo2{*this, "Combo2", {1600, 7290, 4300, 315}, nullptr,
                           forms::ComboBox::Style::DropDownList};
    forms::ControlArray<forms::ImageButton> bottone{*this, "bottone", 8, [](int i) {
        // Shown: 6, 1, 7, 2, 0 from the left; the others are not used by this editor.
        static constexpr int place[8] = {4, 1, 3, 0, 0, 0, 0, 2};
        return forms::Rect{5300 + place[i] * 1300, 8010, 1200, 375};
    }};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

    // The layout being edited, 0 for one not stored yet.
    int prospetto() const { return numero_; }
    // Copies the text of layout m (the choice list's answer); 0 copies nothing.
    void copiaprospetto(int m);

private:
    // The description and the text as loaded: what differs from them is typed work.
    forms::TypedWork typed_{{&Text2, &testo}};
    void Form_Load();
    void bottone_Click(int index);
    void salva();
    void elimina();

    Program& program_;
    amb::ambnote::NoteEditor editor_;
    int numero_ = 0;
    bool illeggibile_ = false; // the layout's index record could not be read: no save
};

} // namespace ambkmail
