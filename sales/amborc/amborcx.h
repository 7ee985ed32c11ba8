#pragma once
// The header dialog of a new order `amborcx` ("Selezione cliente"): each opening from the
// register proposes the next order number, today's date as order and expected fulfilment
// date, empty references and the first customer of the name index; the confirmation checks
// the two dates (exactly dd/mm/yyyy) and the customer and hands the customer's record number
// over to the new order's rows. The dialog then stays loaded, hidden: the rows window reads
// its boxes when it saves.

#include "common/orders/order_windows.h"

namespace amborc {

class Program;

// The caller code of this dialog for the selection list.
inline constexpr int codiceAmborcx = 51;

class Amborcx : public amb::orders::NewOrderHeader
{
public:
    explicit Amborcx(Program& program);
};

} // namespace amborc
