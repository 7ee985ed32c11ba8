/*
 * Builds every form once and keeps plain pointers to them, the objects themselves being handed
 * over through own(). The main window comes first, because the loop at the end ties the six report
 * windows to it.
 */
#include "purchases/ambdis/program.h"

#include "platform/vb/strings.h"
#include "purchases/ambdis/ambdis.h"
#include "purchases/ambdis/ambdisa.h"
#include "purchases/ambdis/ambdisc.h"
#include "purchases/ambdis/ambdisd.h"
#include "purchases/ambdis/ambdise.h"
#include "purchases/ambdis/ambdisp.h"
#include "purchases/ambdis/ambdiss.h"
#include "purchases/ambdis/ambdisx.h"

namespace ambdis {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    ambdis_ = &own(std::make_unique<Ambdis>(*this));
    setMainForm(*ambdis_);
    const auto& context = reportContext();
    ambdisc_ = &own(std::make_unique<Ambdisc>(*this, context));
    ambdisa_ = &own(std::make_unique<Ambdisa>(*this, context));
    ambdisd_ = &own(std::make_unique<Ambdisd>(*this, context));
    ambdiss_ = &own(std::make_unique<Ambdiss>(*this, context));
    ambdisx_ = &own(std::make_unique<Ambdisx>(*this));
    ambdisp_ = &own(std::make_unique<Ambdisp>(*this, context));
    ambdise_ = &own(std::make_unique<Ambdise>(*this, context));
    // Ambdisx takes no report context and is left out of this loop.
    for (amb::report::ReportWindow* w : std::initializer_list<amb::report::ReportWindow*>{
             ambdisc_, ambdisa_, ambdisd_, ambdiss_, ambdisp_, ambdise_})
        w->showOnClose(*ambdis_);
}

std::string Program::selezione() const
{
    // The fixed text is 22 characters long: "Prodotto selezionato: ALFA Articolo ALFA" gives "ALFA
    // Articolo ALFA". A shorter caption gives an empty string, since substr throws when it starts
    // past the end.
    const std::string& label = ambdis_->Label1.caption();
    return label.size() > 22 ? vb::trim(label.substr(22)) : std::string();
}

} // namespace ambdis
