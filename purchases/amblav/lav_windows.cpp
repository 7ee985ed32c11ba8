/*
 * Binds the shared custody windows to the processing program, its variant and its current entry.
 */
#include "purchases/amblav/lav_windows.h"

#include "purchases/amblav/amblav.h"
#include "purchases/amblav/amborcm.h"
#include "purchases/amblav/amborcx.h"
#include "purchases/amblav/amborcz.h"
#include "purchases/amblav/program.h"

namespace amblav {

amb::custody::ProgrammaCustodia programmaLavorazione(Program& program)
{
    return amb::custody::ProgrammaCustodia::of(program, amb::archives::varianteLavorazione);
}

amb::custody::FinestreCustodia finestreDi(Program& program)
{
    // The lambda looks the register up when called and refers to `program`, which must outlive it.
    return amb::custody::finestreDi(program, program.lavorazionecorrente,
                                    [&program]() -> forms::Form& { return program.amblav(); });
}

} // namespace amblav
