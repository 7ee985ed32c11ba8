#include "sales/amborc/amborcm.h"

#include "sales/amborc/order_header.h"
#include "sales/amborc/program.h"

namespace amborc {

Amborcm::Amborcm(Program& program)
    : ChangeDialog(program.app(), contestoOrdini(program), program.finestreOrdini(), codiceAmborcm,
                   "Modifica cliente")
{
}

} // namespace amborc
