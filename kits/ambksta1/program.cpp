/*
 * Hands the `fatturatoFornitori()` variant to the shared statistics program, whose behaviour it
 * takes over unchanged.
 */
#include "kits/ambksta1/program.h"

namespace ambksta1 {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : amb::kitstat::Program(host, std::move(install), std::move(arguments),
                            amb::kitstat::fatturatoFornitori())
{
}

} // namespace ambksta1
