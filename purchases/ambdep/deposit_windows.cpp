/*
 * Binds the shared custody windows to this program's deposit variant, its current deposit and its
 * register window.
 */
#include "purchases/ambdep/deposit_windows.h"

#include "purchases/ambdep/ambdep.h"
#include "purchases/ambdep/amborcm.h"
#include "purchases/ambdep/amborcx.h"
#include "purchases/ambdep/amborcz.h"
#include "purchases/ambdep/program.h"

namespace ambdep {

amb::custody::ProgrammaCustodia programmaDeposito(Program& program)
{
    return amb::custody::ProgrammaCustodia::of(program, variante);
}

amb::custody::FinestreCustodia finestreDi(Program& program)
{
    // The register is passed as a callback holding a reference to the program, which must
    // therefore outlive it.
    return amb::custody::finestreDi(program, program.depositocorrente,
                                    [&program]() -> forms::Form& { return program.ambdep(); });
}

} // namespace ambdep
