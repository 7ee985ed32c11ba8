/*
 * Builds the program's windows in the constructor: each is handed to own(), and plain members
 * point at it for the accessors.
 */
#include "tax/ambdben/program.h"

#include "common/ambnote/ambnote.h"
#include "common/ambsel/ambsel.h"
#include "tax/ambdben/ambcli.h"
#include "tax/ambdben/ambdben.h"

namespace ambdben {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    ambdben_ = &own(std::make_unique<Ambdben>(*this));
    setMainForm(*ambdben_);
    ambcli_ = &own(std::make_unique<Ambcli>(*this));
    SubjectFiles& f = files();
    // The register must exist by now: the list is tied to its name box.
    keepList(std::make_unique<amb::ambsel::Ambsel>(
                 app(), codicechiamante, settings().generale, amb::ambsel::ListKind::Soggetti,
                 amb::ambsel::subjectSource(f.tot, f.srs, f.soc)),
             "ambdben", *ambcli_, ambcli_->nome);
    ambnote_ = &own(std::make_unique<amb::ambnote::Ambnote>(*this));
}



} // namespace ambdben
