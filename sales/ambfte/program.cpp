/*
 * Builds the program's windows once, at construction, and ties the customer selection list to one
 * of them.
 */
#include "sales/ambfte/program.h"

#include "sales/ambfte/ambfte.h"
#include "sales/ambfte/ambftea.h"
#include "sales/ambfte/ambftec.h"
#include "sales/ambfte/ambftek.h"
#include "sales/ambfte/ambftem.h"
#include "sales/ambfte/ambftepa.h"
#include "sales/ambfte/ambftex.h"

#include "common/ambsel/ambsel.h"

namespace ambfte {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    // Each window's constructor receives a program whose later window pointers are still null, so
    // it must not call their accessors.
    ambfte_ = &own(std::make_unique<Ambfte>(*this));
    setMainForm(*ambfte_);
    ambftea_ = &own(std::make_unique<Ambftea>(*this));
    ambftem_ = &own(std::make_unique<Ambftem>(*this));
    ambftec_ = &own(std::make_unique<Ambftec>(*this));
    ambftex_ = &own(std::make_unique<Ambftex>(*this));
    ambftek_ = &own(std::make_unique<Ambftek>(*this));
    ambftepa_ = &own(std::make_unique<Ambftepa>(*this));
    // Comes after the windows because it dereferences ambftem_ for the form and its nome box.
    makeCustomerList(chiamante, "ambfte", *ambftem_, ambftem_->nome);
}

} // namespace ambfte
