#include "sales/ambemp/program.h"

#include "common/ambsel/ambsel.h"
#include "sales/ambemp/ambemp.h"

namespace ambemp {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    ambemp_ = &own(std::make_unique<Ambemp>(*this));
    setMainForm(*ambemp_);
    ambsel_ = &makeCustomerList(condivisi.chiamante);
    amb::ambsel::registraChiamante(*ambsel_, "ambemp", *ambemp_, ambemp_->nome);
}

} // namespace ambemp
