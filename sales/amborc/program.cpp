/*
 * Builds the order program's windows once, at construction, and links them to each other. The base
 * class owns each window; the members are plain pointers for reaching it. Windows come before the
 * lists and callbacks that refer to them, so the order of construction matters. Choices travel
 * back through values on Program, which the callbacks set before showing the next window.
 */
#include "sales/amborc/program.h"

#include "common/ambpref/quote_pick.h"
#include "common/ambsel/ambsel.h"
#include "sales/amborc/amborc.h"
#include "sales/amborc/amborca.h"
#include "sales/amborc/amborcc.h"
#include "sales/amborc/amborcm.h"
#include "sales/amborc/amborcr.h"
#include "sales/amborc/amborcs.h"
#include "sales/amborc/amborcx.h"
#include "sales/amborc/amborcz.h"

namespace amborc {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    amborc_ = &own(std::make_unique<Amborc>(*this));
    setMainForm(*amborc_);
    amborcx_ = &own(std::make_unique<Amborcx>(*this));
    amborcs_ = &own(std::make_unique<Amborcs>(*this));
    amborcz_ = &own(std::make_unique<Amborcz>(*this));
    amborcm_ = &own(std::make_unique<Amborcm>(*this));
    // Dereferences amborcx_, so that window must already exist; the same holds for both
    // registrations below.
    makeCustomerList(codicechiamante, "amborc", *amborcx_, amborcx_->nome);
    amb::ambsel::registraChiamante(ambsel(), "amborc", *amborcm_, amborcm_->nome);
    amborcc_ = &own(std::make_unique<Amborcc>(*this));
    amborcr_ = &own(nuovoamborcr(*this));
    amborca_ = &own(nuovoamborca(*this));
    amb::ambsel::registraChiamante(ambsel(), "amborc", *amborcc_, amborcc_->nome);
    // A pick or the back button answers the new order's rows, which append the quote's lines;
    // the close box only goes back to them.
    amborcb_ = &own(std::make_unique<amb::ambpref::SceltaPreventivo>(
        app(), amb::ambpref::preventiviOrdine, files().tot, files().prv, settings().generale,
        [this] { return static_cast<long>(codcliente); },
        [this](std::optional<long> block) {
            // An empty answer leaves both values as they were; a block, 0 included, is stored
            // before show() so the rows window finds it.
            if (block) {
                modoapertura = 99;
                preventivoscelto = *block;
            }
            amborcs_->show();
        }));

    using namespace amb::docreports;
    // Each call runs caricatabelle() before handing out the tables.
    auto tabelleLette = [this]() -> const amb::archives::CodeTables& {
        caricatabelle();
        return tabelle();
    };
    const Archivi archivi{files().tot,  files().cli,     files().src,
                          files().art,  files().sra,     lettoreOrdini(files().orc, files().tot),
                          tabelleLette, primaattivazione};
    auto finestre = finestreReport(reportContext(), archivi, varianteOrdini);
    // Position i serves button bottoneElenco + i, so the windows must come in button order and
    // number at most five.
    for (size_t i = 0; i < finestre.size(); ++i) {
        reports_[i] = &own(std::move(finestre[i]));
        reports_[i]->showOnClose(*amborc_);
    }
}

amb::docreports::DocReport& Program::report(int bottone)
{
    // Button 3 gives index 0 and button 7 index 4; at() throws for a button outside that range, as
    // a negative difference becomes a huge index.
    return *reports_.at(static_cast<size_t>(bottone - bottoneElenco));
}

amb::orders::FinestreOrdini Program::finestreOrdini()
{
    return amb::orders::finestreDi(*this);
}

} // namespace amborc
