/*
 * Builds the fulfilment rows form of customer orders on the shared DDT rows form, supplying the
 * step that prepares the deliveries from the chosen rows.
 */
#include "sales/amborc/amborca.h"

#include "common/fulfilment/order_choice.h"
#include "sales/amborc/amborc.h"
#include "sales/amborc/amborcc.h"
#include "sales/amborc/program.h"

namespace amborc {

std::unique_ptr<amb::docheader::RigheEvasione> nuovoamborca(Program& program)
{
    auto pezzi = amb::docheader::PezziRighe::of(program, program.amborc());
    // Runs when the form calls it, so it takes program.consegne as it stands then and not as it
    // was at construction. The program is captured by reference and must outlive the form.
    pezzi.prepara = [&program](amb::fulfilment::Conferma& c) {
        OrderFiles& f = program.files();
        return amb::fulfilment::preparaconsegne(
            program.app(), f.tot, f.orc, f.art, program.consegne,
            amb::fulfilment::QuantitaOrdinate::Clienti, "Ordine", c);
    };
    return std::make_unique<amb::docheader::RigheEvasione>(
        amb::fulfilment::ContestoRigheDdt::of(program),
        amb::fulfilment::ImpostaRigheDdt{
            "amborca", "Evasione ordine - generazione DDT e movimento di magazzino",
            "Evasione ordine", false},
        std::move(pezzi));
}

} // namespace amborc
