/*
 * Creates the program's windows and connects them to the shared archives, the selection list and
 * the register. The constructor does the wiring in a fixed order, because later windows use
 * earlier ones; the accessors then hand out the windows it stored.
 */
#include "purchases/amborf/program.h"

#include "common/ambsel/ambsel.h"
#include "common/docedit/order_register.h"
#include "platform/forms/file_error.h"
#include "purchases/amborf/amborc.h"
#include "purchases/amborf/amborca.h"
#include "purchases/amborf/amborcc.h"
#include "purchases/amborf/amborcm.h"
#include "purchases/amborf/amborcr.h"
#include "purchases/amborf/amborcs.h"
#include "purchases/amborf/amborcx.h"
#include "purchases/amborf/amborcz.h"

namespace amborf {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    // The register comes first: amborcr takes it while being built, and the reports return to it
    // when closed.
    amborc_ = &own(std::make_unique<Amborc>(*this));
    setMainForm(*amborc_);
    amborcx_ = &own(std::make_unique<Amborcx>(*this));
    amborcs_ = &own(std::make_unique<Amborcs>(*this));
    amborcz_ = &own(std::make_unique<Amborcz>(*this));
    amborcm_ = &own(std::make_unique<Amborcm>(*this));
    // The list needs amborcx and its name box, so it follows them; amborcc and amborcm are
    // registered as further callers once it exists.
    keepList(std::make_unique<Ambsel>(
                 app(), codicechiamante, settings().generale, amb::ambsel::ListKind::Fornitori,
                 amb::ambsel::supplierSource(files().tot, files().srf, files().forn)),
             "amborf", *amborcx_, amborcx_->nome);
    amborcc_ = &own(std::make_unique<Amborcc>(*this));
    amborcr_ = &own(nuovoamborcr(*this));
    amborca_ = &own(std::make_unique<Amborca>(*this));
    amb::ambsel::registraChiamante(ambsel(), "amborf", *amborcc_, amborcc_->nome);

    using namespace amb::docreports;
    // Loads the code tables before handing them out, so a report does not depend on another window
    // having loaded them.
    auto tabelleLette = [this]() -> const amb::archives::CodeTables& {
        caricatabelle();
        return tabelle();
    };
    Archivi archivi{
        files().tot,
        nessunCliente_,
        files().srf,
        files().art,
        files().sra,
        lettoreOrdini(files().orf, files().tot, amb::records::CounterSlot::OrdiniFornitori),
        tabelleLette,
        primaattivazione};
    // Has to be set before finestreReport receives the archives. A failed read returns the error
    // text with no name; any other status returns the name and the deleted flag.
    archivi.controparte = [this](long n) -> Controparte {
        amb::records::RecFornitore f;
        if (files().forn.read(n, f) == vb::ReadStatus::Failed)
            return {n, {}, false, forms::archiveErrorText(files().forn)};
        return {n, f.nome, f.eliminato != 0, {}};
    };
    auto finestre = finestreReport(reportContext(), archivi, varianteOrdiniFornitori);
    // reports_ has five places, so finestreReport must not return more windows than that, and
    // their order must follow the register's buttons.
    for (size_t i = 0; i < finestre.size(); ++i) {
        reports_[i] = &own(std::move(finestre[i]));
        reports_[i]->showOnClose(*amborc_);
    }
    amb::ambsel::registraChiamante(ambsel(), "amborf", *amborcm_, amborcm_->nome);
}

// Button 3 is index 0 and button 7 is index 4; a number outside that range makes at() throw.
amb::docreports::DocReport& Program::report(int bottone)
{
    return *reports_.at(static_cast<size_t>(bottone - amb::docedit::ordiniElenco));
}

amb::docreports::AmbstosOrdini& Program::scadenziario()
{
    // The cast is unchecked: it relies on finestreReport putting the order schedule at this
    // button's place.
    return static_cast<amb::docreports::AmbstosOrdini&>(report(amb::docedit::ordiniScadenziario));
}

amb::docreports::Ambstoa& Program::schedeArticoli()
{
    return static_cast<amb::docreports::Ambstoa&>(report(amb::docedit::ordiniSchedeArticoli));
}

amb::orders::FinestreOrdini Program::finestreOrdini()
{
    return amb::orders::finestreDi(*this);
}

} // namespace amborf
