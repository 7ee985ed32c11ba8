/*
 * Builds the program's windows and names the body file of the clicked DDT, by serial or in the
 * older form.
 */
#include "sales/ambble/program.h"

#include "common/ambsel/ambsel.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "sales/ambble/ambble.h"
#include "sales/ambble/ambblem.h"
#include "sales/ambble/ambbles.h"
#include "sales/ambble/ambblex.h"

namespace ambble {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    ambble_ = &own(std::make_unique<Ambble>(*this));
    setMainForm(*ambble_);
    ambblex_ = &own(std::make_unique<Ambblex>(*this));
    ambblem_ = &own(std::make_unique<Ambblem>(*this));
    ambbles_ = &own(std::make_unique<Ambbles>(*this));
    // Must follow the creation of ambblex_, which is null until then and dereferenced here.
    makeCustomerList(codicechiamante, "ambble", *ambblex_, ambblex_->nome);
}

std::string Program::corpoSeriale() const
{
    return companyFile("b" + nomecorpo.serial);
}

std::string Program::corpoPrecedente() const
{
    // substr(1) drops the prefix's backslash, so the prefix must not be empty; trim removes the
    // blank str puts before a positive number: "\bll", 45 and ".a24" give "bll45.a24".
    return companyFile(nomecorpo.prefisso.substr(1) + vb::trim(vb::str(numerocorrente)) +
                       nomecorpo.suffisso);
}

} // namespace ambble
