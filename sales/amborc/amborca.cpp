#include "sales/amborc/amborca.h"

#include "common/archives/order_archive.h"
#include "common/docheader/transport_data.h"
#include "sales/amborc/amborc.h"
#include "sales/amborc/amborcc.h"
#include "sales/amborc/program.h"

#include <map>

namespace amborc {

Amborca::Amborca(Program& program)
    : RigheDdt(amb::fulfilment::ContestoRigheDdt::of(program),
               {"amborca", "Evasione ordine - generazione DDT e movimento di magazzino",
                "Evasione ordine", false}),
      program_(program)
{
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
    program_.amborc().show();
}

void Amborca::preparaconferma(amb::fulfilment::Conferma& c)
{
    // The deliveries by order, in the order the rows were taken.
    std::map<long, std::vector<amb::archives::Consegna>> ordini;
    for (const ConsegnaOrdine& d : program_.consegne)
        ordini[d.blocco].push_back({d.riga, d.quantita});
    // The stock committed to these orders that the deliveries release counts as available
    // at the stock question.
    OrderFiles& files = program_.files();
    const long count = files.tot.read(amb::records::CounterSlot::Articoli).count;
    std::vector<amb::archives::CambioRiga> cambi;
    for (const auto& [blocco, consegne] : ordini) {
        const amb::archives::Ordine prima = amb::archives::leggiordine(files.orc, blocco);
        const amb::archives::Ordine dopo = amb::archives::consegnato(prima, consegne);
        for (const amb::archives::CambioRiga& r :
             amb::archives::cambiordine(&prima.letti, &dopo, count))
            cambi.push_back(r);
    }
    for (const amb::archives::CambioRiga& r : cambi) {
        const long n = r.prima.articolo;
        if (n < 1 || c.liberati.count(static_cast<int16_t>(n)) > 0)
            continue;
        amb::records::RecArticolo a = files.art.get(n);
        const double prima = a.disponibile;
        amb::archives::muoviarticolo(a, n, cambi);
        c.liberati[static_cast<int16_t>(n)] = a.disponibile - prima;
    }
    c.ordini = [this, ordini](amb::archives::WriteGuard& guard, std::string& messaggio) {
        OrderFiles& f = program_.files();
        const amb::archives::ArticoliOrdine articoli{
            f.art, f.tot.read(amb::records::CounterSlot::Articoli).count};
        for (const auto& [blocco, consegne] : ordini) {
            const amb::archives::EsitoRiscrittura e =
                amb::archives::evadirighe(f.orc, articoli, blocco, consegne, &guard);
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
    // The deliveries are written: the register lists the orders as they are now.
    program_.consegne.clear();
    program_.aggiornaelenco = 1;
}

} // namespace amborc
