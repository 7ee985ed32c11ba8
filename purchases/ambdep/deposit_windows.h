#pragma once
// The deposit program's side of the custody windows `amborcs`, `amborcz` and `amborcm`: their
// variant and the program's values and windows they use.

#include "common/custody/custody_windows.h"

namespace ambdep {

class Program;

// The deposits' windows: the deposit pick list, the e-mail box and the "Evaso" cells of a
// stored deposit; a stored deposit's rows follow `modoapertura`.
inline const amb::custody::VarianteFinestre finestreDeposito = {
    &amb::ambpref::depositi,
    "Eliminazione deposito",
    true,
    true,
    {13500, 12240, 120, 1380, 2640, 3900},
    false,
    true,
    false};

amb::custody::ProgrammaCustodia programmaDeposito(Program& program);
amb::custody::FinestreCustodia finestreDi(Program& program);

} // namespace ambdep
