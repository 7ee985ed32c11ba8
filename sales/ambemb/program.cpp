/*
 * Hands the shared notice window this program's name, title and sentence; all its behaviour comes
 * from the base class.
 */
#include "sales/ambemb/program.h"

namespace ambemb {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : NoticeProgram(host, std::move(install), std::move(arguments), "ambemb",
                    "Emissione ricevute bancarie",
                    "L'emissione delle ricevute bancarie non è disponibile in questa versione di "
                    "Ambrelo")
{
}

} // namespace ambemb
