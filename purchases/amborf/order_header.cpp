/*
 * Gathers what the header windows need from the program.
 */
#include "purchases/amborf/order_header.h"

#include "common/ambsel/ambsel.h"
#include "purchases/amborf/program.h"

namespace amborf {

amb::docheader::HeaderContext contestoFornitori(Program& program)
{
    OrderFiles& f = program.files();
    // The list is passed as a function because Program builds amborcx and amborcm before it
    // creates the list.
    return {program.install(),
            f.tot,
            nullptr,
            nullptr,
            program.tabelle(),
            [&program] { program.caricatabelle(); },
            program.codicechiamante,
            [&program]() -> amb::ambsel::Ambsel& { return program.ambsel(); },
            &f.forn,
            &f.suppliers};
}

} // namespace amborf
