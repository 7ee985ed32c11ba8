/*
 * Creates the three windows of the journal program, makes the list the main one, and reads the
 * entries counter from the open archives on request.
 */
#include "accounting/ambgio/program.h"

#include "accounting/ambgio/ambgio.h"
#include "accounting/ambgio/ambgioa.h"
#include "accounting/ambgio/ambgiom.h"

namespace ambgio {

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Skeleton(host, std::move(install), std::move(arguments))
{
    // own() takes over each window; the pointers kept here only refer to them.
    ambgio_ = &own(std::make_unique<Ambgio>(*this));
    setMainForm(*ambgio_);
    ambgiom_ = &own(std::make_unique<Ambgiom>(*this));
    ambgioa_ = &own(std::make_unique<Ambgioa>(*this));
}

void Program::leggicontatore()
{
    contatoregio = files().tot.read(amb::records::CounterSlot::MovimentiContabili);
}

} // namespace ambgio
