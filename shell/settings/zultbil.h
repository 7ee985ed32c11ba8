#pragma once
// The invoice types of the current company ("Tabella tipologia fatture"): 100 issued-invoice
// types (group 7 of `ambrelo.tab`) and 100 received-invoice types with their deductible
// percentage (group 8, 95 + 5 characters a line). Entries 99 and 100 of the issued types are
// given their reserved names when blank.

#include "shell/settings/table_form.h"

#include <array>

namespace amb::settings {

inline constexpr const char* tipoReverseCharge = "Fatture integrate operazioni Reverse Charge";
inline constexpr const char* tipoIntracomunitarie = "Fatture integrate operazioni Intracomunitarie";

class Zultbil : public TableForm
{
public:
    explicit Zultbil(Context& context);

    forms::Frame Frame1{*this,
                        "Frame1",
                        {240, 420, 14475, 6375},
                        nullptr,
                        "Tabella tipologie fatture per la composizione del bilancino di "
                        "contabilità semplificata"};
    forms::Label Label1{
        *this, "Label1", {180, 420, 6495, 255}, &Frame1, "Fatture emesse (ricavi)          "};
    forms::Label Label2{
        *this, "Label2", {6780, 420, 6495, 255}, &Frame1, "Fatture ricevute (costi)          "};
    forms::Label Label3{*this, "Label3", {13320, 420, 615, 255}, &Frame1, "%Detr.  "};
    forms::ControlArray<forms::TextBox> text1;
    forms::ControlArray<forms::TextBox> text2;
    forms::ControlArray<forms::TextBox> sc4;
    forms::VScrollBar selpag{*this, "selpag", {14040, 720, 285, 5385}, &Frame1};
    forms::Label Label4{*this, "Label4", {120, 7020, 14535, 435}};
    forms::Label Label5{*this, "Label5", {120, 7560, 14535, 255}};

    static constexpr int entries = 100;

private:
    void Form_Load();
    void leggitabelle();
    bool scrivitabelle();
    bool conferma() override;

    // values_[entry][0 .. 2]: issued type, received type, deductible percentage.
    std::array<std::array<std::string, 3>, entries + 1> values_;
    PagedList list_;
};

} // namespace amb::settings
