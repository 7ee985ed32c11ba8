#include "purchases/amborf/amborcz.h"

#include "purchases/amborf/amborcs.h"
#include "purchases/amborf/program.h"

namespace amborf {

Amborcz::Amborcz(Program& program)
    : StoredOrderRows(
          amb::orders::OrderProgram::of(program), varianteFornitori, program.finestreOrdini(),
          program.files().orf,
          [&program](long n) { return vistafornitore(program.files().forn.get(n)); },
          "Modifica ordine fornitori", "Fornitore", "Ordine fornitore")
{
}

} // namespace amborf
