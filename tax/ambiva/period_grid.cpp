#include "tax/ambiva/period_grid.h"

#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <algorithm>

namespace ambiva {

using amb::records::CounterSlot;
using amb::records::RecFattura;
using amb::records::RecFattura2;

void CellePeriodo::aggiungi(const CellePeriodo& o)
{
    vendite += o.vendite;
    corrispettivi += o.corrispettivi;
    acquisti += o.acquisti;
    detraibile += o.detraibile;
    nondetraibile += o.nondetraibile;
}

CellePeriodo Griglia::anno() const
{
    CellePeriodo t;
    for (int m = 1; m <= 12; ++m)
        t.aggiungi(mese[static_cast<size_t>(m)]);
    return t;
}

CellePeriodo Griglia::trimestre(int q) const
{
    CellePeriodo t;
    for (int m = q * 3 - 2; m <= q * 3; ++m)
        t.aggiungi(mese[static_cast<size_t>(m)]);
    return t;
}

namespace {

// The month of an invoice registered in `anno`, 0 when it is not (or is deleted).
int meseRegistrazione(const RecFattura& h, int anno)
{
    if (eliminata(h) || vb::val(vb::mid(h.dataregistrazione, 1, 4)) != anno)
        return 0;
    const double m = vb::val(vb::mid(h.dataregistrazione, 5, 2));
    return static_cast<int>(std::clamp(m, 1.0, 12.0));
}

} // namespace

Griglia calcolaperiodi(const amb::printing::Settings& s, InvoiceArchives& a,
                       amb::archives::TakingsFile* cor, int anno, const PerCodice& aliquote,
                       const PerCodice& detraibilita)
{
    Griglia g;
    const long emesse = a.tot.read(CounterSlot::FattureEmesse).count;
    for (long n = 1; n <= emesse; ++n) {
        const RecFattura h = a.fte.get(n);
        const int m = meseRegistrazione(h, anno);
        if (m == 0)
            continue;
        g.mese[static_cast<size_t>(m)].vendite += ivaTotale(h, a.f2e.get(n)) * segno(h);
    }
    if (cor && cor->isOpen())
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= 31; ++d)
                g.mese[static_cast<size_t>(m)].corrispettivi += ivaGiorno(cor->day(m, d), aliquote);
    const long ricevute = a.tot.read(CounterSlot::FattureRicevute).count;
    for (long n = 1; n <= ricevute; ++n) {
        const RecFattura h = a.ftr.get(n);
        const int m = meseRegistrazione(h, anno);
        if (m == 0)
            continue;
        const RecFattura2 h2 = a.f2r.get(n);
        const int sg = segno(h);
        const double iva = ivaTotale(h, h2);
        const double nd = ivaNonDetraibile(s, h, h2, detraibilita);
        CellePeriodo& c = g.mese[static_cast<size_t>(m)];
        c.acquisti += iva * sg;
        c.detraibile += (iva - nd) * sg;
        c.nondetraibile += nd * sg;
    }
    return g;
}

} // namespace ambiva
