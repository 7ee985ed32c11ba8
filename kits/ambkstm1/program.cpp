/*
 * Hands the `venditeMagazzino()` variant to the shared statistics program; the constructor body
 * adds nothing.
 */
#include "kits/ambkstm1/program.h"

namespace ambkstm1 {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : amb::kitstat::Program(host, std::move(install), std::move(arguments),
                            amb::kitstat::venditeMagazzino())
{
}

} // namespace ambkstm1
