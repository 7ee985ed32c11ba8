/*
 * Creates both windows, hands their ownership to the skeleton and keeps plain pointers for the
 * accessors; ambstig becomes the main form.
 */
#include "reports/ambstig/program.h"

#include "reports/ambstig/ambstig.h"
#include "reports/ambstig/ambstigi.h"

namespace ambstig {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    ambstig_ = &own(std::make_unique<Ambstig>(*this));
    setMainForm(*ambstig_);
    ambstigi_ = &own(std::make_unique<Ambstigi>(*this));
}

} // namespace ambstig
