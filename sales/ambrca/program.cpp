/*
 * Supplies the name, caption and notice text to the shared notice program and adds no behaviour of
 * its own.
 */
#include "sales/ambrca/program.h"

namespace ambrca {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : NoticeProgram(host, std::move(install), std::move(arguments), "ambrca", "Vendita al banco",
                    "La vendita al banco non è disponibile in questa versione di Ambrelo")
{
}

} // namespace ambrca
