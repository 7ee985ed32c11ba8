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

Amborc::Amborc(Program& program)
    : OrderRegister(
          program.app(),
          {program.settings(), program.aggiornaelenco, [&program] { program.endProgram(); }},
          varianteClienti,
          {program.files().tot, program.files().orc,
           [&program] { return amb::docedit::nomiDa(program.files().cli); },
           [&program] { return program.avvia(); }, [&program] { program.openArchives(); },
           program.primaattivazione, program.modoapertura}),
      program_(program)
{
}

void Amborc::apribottone(int index)
{
    hide();
    if (index == bottoneNuovo)
        program_.amborcx().show();
    else if (index == bottoneEvasione)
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

} // namespace amborc
