/*
 * Creates the program's one window, owned through the skeleton base, and makes it the main form.
 */
#include "sales/ambemx/program.h"

#include "sales/ambemx/ambemx.h"

namespace ambemx {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    ambemx_ = &own(std::make_unique<Ambemx>(*this));
    setMainForm(*ambemx_);
}

} // namespace ambemx
