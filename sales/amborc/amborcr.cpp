/*
 * Builds the window where the open order rows are chosen, and gives it a step, run before a
 * delivery, that can carry the order's stored shipping data into the DDT header. That step answers
 * false when the data could not be had.
 */
#include "sales/amborc/amborcr.h"

#include "sales/amborc/amborc.h"
#include "sales/amborc/amborca.h"
#include "sales/amborc/amborcc.h"
#include "sales/amborc/program.h"

#include <optional>

namespace amborc {

std::unique_ptr<amb::fulfilment::SceltaProgramma> nuovoamborcr(Program& program)
{
    auto pezzi = amb::fulfilment::PezziScelta::of(program, program.amborc());
    // The shipping data the order stored replace the destination and the carrier, its
    // carriage terms and transport by the lists' choices.
    pezzi.primaconsegna = [&program](amb::fulfilment::SceltaRighe& scelta, long blocco) {
        // With the box unticked the header keeps what it holds, and that counts as success.
        if (scelta.aggiorna.value() != forms::CheckBox::Checked)
            return true;
        Amborcc& testata = program.amborcc();
        const std::optional<amb::archives::CondizioniOrdine> c =
            amb::docheader::spedizionedadocumento(testata, program.files().orc, blocco);
        if (!c)
            return false; // said
        // Combo4[0] takes the carriage terms and Combo4[1] the transport by. A stored position
        // outside the list, such as -1, or 3 in a list of three entries, leaves the present choice
        // alone.
        for (int i = 0; i < 2; ++i) {
            const int posizione = i == 0 ? c->porto : c->trasporto;
            forms::ComboBox& lista = testata.Combo4[i];
            if (posizione >= 0 && posizione < lista.listCount())
                lista.setListIndex(posizione);
        }
        return true;
    };
    return std::make_unique<amb::fulfilment::SceltaProgramma>(
        amb::fulfilment::ContestoScelta::of(program, program.files().orc, program.clientescelto),
        amb::fulfilment::VarianteEvasione{}, std::move(pezzi));
}

} // namespace amborc
