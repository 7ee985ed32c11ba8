/*
 * Builds the program's windows up front and hands them to the skeleton to own, keeping plain
 * pointers for the accessors. The order in the constructor matters: a window must exist before it
 * is registered as a caller of the selection list, and so must the list itself.
 */
#include "purchases/amblav/program.h"

#include "common/ambsel/ambsel.h"
#include "common/docreports/docreports.h"
#include "purchases/amblav/amblav.h"
#include "purchases/amblav/amborca.h"
#include "purchases/amblav/amborcc.h"
#include "purchases/amblav/amborcm.h"
#include "purchases/amblav/amborcr.h"
#include "purchases/amblav/amborcs.h"
#include "purchases/amblav/amborcx.h"
#include "purchases/amblav/amborcz.h"
#include "purchases/amblav/ambstoc.h"

namespace amblav {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    amblav_ = &own(std::make_unique<Amblav>(*this));
    setMainForm(*amblav_);
    amborcx_ = &own(std::make_unique<Amborcx>(*this));
    amborcs_ = &own(std::make_unique<Amborcs>(*this));
    amborcz_ = &own(std::make_unique<Amborcz>(*this));
    amborcm_ = &own(std::make_unique<Amborcm>(*this));
    ambsel_ = &makeCustomerList(codicechiamante);
    amb::ambsel::registraChiamante(*ambsel_, "amblav", *amborcx_, amborcx_->nome);
    amb::ambsel::registraChiamante(*ambsel_, "amblav", *amborcm_, amborcm_->nome);
    ambstoc_ = &own(std::make_unique<Ambstoc>(*this));
    amborcc_ = &own(nuovoamborcc(*this));
    amborcr_ = &own(nuovoamborcr(*this));
    amborca_ = &own(std::make_unique<Amborca>(*this));
    // Registered apart from the other two callers because `amborcc_` is still null up to the line
    // that creates it.
    amb::ambsel::registraChiamante(*ambsel_, "amblav", *amborcc_, amborcc_->nome);
    // The list, schedule and card reports, each showing the register again when it closes.
    reports_ = amb::docreports::finestreCustodiaDi(
        *this, amb::docreports::varianteLavorazioni, *amblav_,
        [this](std::unique_ptr<amb::docreports::DocReport> w) -> amb::docreports::DocReport& {
            // Reports get the same owner as the other windows; `reports_` holds only pointers.
            return own(std::move(w));
        });
}

amb::docreports::DocReport& Program::report(int bottone)
{
    // The button is first mapped to an index; `at` throws if that falls outside the four reports.
    return *reports_.at(static_cast<size_t>(amb::docreports::finestraCustodia(bottone)));
}

} // namespace amblav
