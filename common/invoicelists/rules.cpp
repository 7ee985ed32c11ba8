#include "common/invoicelists/rules.h"

#include "common/printing/number_format.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

namespace amb::invoicelists {

using records::CounterSlot;

const TestiLato& testi(Lato lato)
{
    static const TestiLato emesse{"tot cli fte f2e", CounterSlot::FattureEmesse,
                                  "Cliente",         "ambrelo.fte",
                                  "ambrelo.f2e",     "ambrelo.cli"};
    static const TestiLato ricevute{"tot for ftr f2r", CounterSlot::FattureRicevute,
                                    "Fornitore",       "ambrelo.ftr",
                                    "ambrelo.f2r",     "ambrelo.for"};
    return lato == Lato::Emesse ? emesse : ricevute;
}

Intervallo correggiNumeri(std::string& dal, std::string& al, long conteggio)
{
    if (vb::val(dal) < 1)
        dal = "1";
    if (vb::val(dal) > vb::val(al))
        al = dal;
    if (vb::val(al) > static_cast<double>(conteggio))
        al = std::to_string(conteggio);
    Intervallo i;
    i.primo = static_cast<long>(vb::val(dal));
    i.ultimo = static_cast<long>(vb::val(al));
    if (i.primo < 1)
        i.primo = 1;
    if (i.ultimo > conteggio)
        i.ultimo = conteggio;
    // A first number beyond the count lists the last document.
    if (i.primo > i.ultimo && i.ultimo >= 1)
        i.primo = i.ultimo;
    return i;
}

std::vector<Rata> rate(const records::RecFattura& f, const records::RecFattura2& f2)
{
    std::vector<Rata> r;
    for (size_t k = 0; k < 4; ++k)
        r.push_back({f.scadenza[k], f.rata[k], f.pagato[k]});
    const bool estesa = f2.marcatore == records::marcatoreFattura2;
    for (size_t k = 0; k < 2; ++k)
        r.push_back(estesa ? Rata{f2.scadenza[k], f2.rata[k], f2.pagato[k]} : Rata{});
    return r;
}

std::string chiaveScadenza(const std::string& ddmmyyyy)
{
    const std::string d = vb::padRight(ddmmyyyy, 8);
    return d.substr(4, 4) + d.substr(2, 2) + d.substr(0, 2);
}

std::vector<RataAperta> rateAperte(const printing::Settings& settings, const records::RecFattura& f,
                                   const records::RecFattura2& f2, const std::string& dadata,
                                   const std::string& adata)
{
    std::vector<RataAperta> aperte;
    if (f.eliminata != 0)
        return aperte;
    // Amounts are compared at the cent: an instalment stored with more decimals and collected
    // to the cent is settled, not open by a fraction that prints "0,00".
    const records::InstalmentSums somme = records::instalmentSums(f, f2);
    if (!printing::amountAbove(settings, somme.due, somme.paid))
        return aperte;
    const std::vector<Rata> tutte = rate(f, f2);
    for (size_t k = 0; k < tutte.size(); ++k) {
        const Rata& r = tutte[k];
        const std::string chiave = chiaveScadenza(r.scadenza);
        const double scoperto = printing::arrotimporto(settings, r.importo - r.pagato);
        if (!(scoperto > 0))
            continue;
        if ((!dadata.empty() && chiave < dadata) || chiave > adata)
            continue;
        aperte.push_back({static_cast<int>(k) + 1, r.scadenza, chiave, scoperto});
    }
    return aperte;
}

bool iniziaPer(const std::string& nome, const std::string& prefisso)
{
    const std::string p = vb::ucase(vb::trim(prefisso));
    return p.empty() || vb::ucase(nome).starts_with(p);
}

} // namespace amb::invoicelists
