#pragma once
// The main window of the accounting movements list: the period "Dalla data" / "Alla data", the
// description prefix, the amount moved, "partite zoppe" only, the accounts' descriptions, and
// the list. Button 4 fills it, as a click on either check box does; print and PDF
// (movimenticontabili.pdf) give the grid as it stands.

#include "common/reportprogram/report_program.h"

#include <array>
#include <span>
#include <string>

namespace ambstim {

class Program;

// The amount of the amount filter: a decimal comma counts ("150,50" is 150.50, the points
// before it then being thousands separators), a point does without one; 0 for an empty or
// non-numeric text.
double importoFiltro(const std::string& text);

class Ambstim : public amb::reportprogram::FrameWindow
{
public:
    explicit Ambstim(Program& program);

    forms::Label Label1{*this, "Label1", {240, 6960, 1000, 255}, nullptr, "Dalla data"};
    forms::Label Label2{*this, "Label2", {2820, 6960, 900, 255}, nullptr, "Alla data"};
    forms::ControlArray<forms::DatePicker> text1{
        *this, "text1", 2, [](int i) {
            return forms::Rect{i == 0 ? 1260 : 3720, 6900, 1400, 315};
        }};
    forms::CheckBox zop{
        *this, "zop", {5600, 6930, 3800, 255}, nullptr, "Visualizza solo partite zoppe"};
    forms::CheckBox vis{*this,
                        "vis",
                        {9600, 6930, 5000, 255},
                        nullptr,
                        "Visualizza descrizione completa dei conti"};
    forms::Label Label3{*this,
                        "Label3",
                        {240, 7440, 3900, 255},
                        nullptr,
                        "Cerca i movimenti la cui descrizione inizia con"};
    forms::TextBox Text2{*this, "Text2", {4200, 7380, 4400, 315}};
    forms::Label Label4{*this,
                        "Label4",
                        {240, 7920, 3900, 255},
                        nullptr,
                        "Cerca movimenti con conti movimentati per Euro"};
    forms::TextBox Text3{*this, "Text3", {4200, 7860, 1800, 315}};

    // Fills the grid with the entries of the selection (button 4, `zop`, `vis`).
    void elaboramovimenti();
    void elabora() override { elaboramovimenti(); }

protected:
    std::span<const amb::report::GridColumn> colonne() const override;
    std::span<const amb::report::ListingColumn> colonneStampa() const override;
    std::span<forms::DatePicker* const> date() override;
    void avviata() override;

private:
    std::array<forms::DatePicker*, 2> date_{};
};

} // namespace ambstim
