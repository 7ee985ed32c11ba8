#pragma once
// Frame VT `ambivav` ("Quadro VT - Ripartizione su base regionale delle operazioni verso
// consumatori finali"): the taxable amount and VAT of the issued invoices of a year, or of one
// month of it, split between final consumers and VAT subjects, and the final consumers' part
// by region. Shown by the main window, which it shows again when left; each activation puts
// the year and the whole-year period back and recomputes. Printed as it stands
// ("quadroVT.pdf").

#include "common/report/report_window.h"

#include <array>

namespace ambiva {

class Program;

// Grid rows of the totals.
inline constexpr int rigaTotaleVT = 2;
inline constexpr int rigaConsumatori = 3;
inline constexpr int rigaSoggettiIva = 4;
inline constexpr int rigaPrimaRegione = 7; // + the region index 0 .. 20
inline constexpr int righeVT = 27;

class Ambivav : public amb::report::ReportWindow
{
public:
    Ambivav(Program& program, const amb::report::ReportContext& context);

    forms::Label Label3{
        *this, "Label3", {240, 7140, 2700, 255}, nullptr, "Esamina le fatture dell'anno"};
    forms::TextBox Text{*this, "Text", {2940, 7110, 700, 285}};
    forms::Label Label1{*this, "Label1", {3900, 7140, 800, 255}, nullptr, "Periodo"};
    forms::ComboBox Combo1{
        *this, "Combo1", {4700, 7110, 2400, 315}, nullptr, forms::ComboBox::Style::DropDownList};

    // The PDF folder and the period list, its first entry chosen (which computes).
    void leggeimpostazioni();
    // Fills the grid for the year box and the period chosen (`elaboraquadrovt`).
    void elabora() override;

    // Per grid row 1 .. 27 the taxable amount and the VAT of the last computation.
    std::array<std::array<double, 2>, righeVT + 1> totali{};

private:
    PrintSpec printSpec() const override;
    void etichette();

    Program& program_;
};

} // namespace ambiva
