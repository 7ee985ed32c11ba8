#include "sales/ambcor/program.h"

#include "sales/ambcor/ambcor.h"

namespace ambcor {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    // The takings register opens the company's archives itself.
    wantsCompanyFolder = true;
    ambcor_ = &own(std::make_unique<Ambcor>(*this));
    setMainForm(*ambcor_);
}

} // namespace ambcor
