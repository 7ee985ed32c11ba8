#pragma once
// The open order rows `amborcr` ("Evasione ordini"): every still open row of the chosen
// customer's open orders, in archive order, and the marks of what the DDT carries: a click on
// the order number marks its whole order, a click on "Da evadere" the whole row, a click on
// "Evaso" opens the quantity box (Italian numbers, "*" for a text row, negatives refused).
// "Continua" (`evadiordini`) turns the marks into the rows form's lines and the program's
// deliveries, written at the confirmation; "Indietro" goes back to the register, writing
// nothing.

#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"

#include <string>

namespace amborc {

class Program;

// Columns of the grid.
inline constexpr int colonnaOrdine = 0;
inline constexpr int colonnaDaEvadere = 5;
inline constexpr int colonnaEvaso = 6;
inline constexpr int colonnaRecord = 7;
inline constexpr int colonnaBlocco = 8;
// Rows the grid shows at least, its title row included.
inline constexpr int righeMinime = 28;

class Amborcr : public forms::Form
{
public:
    explicit Amborcr(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14910, 8550}};
    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14475, 6435}};
    forms::TextBox quantita{*this, "quantita", {13320, 720, 1095, 285}};
    forms::CheckBox aggiorna{
        *this, "aggiorna", {11460, 7500, 3195, 195}, nullptr, "Aggiorna dati spedizione cliente"};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 2, [](int i) {
            return forms::Rect{i == 0 ? 13500 : 12300, 8010, 1155, 375};
        }};
    forms::ControlArray<forms::Label> Label1{
        *this, "Label1", 3, [](int i) {
            return forms::Rect{240, 7020 + 240 * i, 11115, 195};
        }};

    // Lists the open rows of the chosen customer's open orders.
    void caricadaevadere();
    // The next activation lists the rows afresh (a new fulfilment); later ones, after a
    // message box, keep the marks.
    void nuovaselezione() { elencare_ = true; }
    // A click in the grid on the current row, in column `colonna`.
    void elenco_Click(int colonna);
    // Enter in the quantity box.
    void quantita_KeyPress(int& key);
    // "Continua": the marks into the rows form and the program's deliveries.
    void evadiordini();

private:
    void Form_Load();
    void Form_Activate();
    void bottone_Click(int index);
    // The "Evaso" mark of row r from the quantity q ("*" for 0 when `testo`).
    void segna(int r, double q);
    std::string formato(double q) const;

    Program& program_;
    bool elencare_ = true;
};

} // namespace amborc
