/*
 * Sets up the register of customer orders by giving the shared register base its wording, its two
 * counter slots, the order archive and a source for the customers' names.
 */
#include "sales/amborc/amborc.h"

#include "common/records/customer_names.h"
#include "sales/amborc/amborcc.h"
#include "sales/amborc/amborcx.h"
#include "sales/amborc/amborcz.h"
#include "sales/amborc/program.h"

#include <memory>

namespace amborc {

namespace {

const amb::docedit::VarianteRegistroOrdini varianteClienti{"Gestione ordini clienti",
                                                           "Cliente",
                                                           "Schede clienti",
                                                           "Nessun cliente memorizzato",
                                                           amb::records::CounterSlot::OrdiniClienti,
                                                           amb::records::CounterSlot::Clienti,
                                                           "Dez. U.15.1"};

} // namespace

// The names come through a callback, so the customer archive is read when the base asks and not
// during construction. It holds the program by reference, so the program must outlive the window.
Amborc::Amborc(Program& program)
    : RegistroOrdiniDi(program, varianteClienti, program.files().orc,
                       [&program] { return amb::docedit::nomiDa(program.files().cli); })
{
}

} // namespace amborc
