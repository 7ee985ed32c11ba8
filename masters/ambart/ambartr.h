#pragma once
// The price preview "Ricalcolo prezzi articoli": for each article that the recalculation of
// the utilities panel selects, in code order, its three prices now and as the recalculation
// will write them. It computes once when it opens, from the panel as it stands, and writes
// nothing.

#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"

namespace ambart {

class Program;

class Ambartr : public forms::Form
{
public:
    explicit Ambartr(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14475, 6435}};
    forms::ControlArray<forms::ImageButton> bottone{*this, "bottone", 1, [](int) {
                                                        return forms::Rect{13500, 8010, 1155, 375};
                                                    }};

    // Fills the grid from the panel and `tiporicalcolo`.
    void ricalcolaprezzi();

private:
    Program& program_;
};

} // namespace ambart
