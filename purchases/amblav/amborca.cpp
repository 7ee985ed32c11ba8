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
    pezzi().prepara = [this](amb::fulfilment::Conferma& c) {
        prepara(c);
        return true;
    };
}

void Amborca::prepara(amb::fulfilment::Conferma& c)
{
    c.vendita = fatturare.value() == forms::CheckBox::Checked ? 1 : 0;
    // The returned quantities by entry, written with the stock issue.
    std::map<long, std::vector<amb::archives::Consegna>> resi;
    for (const amb::fulfilment::ConsegnaOrdine& d : program_.consegne)
        resi[d.blocco].push_back({d.riga, d.quantita});
    LavFiles& f = program_.files();
    c.ordini = [&f, resi](amb::archives::WriteGuard& guard, std::string& messaggio) {
        // An article count of 0 moves no article: the entry raised neither the quantity
        // ordered by customers nor the committed one.
        const amb::archives::ArticoliOrdine nessuno{f.art, 0};
        for (const auto& [blocco, righe] : resi) {
            const auto e = amb::archives::evadirighe(f.arc, nessuno, blocco, righe, &guard);
            if (e.stato != vb::SaveStatus::Written) {
                messaggio = e.messaggio;
                return false;
            }
        }
        return true;
    };
}

} // namespace amblav
