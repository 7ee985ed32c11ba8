/*
 * Sets up the shared order register for supplier orders by giving it the window texts, the counter
 * slots, the `orf` archive and a way to read supplier names.
 */
#include "purchases/amborf/amborc.h"

#include "common/records/customer_names.h"
#include "purchases/amborf/amborcc.h"
#include "purchases/amborf/amborcx.h"
#include "purchases/amborf/amborcz.h"
#include "purchases/amborf/program.h"

#include <memory>

namespace amborf {

namespace {

using namespace amb::docedit;

const VarianteRegistroOrdini varianteFornitori{"Gestione ordini fornitori",
                                               "Fornitore",
                                               "Schede fornitori",
                                               "Nessun fornitore memorizzato",
                                               amb::records::CounterSlot::OrdiniFornitori,
                                               amb::records::CounterSlot::Fornitori};

} // namespace

// The name source holds `program` by reference and opens nothing here: `forn` is reached each time
// it is called, so it must not be called once the program is gone.
Amborc::Amborc(Program& program)
    : RegistroOrdiniDi(program, varianteFornitori, program.files().orf,
                       [&program] { return amb::docedit::nomiDa(program.files().forn); })
{
}

} // namespace amborf
