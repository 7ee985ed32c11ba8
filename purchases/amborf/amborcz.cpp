/*
 * Adapts the shared stored-order window to suppliers, using the same variant and supplier view as
 * the new-order rows, so both windows treat a supplier's discounts and price choice alike.
 */
#include "purchases/amborf/amborcz.h"

#include "purchases/amborf/amborcs.h"
#include "purchases/amborf/program.h"

namespace amborf {

Amborcz::Amborcz(Program& program)
    : StoredOrderRows(
          amb::orders::OrderProgram::of(program), varianteFornitori, program.finestreOrdini(),
          program.files().orf,
          amb::orders::letturaControparte(program.app(), program.files().forn, vistafornitore),
          "Modifica ordine fornitori", "Fornitore", "Ordine fornitore")
{
}

} // namespace amborf
