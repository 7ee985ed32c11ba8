/*
 * Ties the shared stored-order window to customer orders by supplying the order archive, the
 * reader of customer records and the captions.
 */
#include "sales/amborc/amborcz.h"

#include "sales/amborc/program.h"

namespace amborc {

Amborcz::Amborcz(Program& program)
    : StoredOrderRows(
          amb::orders::OrderProgram::of(program), {}, program.finestreOrdini(), program.files().orc,
          amb::orders::letturaControparte(program.app(), program.files().cli,
                                          [](const amb::records::RecCliente& c) { return c; }),
          "Modifica ordine clienti", "Cliente", "Ordine clienti")
{
}

} // namespace amborc
