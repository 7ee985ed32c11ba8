/*
 * Selects the `fatturatoClienti()` variant for the shared statistics program; the constructor body
 * adds nothing.
 */
#include "kits/ambkstv1/program.h"

namespace ambkstv1 {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : amb::kitstat::Program(host, std::move(install), std::move(arguments),
                            amb::kitstat::fatturatoClienti())
{
}

} // namespace ambkstv1
