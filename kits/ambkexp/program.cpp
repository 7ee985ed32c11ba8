#include "kits/ambkexp/program.h"

#include "kits/ambkexp/ambkexp.h"

namespace ambkexp {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    // The export reads the company's archives itself.
    wantsCompanyFolder = true;
    ambkexp_ = &own(std::make_unique<Ambkexp>(*this));
    setMainForm(*ambkexp_);
}

} // namespace ambkexp
