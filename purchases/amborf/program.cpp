#include "purchases/amborf/program.h"

#include "common/ambsel/ambsel.h"
#include "purchases/amborf/amborc.h"

namespace amborf {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    amborc_ = &own(std::make_unique<Amborc>(*this));
    setMainForm(*amborc_);
    ambsel_ = &own(std::make_unique<Ambsel>(
        app(), codicechiamante, settings().generale, amb::ambsel::ListKind::Fornitori,
        amb::ambsel::supplierSource(files().tot, files().srf, files().forn)));
}

} // namespace amborf
