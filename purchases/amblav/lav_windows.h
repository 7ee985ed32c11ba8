#pragma once
// The processing program's side of the custody windows `amborcs`, `amborcz` and `amborcm`:
// their variant and the program's values and windows they use.

#include "common/custody/custody_windows.h"

namespace amblav {

class Program;

// The entries' windows: the entry pick list, no e-mail box and no "Evaso" cells; the focus
// goes back to the first article cell at each activation of a new entry's rows.
inline const amb::custody::VarianteFinestre finestreLavorazione = {
    &amb::ambpref::lavorazioni,
    "Eliminazione lavorazione",
    false,
    false,
    {13500, 12300, 300, 1830, 3360, 4890},
    true,
    false,
    true};

amb::custody::ProgrammaCustodia programmaLavorazione(Program& program);
amb::custody::FinestreCustodia finestreDi(Program& program);

} // namespace amblav
