#include "sales/amborc/program.h"

#include "sales/amborc/amborc.h"
#include "sales/amborc/amborcz.h"

namespace amborc {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    amborc_ = &own(std::make_unique<Amborc>(*this));
    setMainForm(*amborc_);
    amborcz_ = &own(std::make_unique<Amborcz>(*this));
}

} // namespace amborc
