#pragma once
// The stored-order window `amborcz` ("Modifica ordine fornitori"), opened by a click on the
// register: on its first activation it reads the order the register names (`ordinecorrente`),
// puts its rows on the line editor with the received quantities in the "Evaso" cells and
// fills the change-of-supplier dialog `amborcm` from it. Its buttons go back to the register,
// save the order with its rows and the supplier and header of `amborcm` (taking the stored
// rows' open quantities off the articles' quantity ordered from suppliers and adding the
// edited ones), insert and delete lines, set up the printer, show `amborcm` and delete the
// order (after "Sei proprio sicuro?").

#include "common/orders/order_windows.h"

namespace amborf {

class Program;

class Amborcz : public amb::orders::StoredOrderRows
{
public:
    explicit Amborcz(Program& program);
};

} // namespace amborf
