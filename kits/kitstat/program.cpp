#include "kits/kitstat/program.h"

#include "kits/kitstat/statistica.h"

namespace amb::kitstat {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments,
                 const Variante& variante)
    : Skeleton(host, std::move(install), std::move(arguments)), corrente(err()), confronto(err()),
      variante_(variante)
{
    // The statistics open the company's archives themselves, at each pass.
    wantsCompanyFolder = true;
    statistica_ = &own(std::make_unique<Statistica>(*this, variante_));
    setMainForm(*statistica_);
}

Program::~Program()
{
    corrente.close();
    confronto.close();
}

} // namespace amb::kitstat
