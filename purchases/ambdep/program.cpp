#include "purchases/ambdep/program.h"

#include "common/ambsel/ambsel.h"
#include "common/docreports/docreports.h"
#include "purchases/ambdep/ambdep.h"
#include "purchases/ambdep/amborcm.h"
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
    // The list, schedule and card reports, each showing the register again when it closes.
    auto tabelleLette = [this]() -> const amb::archives::CodeTables& {
        caricatabelle();
        return tabelle();
    };
    auto& f = files();
    const amb::docreports::Archivi archivi{
        f.tot,
        f.cli,
        f.src,
        f.art,
        f.sra,
        amb::docreports::lettoreOrdini(f.arc, f.tot, amb::docreports::varianteDepositi.documenti),
        tabelleLette,
        primaattivazione};
    auto finestre = amb::docreports::finestreCustodia(reportContext(), archivi,
                                                      amb::docreports::varianteDepositi);
    for (size_t i = 0; i < finestre.size(); ++i) {
        reports_[i] = &own(std::move(finestre[i]));
        reports_[i]->showOnClose(*ambdep_);
    }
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

amb::docreports::DocReport& Program::report(int bottone)
{
    return *reports_.at(static_cast<size_t>(amb::docreports::finestraCustodia(bottone)));
}

} // namespace ambdep
