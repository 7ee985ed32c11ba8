#include "sales/amborc/amborcz.h"

#include "sales/amborc/program.h"

namespace amborc {

Amborcz::Amborcz(Program& program)
    : StoredOrderRows(
          amb::orders::OrderProgram::of(program), {}, program.finestreOrdini(), program.files().orc,
          [&program](long n) { return program.files().cli.get(n); }, "Modifica ordine clienti",
          "Cliente", "Ordine clienti")
{
}

} // namespace amborc
