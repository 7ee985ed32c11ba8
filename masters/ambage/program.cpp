/*
 * Builds the program's windows in its constructor and keeps plain pointers to them, while
 * ownership goes to the skeleton through own and keepList.
 */
#include "masters/ambage/program.h"

#include "common/ambnote/ambnote.h"
#include "common/ambsel/ambsel.h"
#include "common/report/report_window.h"
#include "masters/ambage/ambage.h"
#include "masters/ambage/ambagec.h"
#include "masters/ambage/ambagee.h"
#include "masters/ambage/ambagef.h"
#include "masters/ambage/ambagep.h"

namespace ambage {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    ambage_ = &own(std::make_unique<Ambage>(*this));
    setMainForm(*ambage_);
    // The agent window has to exist by now: the list is tied to it and to its name box. It also
    // works on codicechiamata, which tells who opened it.
    keepList(std::make_unique<Ambsel>(
                 app(), codicechiamata, settings().generale, amb::ambsel::ListKind::Agenti,
                 amb::ambsel::agentSource(files().tot, files().srg, files().age)),
             "ambage", *ambage_, ambage_->nome);
    ambagee_ = &own(std::make_unique<Ambagee>(*this, reportContext()));
    ambagep_ = &own(std::make_unique<Ambagep>(*this, reportContext()));
    ambagef_ = &own(std::make_unique<Ambagef>(*this, reportContext()));
    ambagec_ = &own(std::make_unique<Ambagec>(*this, reportContext()));
    ambnote_ = &own(std::make_unique<amb::ambnote::Ambnote>(*this));
}

} // namespace ambage
