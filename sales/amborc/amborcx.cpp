#include "sales/amborc/amborcx.h"

#include "sales/amborc/order_header.h"
#include "sales/amborc/program.h"

namespace amborc {

Amborcx::Amborcx(Program& program)
    : NewOrderHeader(program.app(), contestoOrdini(program), program.finestreOrdini(),
                     amb::records::CounterSlot::OrdiniClienti)
{
}

} // namespace amborc
