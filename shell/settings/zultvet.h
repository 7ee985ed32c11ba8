#pragma once
// The carriers of the current company ("Tabella vettori"): values 2 .. 5 of the transport
// table of `ambrelo.tab`, entries 1 .. 40. Value 5 is the identification line: "*", the
// country code (2), the tax code (16), the fiscal code (16), blanks up to character 501 and
// "*" at 502. Values 0 and 1 (reasons, appearance of the goods) pass through unchanged.

#include "shell/settings/table_form.h"

#include <array>

namespace amb::settings {

class Zultvet : public TableForm
{
public:
    explicit Zultvet(Context& context);

    forms::Frame Frame1{
        *this, "Frame1", {240, 360, 14475, 6495}, nullptr, "Tabella vettori e tipologie trasporti"};
    forms::Label Label1{
        *this, "Label1", {180, 270, 3195, 255}, &Frame1, "Nome vettore o tipo di trasporto     "};
    forms::Label Label2{*this,
                        "Label2",
                        {3420, 270, 2955, 255},
                        &Frame1,
                        "Indirizzo a 1' riga di annotazioni     "};
    forms::Label Label3{
        *this, "Label3", {6420, 270, 2955, 255}, &Frame1, "Città o 2' riga di annotazioni     "};
    forms::Label Label4{
        *this, "Label4", {9420, 270, 2475, 255}, &Frame1, "ID Stato/Codice (fatture PA)     "};
    forms::Label Label5{*this, "Label5", {11940, 270, 1995, 255}, &Frame1, "Codice Fiscale     "};
    forms::ControlArray<forms::TextBox> text1;
    forms::ControlArray<forms::TextBox> text2;
    forms::ControlArray<forms::TextBox> text3;
    forms::ControlArray<forms::TextBox> text4;
    forms::ControlArray<forms::TextBox> text5;
    forms::ControlArray<forms::TextBox> sc4;
    forms::VScrollBar selpag{*this, "selpag", {14040, 540, 285, 5385}, &Frame1};
    // The note under the frame.
    forms::Label Label6{*this, "Label6", {360, 6960, 11500, 600}};

    static constexpr int entries = 40;
    // The identification line of a carrier without identification data.
    static std::string emptyIdentification();

private:
    void Form_Load();
    void leggitabelle();
    bool scrivitabelle();
    bool conferma() override;

    // ids_[entry][0 .. 2]: country code, tax code, fiscal code (values 6 .. 8).
    std::array<std::array<std::string, 3>, entries + 1> ids_;
    PagedList list_;
};

} // namespace amb::settings
