/*
 * Builds the issuing program's windows and wires the callbacks through which they reach the one
 * document under composition. Each window is handed over to `own`, and the raw pointers kept here
 * serve the accessors without owning anything. The windows pass work on through that document: a
 * caller sets the step, clears `attivazione` and shows the composition window, which acts on the
 * step as it is activated.
 */
#include "sales/ambemf/program.h"

#include "common/ambinc/ambxord.h"
#include "common/ambsel/ambsel.h"
#include "common/invoices/unposted_documents.h"
#include "sales/ambemf/ambemf.h"
#include "sales/ambemf/ambemff.h"
#include "sales/ambemf/ambemfr.h"
#include "sales/ambemf/ambemft.h"
#include "sales/ambemf/ambemfx.h"

namespace ambemf {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    ambemf_ = &own(std::make_unique<Ambemf>(*this));
    setMainForm(*ambemf_);
    ambemfx_ = &own(std::make_unique<Ambemfx>(*this));
    ambemft_ = &own(std::make_unique<Ambemft>(*this));
    ambxord_ = &own(std::make_unique<Ambxord>(
        amb::ambinc::EntryRowsContext{amb::payments::Side::Collections, app(), this->install(),
                                      codazienda, settings(), files().tot, files().con},
        amb::ambinc::AmbxordHost{
            [this] { ambemf().show(); }, [this] { return documento().momentoregistrazione; },
            [this] { return amb::invoices::documentoDaContabilizzare(documento().testata); }}));
    // Needs `ambemf_` already set, because the window and its name box are both dereferenced here.
    makeCustomerList(chiamante, "ambemf", *ambemf_, ambemf_->nome);
    ambemfr_ =
        &own(std::make_unique<SelettoreDaFatturare>(*this, SelettoreDaFatturare::Fonte::Ricevute));
    ambemfb_ =
        &own(std::make_unique<SelettoreDaFatturare>(*this, SelettoreDaFatturare::Fonte::Ddt));
    ambemff_ = &own(std::make_unique<SelettoreDaImportare>(*this));
    // The customer's quotes; a pick, the exit button and the close box all hand step 13 to
    // the composition window, with the quote's ordinal or none.
    ambemfp_ = &own(std::make_unique<SceltaPreventivo>(
        app(), amb::ambpref::preventiviFattura, files().tot, files().prv, settings().generale,
        [this] { return static_cast<long>(documento().numcliente); },
        [this](std::optional<long> block) {
            // No quote picked becomes 0, yet step 13 is set all the same, so the import step has
            // to accept 0 as nothing chosen.
            documento().numpreventivo = static_cast<int16_t>(block.value_or(0));
            documento().passoemissione = Passo::ImportaPreventivo;
            // Cleared before the window is shown, since an activation that finds 1 here does not
            // do the step's work.
            documento().attivazione = 0;
            ambemfx().show();
        }));
}

std::vector<amb::docedit::RigaDoc>& Program::righe()
{
    return ambemfx_->righe.righe;
}

} // namespace ambemf
