#include "tax/ambiva/period_grid.h"

#include "platform/vb/checked_runs.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <string_view>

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

using amb::records::RecContatore;

// The month of an invoice registered in `anno`, 0 when it is not (or is deleted).
int meseRegistrazione(const RecFattura& h, int anno)
{
    if (eliminata(h))
        return 0;
    double a = 0, m = 0;
    annoMeseData(h.dataregistrazione, a, m);
    if (a != anno)
        return 0;
    return static_cast<int>(std::clamp(m, 1.0, 12.0));
}


// One pass over records 1 .. the slot's count of a header archive and its second parts, read
// in runs into the buffers the archives keep from one pass to the next; `conta` takes each
// header registered in `anno` with its month and the bytes of its second part. False at the
// first read that fails.
template <class Conta>
bool passo(InvoiceArchives& a, amb::records::CounterSlot slot, vb::Archive<RecFattura>& testate,
           vb::Archive<RecFattura2>& seconde, int anno, Conta conta)
{
    RecContatore c;
    if (a.tot.read(slot, c) == vb::ReadStatus::Failed)
        return false;
    const long count = c.count;
    vb::CheckedRuns<RecFattura> runsH(testate, count, 1024, a.runsTestate);
    vb::CheckedRuns<RecFattura2> runsH2(seconde, count, 1024, a.runsSeconde);
    RecFattura h;
    for (long n = 1; n <= count; ++n) {
        std::string_view bytes;
        std::string_view bytes2;
        if (!runsH.bytes(n, bytes) || !runsH2.bytes(n, bytes2))
            return false;
        membriImposta(bytes, h);
        const int m = meseRegistrazione(h, anno);
        if (m != 0)
            conta(h, m, bytes2);
    }
    return true;
}

// The takings' VAT of every day of the year into the grid's months, the days in order. The
// year's records are read in one run; when that run cannot be read, day by day, each read
// failing as it fails (false then, the failure in the takings file's Err).
bool corrispettivi(amb::archives::TakingsFile& cor, const PerCodice& aliquote, Griglia& g)
{
    amb::records::RecCorrispettivo giorno;
    std::string anno;
    const bool unaLettura = cor.tryReadMonths(1, 12, anno);
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= 31; ++d) {
            if (unaLettura)
                giorno = amb::archives::TakingsFile::dayIn(anno, (m - 1) * 31 + d - 1);
            else if (cor.day(m, d, giorno) == vb::ReadStatus::Failed)
                return false;
            g.mese[static_cast<size_t>(m)].corrispettivi += ivaGiorno(giorno, aliquote);
        }
    return true;
}

} // namespace

Griglia calcolaperiodi(vb::Err& err, const amb::printing::Settings& s, InvoiceArchives& a,
                       amb::archives::TakingsFile* cor, int anno, const PerCodice& aliquote,
                       const PerCodice& detraibilita)
{
    Griglia g;
    RecFattura2 h2;
    if (!passo(a, CounterSlot::FattureEmesse, a.fte, a.f2e, anno,
               [&](const RecFattura& h, int m, std::string_view bytes2) {
                   membriImposta(bytes2, h2);
                   g.mese[static_cast<size_t>(m)].vendite += ivaTotale(h, h2) * segno(h);
               })) {
        err = a.tot.err();
        return {};
    }
    if (cor && cor->isOpen() && !corrispettivi(*cor, aliquote, g))
        return {}; // the failure is in the takings file's Err, `err`
    if (!passo(a, CounterSlot::FattureRicevute, a.ftr, a.f2r, anno,
               [&](const RecFattura& h, int m, std::string_view bytes2) {
                   membriImposta(bytes2, h2);
                   const int sg = segno(h);
                   const double iva = ivaTotale(h, h2);
                   const double nd = ivaNonDetraibile(s, h, h2, detraibilita);
                   CellePeriodo& c = g.mese[static_cast<size_t>(m)];
                   c.acquisti += iva * sg;
                   c.detraibile += (iva - nd) * sg;
                   c.nondetraibile += nd * sg;
               })) {
        err = a.tot.err();
        return {};
    }
    return g;
}

} // namespace ambiva
