#pragma once
// The selector of an invoice to copy, `ambemff`: it lists every issued invoice not deleted, of
// any customer. One click on a listed invoice chooses it and hands step 14 (the two names of
// its rows file in the settings' elements 20 and 10) to the composition window; the exit
// button leaves with no choice. The customer's quotes are picked in the shared quote list
// (common/ambpref/quote_pick.h), which hands step 13 over.

#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"

#include <string>

namespace ambemf {

class Program;

class SelettoreDaImportare : public forms::Form
{
public:
    explicit SelettoreDaImportare(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 9000, 8550}};
    forms::FlexGrid elenco{*this, "elenco", {240, 240, 8400, 7080}};
    forms::Label Label1{*this, "Label1", {240, 7440, 6900, 660}};
    forms::ControlArray<forms::ImageButton> bottone{*this, "bottone", 1, [](int) {
                                                        return forms::Rect{7440, 7860, 1200, 375};
                                                    }};

    // caricafattureemf.
    void carica();

private:
    void Form_Load();
    void elenco_Click();
    void esci();
    void torna();

    Program& program_;
    // The memory the invoices are read into, kept from one fill to the next.
    std::string letture_;
};

} // namespace ambemf
