#pragma once
// The choice of the order rows to receive `amborcr` ("Evasione ordini") of the supplier
// orders: the fulfilment's choice of rows over `ambrelo.orf` with the supplier variant: no
// DDT, the grid disabled while a quantity is typed, and the first received row's order
// choosing the price basis of the receipt rows form `amborca`.

#include "common/fulfilment/order_choice.h"

#include <memory>

namespace amborf {

class Program;

std::unique_ptr<amb::fulfilment::SceltaProgramma> nuovoamborcr(Program& program);

} // namespace amborf
