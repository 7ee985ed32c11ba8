/*
 * Gathers what the header windows need from the program. The code tables and the selection window
 * are reached through callbacks, so neither is called for until needed.
 */
#include "sales/amborc/order_header.h"

#include "common/ambsel/ambsel.h"
#include "sales/amborc/program.h"

namespace amborc {

amb::docheader::HeaderContext contestoOrdini(Program& program)
{
    return {
        program.install(),       program.files().tot,
        &program.files().cli,    &program.files().customers,
        program.tabelle(),       [&program] { program.caricatabelle(); },
        program.codicechiamante, [&program]() -> amb::ambsel::Ambsel& { return program.ambsel(); }};
}

} // namespace amborc
