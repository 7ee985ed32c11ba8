#pragma once
// The change-of-supplier dialog of a stored order `amborcm` ("Modifica fornitore"): loaded and
// filled by the stored-order window from the order and its supplier, shown by its "Fornitore"
// command. Its confirmation makes the supplier shown the order's; its close box hides it,
// keeping its boxes, and shows the order again; an activation whose boxes were left on another
// supplier shows the order's again. The order window's save reads its boxes.

#include "common/orders/order_windows.h"

namespace amborf {

class Program;

// The caller code of this dialog for the selection list.
inline constexpr int codiceAmborcm = 52;

class Amborcm : public amb::orders::ChangeDialog
{
public:
    explicit Amborcm(Program& program);
};

} // namespace amborf
