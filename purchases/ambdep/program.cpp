/*
 * Builds the deposit program's windows once, in the constructor, and connects those that ask for a
 * customer to the selection list. The windows belong to the program through `own`; the members are
 * plain pointers to them, which the accessors dereference unchecked, so they can be used only
 * after their window is built. The other methods give the saves their archives and find the report
 * behind a register button.
 */
#include "purchases/ambdep/program.h"

#include "common/ambsel/ambsel.h"
#include "common/docreports/docreports.h"
#include "purchases/ambdep/ambdep.h"
#include "purchases/ambdep/amborca.h"
#include "purchases/ambdep/amborcc.h"
#include "purchases/ambdep/amborccc.h"
#include "purchases/ambdep/amborcm.h"
#include "purchases/ambdep/amborcr.h"
#include "purchases/ambdep/amborcrr.h"
#include "purchases/ambdep/amborcs.h"
#include "purchases/ambdep/amborcx.h"
#include "purchases/ambdep/amborcz.h"

namespace ambdep {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    // Comes first because it is the main form and the reports below need it as the window to
    // return to.
    ambdep_ = &own(std::make_unique<Ambdep>(*this));
    setMainForm(*ambdep_);
    amborcx_ = &own(std::make_unique<Amborcx>(*this));
    amborcs_ = &own(std::make_unique<Amborcs>(*this));
    amborcz_ = &own(std::make_unique<Amborcz>(*this));
    amborcm_ = &own(std::make_unique<Amborcm>(*this));
    // The list has to exist before the registrations, and each window before its own.
    ambsel_ = &makeCustomerList(codicechiamante);
    amb::ambsel::registraChiamante(*ambsel_, "ambdep", *amborcx_, amborcx_->nome);
    amb::ambsel::registraChiamante(*ambsel_, "ambdep", *amborcm_, amborcm_->nome);
    // The list, schedule and card reports, each showing the register again when it closes.
    reports_ = amb::docreports::finestreCustodiaDi(
        *this, amb::docreports::varianteDepositi, *ambdep_,
        [this](std::unique_ptr<amb::docreports::DocReport> w) -> amb::docreports::DocReport& {
            return own(std::move(w));
        });
    amborccc_ = &own(std::make_unique<Amborccc>(*this));
    amborcrr_ = &own(std::make_unique<Amborcrr>(*this));
    amb::ambsel::registraChiamante(*ambsel_, "ambdep", *amborccc_, amborccc_->nome);
    amborcc_ = &own(nuovoamborcc(*this));
    amborcr_ = &own(nuovoamborcr(*this));
    amborca_ = &own(nuovoamborca(*this));
    amb::ambsel::registraChiamante(*ambsel_, "ambdep", *amborcc_, amborcc_->nome);
}

amb::archives::ArchiviCustodia Program::archivi()
{
    auto& f = files();
    // The file name callback captures `this`, so the result must not outlive the program.
    return {f.tot, f.arc, f.mag, f.art,
            [this](const std::string& name) { return companyFile(name); }};
}

std::string Program::companyFile(const std::string& name) const
{
    return install().companyFile(company, name);
}

amb::docreports::DocReport& Program::report(int bottone)
{
    // `at` throws for an index past 3, and for a negative one too, which the cast turns into a
    // huge value.
    return *reports_.at(static_cast<size_t>(amb::docreports::finestraCustodia(bottone)));
}

} // namespace ambdep
