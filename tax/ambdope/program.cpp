#include "tax/ambdope/program.h"

#include "tax/ambdope/ambdope.h"

namespace ambdope {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    ambdope_ = &own(std::make_unique<Ambdope>(*this));
    setMainForm(*ambdope_);
}

void Program::apriarchivicom(std::optional<int> second)
{
    files().close();
    files().open(install(), company, second);
}

} // namespace ambdope
