#pragma once
// The selectors of a document to copy: `ambemff` lists every issued invoice not deleted, of
// any customer; `ambemfp` the customer's quotes not deleted. One click on a listed document
// chooses it and hands step 14 (invoice: the two names of its rows file in the settings'
// elements 20 and 10) or 13 (quote: its ordinal in `numpreventivo`) to the composition
// window; the exit button leaves with no choice.

#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"

namespace ambemf {

class Program;

class SelettoreDaImportare : public forms::Form
{
public:
    enum class Fonte { Fatture, Preventivi };
    SelettoreDaImportare(Program& program, Fonte fonte);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 9000, 8550}};
    forms::FlexGrid elenco{*this, "elenco", {240, 240, 8400, 7080}};
    forms::Label Label1{*this, "Label1", {240, 7440, 6900, 660}};
    forms::ControlArray<forms::ImageButton> bottone{*this, "bottone", 1, [](int) {
        return forms::Rect{7440, 7860, 1200, 375};
    }};

    Fonte fonte() const { return fonte_; }
    // caricafattureemf / caricapreventiviemf.
    void carica();

private:
    void Form_Load();
    void elenco_Click();
    void esci();
    void torna();

    Program& program_;
    Fonte fonte_;
};

} // namespace ambemf
