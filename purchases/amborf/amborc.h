#pragma once
// The main window `amborc` ("Gestione ordini fornitori"): the register of the company's
// supplier orders in `ambrelo.orf`, one row per block, the supplier's name from `ambrelo.for`;
// a click on a row opens the order, the button bar starts a new order, the receipt and the
// order reports, reloads the list and ends the program, and the `srtt` link compacts the
// archive. Its Load handler is the program's start-up.

#include "common/docedit/order_register.h"

namespace amborf {

class Program;

class Amborc : public amb::docedit::RegistroOrdiniDi<Program>
{
public:
    explicit Amborc(Program& program);
};

} // namespace amborf
