/*
 * Builds the program's windows and ties them to the product form. That form comes first because
 * the selection list and the usage window are given references to it. The list also works on the
 * chiamante member and the archives, so it shares their state with the program.
 */
#include "masters/ambpro/program.h"

#include "common/ambsel/ambsel.h"
#include "common/report/report_window.h"
#include "masters/ambpro/ambpro.h"
#include "masters/ambpro/ambproc.h"
#include "masters/ambpro/ambprov.h"

namespace ambpro {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    ambpro_ = &own(std::make_unique<Ambpro>(*this));
    setMainForm(*ambpro_);
    ambproc_ = &own(std::make_unique<Ambproc>(*this));
    keepList(std::make_unique<Ambsel>(
                 app(), chiamante, settings().generale, amb::ambsel::ListKind::Articoli,
                 amb::ambsel::articleSource(files().tot, files().sra, files().art, settings())),
             "ambpro", *ambpro_, ambpro_->nome);
    ambprov_ = &own(std::make_unique<Ambprov>(*this, reportContext()));
    ambprov_->showOnClose(*ambpro_);
}

} // namespace ambpro
