#pragma once
// The recalculation panel `selpre` of the product form: which prices of the product to roll
// up from its sheet (or from every sheet), the raise into sale price 2 and the rounding.

#include "masters/ambpro/costing.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

namespace ambpro {

class Program;

class Selpre
{
public:
    Selpre(forms::Form& form, Program& program);

    forms::Frame frame;
    // 0 refresh the component prices, 1 purchase price, 2 sale price 1, 4 sale price 2.
    forms::ControlArray<forms::CheckBox> rica;
    // The percentage that raises the sale price, between the caption of rica(4) and "(%)".
    forms::ControlArray<forms::TextBox> pre;
    forms::Label percento;
    forms::Label arrotondamenti;
    // In the order of amb::articles::Arrotondamento: "1", "10", "100", "0,1", none.
    forms::ControlArray<forms::OptionButton> arro;
    // 2 runs the recalculation, 3 closes the panel.
    forms::ControlArray<forms::ImageButton> command3d6;

    // Opens the panel for sheet `sheet` (0: every sheet in use), the controls set from the
    // choices of the earlier opening and the percentage emptied.
    void open(int32_t sheet);
    // The choices as the controls hold them now.
    CostingOptions options() const;
    int32_t sheet() const { return sheet_; }

private:
    Program& program_;
    int32_t sheet_ = 0;
};

} // namespace ambpro
