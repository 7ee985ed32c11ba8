#include "purchases/ambftr/program.h"

#include "purchases/ambftr/ambftea.h"
#include "purchases/ambftr/ambftem.h"
#include "purchases/ambftr/ambftex.h"
#include "purchases/ambftr/ambftr.h"
#include "purchases/ambftr/ambftro.h"

#include "common/ambsel/ambsel.h"

namespace ambftr {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    ambftr_ = &own(std::make_unique<Ambftr>(*this));
    setMainForm(*ambftr_);
    ambftem_ = &own(std::make_unique<Ambftem>(*this));
    ambftea_ = &own(std::make_unique<Ambftea>(*this));
    ambftex_ = &own(std::make_unique<Ambftex>(*this));
    ambftro_ = &own(std::make_unique<Ambftro>(*this));
    ambsel_ = &own(std::make_unique<Ambsel>(
        app(), codicesel, settings().generale, amb::ambsel::ListKind::Fornitori,
        amb::ambsel::supplierSource(files().tot, files().srf, files().forn)));
    amb::ambsel::registraChiamante(*ambsel_, "ambftr", *ambftem_, ambftem_->nome);
}

Program::AfterSave Program::afterStockUpdate(bool nuova)
{
    // No self-invoice nor ledger movement follows a stored document in this version.
    static_cast<void>(nuova);
    return AfterSave::ShowRegister;
}

} // namespace ambftr
