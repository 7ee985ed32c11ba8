/*
 * Builds the replenishment's header window from the shared fulfilment header, giving it its title
 * and the register window `ambdep`.
 */
#include "purchases/ambdep/amborcc.h"

#include "purchases/ambdep/ambdep.h"
#include "purchases/ambdep/amborcr.h"
#include "purchases/ambdep/program.h"

namespace ambdep {

std::unique_ptr<amb::docheader::TestataEvasione> nuovoamborcc(Program& program)
{
    return amb::docheader::testataevasione(program, "Reintegro conto deposito", program.ambdep());
}

} // namespace ambdep
