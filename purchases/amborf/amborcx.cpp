/*
 * Builds the new-order header from the shared NewOrderHeader, with the supplier archives and the
 * supplier orders' counter slot.
 */
#include "purchases/amborf/amborcx.h"

#include "purchases/amborf/order_header.h"
#include "purchases/amborf/program.h"

namespace amborf {

Amborcx::Amborcx(Program& program)
    : NewOrderHeader(program.app(), contestoFornitori(program), program.finestreOrdini(),
                     amb::records::CounterSlot::OrdiniFornitori)
{
}

} // namespace amborf
