#include "purchases/amblav/amborca.h"

#include "common/fulfilment/order_choice.h"
#include "purchases/amblav/amblav.h"
#include "purchases/amblav/amborcc.h"
#include "purchases/amblav/program.h"

#include <map>

namespace amblav {

Amborca::Amborca(Program& program)
    : RigheEvasione(amb::fulfilment::ContestoRigheDdt::of(program),
                    {"amborca", "Evasione ordine - generazione DDT e movimento di magazzino",
                     "Evasione ordine", false},
                    amb::docheader::PezziRighe::of(program, program.amblav())),
      program_(program)
{
    fatturare.setValue(forms::CheckBox::Unchecked);
    pezzi().prepara = [this](amb::fulfilment::Conferma& c) { return prepara(c); };
}

bool Amborca::prepara(amb::fulfilment::Conferma& c)
{
    c.vendita = fatturare.value() == forms::CheckBox::Checked ? 1 : 0;
    // The returned quantities by entry, written with the stock issue; the entry raised neither
    // the quantity ordered by customers nor the committed one, so the returns move neither.
    LavFiles& f = program_.files();
    return amb::fulfilment::preparaconsegne(app(), f.tot, f.arc, f.art, program_.consegne,
                                            amb::fulfilment::QuantitaOrdinate::Nessuna, "Lavoro",
                                            c);
}

} // namespace amblav
