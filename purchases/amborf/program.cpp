#include "purchases/amborf/program.h"

#include "common/ambsel/ambsel.h"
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
    amborc_ = &own(std::make_unique<Amborc>(*this));
    setMainForm(*amborc_);
    amborcx_ = &own(std::make_unique<Amborcx>(*this));
    amborcs_ = &own(std::make_unique<Amborcs>(*this));
    amborcz_ = &own(std::make_unique<Amborcz>(*this));
    amborcm_ = &own(std::make_unique<Amborcm>(*this));
    keepList(std::make_unique<Ambsel>(
                 app(), codicechiamante, settings().generale, amb::ambsel::ListKind::Fornitori,
                 amb::ambsel::supplierSource(files().tot, files().srf, files().forn)),
             "amborf", *amborcx_, amborcx_->nome);
    amborcc_ = &own(std::make_unique<Amborcc>(*this));
    amborcr_ = &own(nuovoamborcr(*this));
    amborca_ = &own(std::make_unique<Amborca>(*this));
    amb::ambsel::registraChiamante(ambsel(), "amborf", *amborcc_, amborcc_->nome);

    using namespace amb::docreports;
    auto tabelleLette = [this]() -> const amb::archives::CodeTables& {
        caricatabelle();
        return tabelle();
    };
    Archivi archivi{
        files().tot,
        nessunCliente_,
        nessunIndice_,
        files().art,
        files().sra,
        lettoreOrdini(files().orf, files().tot, amb::records::CounterSlot::OrdiniFornitori),
        tabelleLette,
        primaattivazione};
    archivi.nome = [this](long n) { return files().forn.get(n).nome; };
    scadenziario_ =
        &own(std::make_unique<AmbstosOrdini>(reportContext(), archivi, varianteOrdiniFornitori));
    scadenziario_->showOnClose(*amborc_);
    schedeArticoli_ =
        &own(std::make_unique<Ambstoa>(reportContext(), archivi, varianteOrdiniFornitori));
    schedeArticoli_->showOnClose(*amborc_);
    amb::ambsel::registraChiamante(ambsel(), "amborf", *amborcm_, amborcm_->nome);
}

amb::orders::FinestreOrdini Program::finestreOrdini()
{
    return amb::orders::finestreDi(*this);
}

} // namespace amborf
