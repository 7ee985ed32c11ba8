#pragma once
// The order choice `ambftro` ("Seleziona ordine da importare"): the orders placed with the
// invoice's supplier that are not deleted, from the supplier-order archive. A click on an order
// hands its position to the rows form, which imports its rows; "Esci" goes back without one.
// The rows form shows it modal, so that its rows take no input meanwhile.

#include "platform/forms/controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"

namespace ambftr {

class Program;

class Ambftro : public forms::Form
{
public:
    explicit Ambftro(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::FlexGrid elenco{*this, "elenco", {240, 600, 14475, 6435}};
    forms::Label Label1{*this, "Label1", {240, 7200, 14475, 495}};
    // The exit button: its picture and its text "Esci" in one image button.
    forms::ImageButton indice{*this, "indice", {13560, 8010, 1155, 375}, nullptr, "Esci"};

    // Fills the list with the supplier's orders.
    void caricaordiniftr();

private:
    void Form_Load();
    void elenco_Click();
    void esci();

    Program& program_;
};

} // namespace ambftr
