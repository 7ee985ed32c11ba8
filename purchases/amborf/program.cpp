#include "purchases/amborf/program.h"

#include "common/ambsel/ambsel.h"
#include "purchases/amborf/amborc.h"
#include "purchases/amborf/amborca.h"
#include "purchases/amborf/amborcc.h"
#include "purchases/amborf/amborcr.h"

namespace amborf {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    amborc_ = &own(std::make_unique<Amborc>(*this));
    setMainForm(*amborc_);
    ambsel_ = &own(std::make_unique<Ambsel>(
        app(), codicechiamante, settings().generale, amb::ambsel::ListKind::Fornitori,
        amb::ambsel::supplierSource(files().tot, files().srf, files().forn)));
    amborcc_ = &own(std::make_unique<Amborcc>(*this));
    amborcr_ = &own(std::make_unique<Amborcr>(*this));
    amborca_ = &own(std::make_unique<Amborca>(*this));
    amb::ambsel::registraChiamante(*ambsel_, "amborf", *amborcc_, amborcc_->nome);
}

} // namespace amborf
