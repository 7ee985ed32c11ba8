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

Amborc::Amborc(Program& program)
    : OrderRegister(
          program.app(),
          {program.settings(), program.aggiornaelenco, [&program] { program.endProgram(); }},
          varianteFornitori,
          {program.files().tot, program.files().orf,
           [&program] { return amb::docedit::nomiDa(program.files().forn); },
           [&program] { return program.avvia(); }, [&program] { program.openArchives(); },
           program.primaattivazione, program.modoapertura}),
      program_(program)
{
}

void Amborc::apribottone(int index)
{
    hide();
    if (index == ordiniNuovo)
        program_.amborcx().show();
    else if (index == ordiniEvasione)
        program_.amborcc().show();
    else
        program_.report(index).show();
}

void Amborc::apriordine(long n, const amb::records::RecRigaOrd& primo)
{
    program_.ordinecorrente = n;
    program_.codcliente = primo.cliente;
    hide();
    program_.amborcz().show();
}

} // namespace amborf
