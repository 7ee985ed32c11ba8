/*
 * Builds the kit's window, gives its ownership to the skeleton base and makes it the main form.
 */
#include "kits/ambkmenu/program.h"

#include "kits/ambkmenu/ambkmenu.h"

namespace ambkmenu {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    ambkmenu_ = &own(std::make_unique<Ambkmenu>(*this));
    setMainForm(*ambkmenu_);
}

} // namespace ambkmenu
