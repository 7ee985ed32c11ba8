#pragma once
// The main window `ambiva` ("Gestione conteggi iva"): the working year's VAT grid by month,
// year and quarter, the second company whose invoices the settlement also counts (`prec`
// with the company list `Combo1`), and the buttons of the program's other windows. Its Load
// handler is the program's start-up.

#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "tax/ambiva/period_grid.h"

namespace ambiva {

class Program;

// `bottone` indexes.
inline constexpr int bottoneFine = 0;
inline constexpr int bottoneIvaVendite = 1;
inline constexpr int bottoneIvaAcquisti = 2;
inline constexpr int bottoneCorrispettivi = 3;
inline constexpr int bottoneLiquidazione = 4;
inline constexpr int bottoneRiepilogo = 5;
inline constexpr int bottoneQuadroVT = 6;
inline constexpr int bottoneImpostazioni = 7;

// Grid rows.
inline constexpr int rigaTotale = 14;
inline constexpr int rigaTrimestre = 16; // the first quarter; 17 .. 19 the others

class Ambiva : public forms::Form
{
public:
    explicit Ambiva(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::Label xx_versione{*this, "xx_versione", {13740, 60, 975, 255}};
    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14475, 6435}};
    forms::Label Label1{*this, "Label1", {300, 7020, 14415, 435}};
    forms::CheckBox prec{*this, "prec", {2400, 7560, 5295, 195}};
    forms::ComboBox Combo1{
        *this, "Combo1", {7860, 7500, 6795, 285}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 8, [](int i) {
            static constexpr int left[8] = {13440, 300, 1860, 3420, 4980, 6540, 8100, 11880};
            return forms::Rect{left[i], 8010, i == 0 ? 1245 : 1485, 375};
        }};

    // The second company chosen when `prec` was last ticked and accepted; none before.
    std::optional<int> secondaAzienda;
    // The amounts the grid shows, computed at load.
    const Griglia& griglia() const { return griglia_; }

private:
    void Form_Load();
    void bottone_Click(int index);
    void prec_Click();
    void Combo1_Click();
    void impostaelenco();
    void calcolaperiodi();
    void pulisciprospetto();
    void righeprospetto();
    void scriviriga(int riga, const CellePeriodo& c, bool detraibileDaColonne);
    void caricaaziende();

    Program& program_;
    Griglia griglia_;
    int guardia_ = 1; // 1 while prec_Click runs (and during the load)
};

} // namespace ambiva
