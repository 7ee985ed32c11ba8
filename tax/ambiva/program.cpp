/*
 * Creates the VAT program's windows once, at construction, and switches the set of open archives
 * on request. Each window is handed to `own()` and a plain pointer to it is kept for the
 * accessors, so those pointers must not be deleted here.
 */
#include "tax/ambiva/program.h"

#include "common/ambivai/ambivai.h"
#include "tax/ambiva/ambiva.h"
#include "tax/ambiva/ambival.h"
#include "tax/ambiva/ambivac.h"
#include "tax/ambiva/ambivax.h"
#include "tax/ambiva/ambivaz.h"
#include "tax/ambiva/ambivall.h"
#include "tax/ambiva/ambivar.h"
#include "tax/ambiva/ambivav.h"

namespace ambiva {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    ambiva_ = &own(std::make_unique<Ambiva>(*this));
    setMainForm(*ambiva_);
    ambival_ = &own(std::make_unique<Ambival>(*this));
    ambivax_ = &own(std::make_unique<Ambivax>(*this));
    ambivac_ = &own(std::make_unique<Ambivac>(*this));
    ambivaz_ = &own(std::make_unique<Ambivaz>(*this));
    // This window takes a reference to the main window, so `ambiva_` has to be set before this
    // line.
    ambivai_ = &own(
        std::make_unique<amb::ambivai::Ambivai>(*this, amb::ambivai::registriIva, *ambiva_));
    ambivall_ = &own(std::make_unique<Ambivall>(*this, reportContext()));
    ambivar_ = &own(std::make_unique<Ambivar>(*this, reportContext()));
    ambivav_ = &own(std::make_unique<Ambivav>(*this, reportContext()));
}

void Program::apriarchiviiva(std::optional<int> second)
{
    // The archives held so far are closed before the new set is opened, so the two never overlap.
    files().close();
    files().open(install(), company, second);
}

} // namespace ambiva
