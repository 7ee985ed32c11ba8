#include "purchases/amblav/amborca.h"

#include "common/docheader/transport_data.h"
#include "common/fulfilment/order_choice.h"
#include "purchases/amblav/amblav.h"
#include "purchases/amblav/amborcc.h"
#include "purchases/amblav/program.h"

#include <map>

namespace amblav {

Amborca::Amborca(Program& program)
    : RigheDdt(amb::fulfilment::ContestoRigheDdt::of(program),
               {"amborca", "Evasione ordine - generazione DDT e movimento di magazzino",
                "Evasione ordine", false}),
      program_(program)
{
    fatturare.setValue(forms::CheckBox::Unchecked);
}

amb::fulfilment::DatiTrasporto Amborca::trasporto() const
{
    return amb::docheader::datitrasporto(program_.amborcc(),
                                         static_cast<int16_t>(program_.clientescelto));
}

amb::report::DatiDdt Amborca::testata(const std::array<std::string, 21>& intestazione) const
{
    return amb::docheader::datiddt(program_.amborcc(), intestazione);
}

std::string Amborca::numeroDdt() const
{
    return program_.amborcc().Text3[0].text();
}

void Amborca::scrivipeso(const std::string& peso)
{
    program_.amborcc().Text3[3].setText(peso);
}

long Amborca::clienteRighe() const
{
    return program_.clientescelto;
}

void Amborca::torna()
{
    program_.amblav().show();
}

void Amborca::preparaconferma(amb::fulfilment::Conferma& c)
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

void Amborca::confermato()
{
    program_.consegne.clear();
    program_.aggiornaelenco = 1;
}

} // namespace amblav
