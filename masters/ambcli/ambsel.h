#pragma once
// The selection list of the customer program, "Selezione cliente": the live customers whose
// name holds the typed text, in name-index order. A pick hands the name back to the customer
// window's search box and sets the caller code to 99.

#include "platform/forms/controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"

namespace ambcli {

class Program;

class Ambsel : public forms::Form
{
public:
    explicit Ambsel(Program& program);

    forms::FlexGrid elenco{*this, "elenco", {120, 120, 11000, 6000}};
    forms::TextBox selnome{*this, "selnome", {120, 6200, 3000, 315}};
    forms::ImageButton indice{*this, "indice", {10500, 6300, 600, 375}, nullptr, "esci"};

    // Fills the grid from the index (the activation does it).
    void caricaselezione();
    // Rows filled (the heading row not counted).
    int righe() const { return righe_; }

private:
    void elenco_Click();
    void indice_Click();

    Program& program_;
    int righe_ = 0;
};

} // namespace ambcli
