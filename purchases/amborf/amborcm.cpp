/*
 * Builds the change-of-supplier dialog from the shared ChangeDialog, giving it the supplier
 * archives and its own caller code.
 */
#include "purchases/amborf/amborcm.h"

#include "purchases/amborf/order_header.h"
#include "purchases/amborf/program.h"

namespace amborf {

Amborcm::Amborcm(Program& program)
    : ChangeDialog(program.app(), contestoFornitori(program), program.finestreOrdini(),
                   codiceAmborcm, "Modifica fornitore")
{
}

} // namespace amborf
