/*
 * Configures the shared row choice for replenishing deposits. The variant supplies the titles,
 * widths, hints and counter slot, while the pieces supply the register window and the
 * shipping-data step. The choice works on the deposit archive and on the customer in
 * `program.clientescelto`.
 */
#include "purchases/ambdep/amborcr.h"

#include "common/docheader/fulfilment_windows.h"
#include "purchases/ambdep/ambdep.h"
#include "purchases/ambdep/amborca.h"
#include "purchases/ambdep/amborcc.h"
#include "purchases/ambdep/program.h"

namespace ambdep {

namespace {

amb::fulfilment::VarianteEvasione varianteReintegro()
{
    amb::fulfilment::VarianteEvasione v;
    v.caption = "Reintegro deposito";
    // The same counter slot from which `amborcx` proposes the number of a new deposit.
    v.slot = variante.slot;
    v.titoli = {"Deposito",   "Data",        "Descrizione ordine", "Articolo",
                "Consegnato", "In giacenza", "Reintegro"};
    v.larghezze = {1000, 1000, 3700, 5165, 1100, 1100};
    v.aiuti = {"Per reintegrare totalmente un deposito clic sul numero riportato nella colonna "
               "'deposito' (prima da sinistra)",
               "Per reintegrare totalmente un articolo clic sulla quantità ancora in giacenza "
               "nella colonna 'in giacenza' (seconda da destra) ",
               "Per reintegrare parzialmente un articolo clic sulla quantità reintegrata nella "
               "colonna 'reintegro' (prima da destra) "};
    return v;
}

} // namespace

std::unique_ptr<amb::fulfilment::SceltaProgramma> nuovoamborcr(Program& program)
{
    // The deposit rows are only read: what was handed over reaches the stock through the DDT
    // rows form.
    auto pezzi = amb::fulfilment::PezziScelta::of(program, program.ambdep());
    // This step works on the header window `amborcc` and the deposit archive, so that window has
    // to stay loaded while the rows are chosen.
    pezzi.primaconsegna =
        amb::docheader::spedizioneaggiornata(program.amborcc(), program.files().arc);
    return std::make_unique<amb::fulfilment::SceltaProgramma>(
        amb::fulfilment::ContestoScelta::of(program, program.files().arc, program.clientescelto),
        varianteReintegro(), std::move(pezzi));
}

} // namespace ambdep
