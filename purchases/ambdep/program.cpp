#include "purchases/ambdep/program.h"

#include "common/ambsel/ambsel.h"
#include "purchases/ambdep/ambdep.h"
#include "purchases/ambdep/amborca.h"
#include "purchases/ambdep/amborcc.h"
#include "purchases/ambdep/amborcm.h"
#include "purchases/ambdep/amborcr.h"
#include "purchases/ambdep/amborcs.h"
#include "purchases/ambdep/amborcx.h"
#include "purchases/ambdep/amborcz.h"

namespace ambdep {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    ambdep_ = &own(std::make_unique<Ambdep>(*this));
    setMainForm(*ambdep_);
    amborcx_ = &own(std::make_unique<Amborcx>(*this));
    amborcs_ = &own(std::make_unique<Amborcs>(*this));
    amborcz_ = &own(std::make_unique<Amborcz>(*this));
    amborcm_ = &own(std::make_unique<Amborcm>(*this));
    ambsel_ = &makeCustomerList(codicechiamante);
    amb::ambsel::registraChiamante(*ambsel_, "ambdep", *amborcx_, amborcx_->nome);
    amb::ambsel::registraChiamante(*ambsel_, "ambdep", *amborcm_, amborcm_->nome);
    amborcc_ = &own(nuovoamborcc(*this));
    amborcr_ = &own(nuovoamborcr(*this));
    amborca_ = &own(nuovoamborca(*this));
    amb::ambsel::registraChiamante(*ambsel_, "ambdep", *amborcc_, amborcc_->nome);
}

amb::archives::ArchiviCustodia Program::archivi()
{
    auto& f = files();
    return {f.tot, f.arc, f.mag, f.art,
            [this](const std::string& name) { return companyFile(name); }};
}

std::string Program::companyFile(const std::string& name) const
{
    return install().companyFile(company, name);
}

} // namespace ambdep
