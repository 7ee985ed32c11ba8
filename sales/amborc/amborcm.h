#pragma once
// The change-of-customer dialog of a stored order `amborcm` ("Modifica cliente"): loaded and
// filled by the stored-order window from the order and its customer, shown by its "Cliente"
// command. The customer is browsed or searched as in the new-order header; the header of the
// order may be edited in its boxes. Its confirmation makes the customer shown the order's and
// hides it; its close box hides it too, keeping its boxes, and shows the order again. The
// dialog writes nothing: the order window's save reads its boxes.

#include "common/orders/order_windows.h"

namespace amborc {

class Program;

// The caller code of this dialog for the selection list.
inline constexpr int codiceAmborcm = 52;

class Amborcm : public amb::orders::ChangeDialog
{
public:
    explicit Amborcm(Program& program);
};

} // namespace amborc
