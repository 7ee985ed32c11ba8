/*
 * Assembles the row choice of a return from shared fulfilment parts. One function describes what
 * is particular to processing entries, the other joins that description to the archive, the chosen
 * customer and the windows around it.
 */
#include "purchases/amblav/amborcr.h"

#include "common/archives/order_archive.h"
#include "platform/vb/strings.h"
#include "purchases/amblav/amblav.h"
#include "purchases/amblav/amborca.h"
#include "purchases/amblav/amborcc.h"
#include "purchases/amblav/program.h"

#include <optional>
#include <string>

namespace amblav {

using amb::records::RecRigaOrd;

namespace {

amb::fulfilment::VarianteEvasione varianteLavorazioni(Program& program)
{
    amb::fulfilment::VarianteEvasione v;
    v.caption = "Evasione lavorazioni";
    v.slot = amb::records::CounterSlot::ContiLavorazione;
    v.bloccaGriglia = true;
    v.limitaResiduo = true;
    // The result has three cases: no value when the read fails, an empty string when the entry has
    // no reference, and otherwise the heading. A stored " 45 " gives "Rif. Vs. DDT 45". The lambda
    // keeps a reference to program, which must outlive the window.
    v.riferimento = [&program](long blocco) -> std::optional<std::string> {
        RecRigaOrd r;
        if (program.files().arc.read(amb::archives::primorecordordine(blocco), r) ==
            vb::ReadStatus::Failed)
            return std::nullopt;
        const std::string t = vb::trim(r.testo3);
        return t.empty() ? t : "Rif. Vs. DDT " + t;
    };
    const char* const titoli[5] = {"Lavoro", "Data", "Descrizione lavorazione", "Articolo",
                                   "Quantità"};
    for (int c = 0; c < 5; ++c)
        v.titoli[static_cast<size_t>(c)] = titoli[c];
    v.aiuti = {"Per evadere integralmente una lavorazione clic sul numero della lavorazione "
               "riportato nella colonna 'lavoro' (prima da sinistra)",
               "Per evadere completamente un articolo clic sulla quantità ancora da evadere nella "
               "colonna 'da evadere' (seconda da destra) ",
               "Per evadere parzialmente un articolo clic sulla quantità evasa nella colonna "
               "'evaso' (prima da destra) "};
    return v;
}

} // namespace

std::unique_ptr<amb::fulfilment::SceltaProgramma> nuovoamborcr(Program& program)
{
    auto pezzi = amb::fulfilment::PezziScelta::of(program, program.amblav());
    // This step is set before pezzi is moved into the window below. The header window is fetched
    // here, while the choice is being built, not when a delivery is made.
    pezzi.primaconsegna =
        amb::docheader::spedizioneaggiornata(program.amborcc(), program.files().arc);
    return std::make_unique<amb::fulfilment::SceltaProgramma>(
        amb::fulfilment::ContestoScelta::of(program, program.files().arc, program.clientescelto),
        varianteLavorazioni(program), std::move(pezzi));
}

} // namespace amblav
