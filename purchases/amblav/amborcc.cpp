/*
 * Builds the header window of a return by giving the shared testataevasione its title and the
 * register window.
 */
#include "purchases/amblav/amborcc.h"

#include "purchases/amblav/amblav.h"
#include "purchases/amblav/amborcr.h"
#include "purchases/amblav/program.h"

namespace amblav {

std::unique_ptr<amb::docheader::TestataEvasione> nuovoamborcc(Program& program)
{
    return amb::docheader::testataevasione(program, "Evasione lavorazione e scarico di magazzino",
                                           program.amblav());
}

} // namespace amblav
