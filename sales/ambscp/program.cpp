/*
 * Builds the windows, handing each to own() and keeping plain pointers to them; ambscp_ must be
 * set before makeCustomerList, which is given its name box.
 */
#include "sales/ambscp/program.h"

#include "common/ambsel/ambsel.h"
#include "sales/ambscp/ambscp.h"
#include "sales/ambscp/ambscpt.h"
#include "sales/ambscp/ambscpx.h"

namespace ambscp {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    ambscp_ = &own(std::make_unique<Ambscp>(*this));
    setMainForm(*ambscp_);
    ambscpt_ = &own(std::make_unique<Ambscpt>(*this));
    ambscpx_ = &own(std::make_unique<Ambscpx>(*this));
    makeCustomerList(chiamante, "ambSCP", *ambscp_, ambscp_->nome);
}

} // namespace ambscp
