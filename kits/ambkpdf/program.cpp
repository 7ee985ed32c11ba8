#include "kits/ambkpdf/program.h"

#include "kits/ambkpdf/ambkpdf.h"

namespace ambkpdf {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    // The company's PDF settings are a file of its folder.
    wantsCompanyFolder = true;
    ambkpdf_ = &own(std::make_unique<Ambkpdf>(*this));
    setMainForm(*ambkpdf_);
}

} // namespace ambkpdf
