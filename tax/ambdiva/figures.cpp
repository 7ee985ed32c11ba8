#include "tax/ambdiva/figures.h"

#include "common/archives/takings_file.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <string_view>
#include <vector>

namespace ambdiva {

using amb::records::CounterSlot;
using amb::records::RecFattura;
using amb::records::RecFattura2;

namespace {

// 0 the sales side, 1 the purchase side of the code settings.
enum Lato : int { vendite = 0, acquisti = 1 };

// The exemption class and the capital-goods flag of each code on each side, read from the
// tables once for a computation rather than parsed again for every document.
struct Classi
{
    explicit Classi(const TabelleIva& tab)
    {
        for (int lato = vendite; lato <= acquisti; ++lato)
            for (int k = 1; k <= 16; ++k) {
                classe[lato][k] = tab.classe(k, lato);
                strumentale[lato][k] = tab.strumentale(k, lato);
            }
    }
    int classe[2][17]{};
    bool strumentale[2][17]{};
};

// The amounts of a document registered in the year, signed, into the side's totals.
void contaRegistrata(const Classi& tab, Lato lato, const RecFattura& h, const RecFattura2& h2,
                     int s, Totali& t)
{
    double imponibile = 0, esenti = 0, nonimponibili = 0;
    for (int k = 1; k <= 12; ++k) {
        const double i = amb::vat::imponibileSlot(h, h2, k);
        imponibile += i;
        if (tab.strumentale[lato][k])
            t.S += s * i;
        const int classe = tab.classe[lato][k];
        if (classe == amb::archives::FlagCodiciIva::esente)
            esenti += amb::vat::esenteSlot(h, h2, k);
        else if (classe == amb::archives::FlagCodiciIva::nonImponibile)
            nonimponibili += amb::vat::esenteSlot(h, h2, k);
    }
    t.T += s * imponibile;
    t.E += s * esenti;
    t.N += s * nonimponibili;
}

// One side's pass over an archive pair. The current company's documents count whole; the
// comparison company's only by their deferred VAT.
bool passo(const Fonti& in, const Classi& classi, const amb::vat::Periodo& anno, Lato lato,
           bool confronto, amb::vat::InvoiceArchives& a, Totali& t)
{
    const CounterSlot slot =
        lato == vendite ? CounterSlot::FattureEmesse : CounterSlot::FattureRicevute;
    long count = 0;
    if (!amb::vat::conteggio(a.tot, slot, count))
        return false;
    const std::string annoTesto = vb::trim(vb::str(anno.anno));
    // The positions of the period list the company's settlements take: the twelve months or
    // the four quarters.
    std::vector<amb::vat::Periodo> periodi;
    for (int p = 0; p < (in.mensile ? 12 : 4); ++p)
        periodi.push_back(amb::vat::periodoDi(in.mensile ? amb::vat::primoMese + p : p, anno.anno));
    std::vector<amb::vat::QuotaAcquisto> quote(periodi.size());
    // Only a document the pass counts has its second part decoded: a live one that is deferred
    // or, of the current company, registered in the year. The runs are read into the archives'
    // memory, kept from one computation to the next.
    const auto contata = [&](const RecFattura& h) {
        return !amb::vat::eliminata(h) &&
               (amb::vat::differita(h) ||
                (!confronto && amb::vat::valDi(h.dataregistrazione, 1, 4) == anno.anno));
    };
    return amb::vat::passoFatture(
        lato == vendite ? a.fte : a.ftr, lato == vendite ? a.f2e : a.f2r, count, contata,
        [&](long, const RecFattura& h, const RecFattura2& h2, std::string_view, std::string_view) {
            if (amb::vat::eliminata(h))
                return;
            const int s = amb::vat::segno(h);
            const bool differita = amb::vat::differita(h);
            // The communication counts a deferral's collected shares of the year alone, not
            // the unpaid rest a settlement takes at the deferral's expiry. A purchase's shares
            // take off their non-deductible part as the year's settlements do, the twelve
            // monthly or the four quarterly ones, each period's rounded apart, so that the year
            // deducts what they deducted.
            if (differita && lato == vendite)
                t.V += s * amb::vat::quotaDifferita(h, h2, anno, nullptr,
                                                    amb::vat::ResiduoDifferita::escluso);
            if (differita && lato == acquisti) {
                amb::vat::ivaAcquistoPeriodi(in.settings, h, h2, periodi, in.tabelle.detraibilita,
                                             amb::vat::ResiduoDifferita::escluso, quote);
                for (const amb::vat::QuotaAcquisto& q : quote) {
                    t.V += q.iva;
                    t.D += q.nondetraibile;
                }
            }
            if (confronto)
                return;
            if (amb::vat::valDi(h.dataregistrazione, 1, 4) != anno.anno)
                return;
            contaRegistrata(classi, lato, h, h2, s, t);
            if (differita)
                return;
            t.V += s * amb::vat::ivaTotale(h, h2);
            if (lato == acquisti)
                t.D += s * amb::vat::ivaNonDetraibile(in.settings, h, h2, in.tabelle.detraibilita);
        },
        a.runsTestate, a.runsSeconde);
}

std::string euro(double x) { return std::to_string(arrotondaeuro(x)); }

} // namespace

std::array<std::string, numeroImporti> importiDi(const Totali& a, const Totali& p)
{
    std::array<std::string, numeroImporti> b;
    b[totaleattive] = euro(a.T + a.N + a.E);
    b[attivenonimponibili] = euro(a.N);
    b[attiveesenti] = euro(a.E);
    b[cessionistrumentali] = euro(a.S);
    b[totalepassive] = euro(p.T + p.N + p.E);
    b[passivenonimponibili] = euro(p.N);
    b[passiveesenti] = euro(p.E);
    b[acquististrumentali] = euro(p.S);
    const long long dovuta = arrotondaeuro(a.V);
    const long long detratta = arrotondaeuro(p.V - p.D);
    b[ivaesigibile] = std::to_string(dovuta);
    b[ivadetratta] = std::to_string(detratta);
    if (dovuta > detratta)
        b[ivadebito] = std::to_string(dovuta - detratta);
    else if (dovuta < detratta)
        b[ivacredito] = std::to_string(detratta - dovuta);
    return b;
}

bool calcolaimporti(vb::Err& err, const Fonti& in, Cifre& out)
{
    out = Cifre{};
    amb::vat::Periodo anno;
    anno.mesei = 1;
    anno.mesef = 12;
    anno.anno = vb::val(in.anno);
    const Classi classi(in.tabelle);
    Totali attive, passive;
    if (!passo(in, classi, anno, vendite, false, in.corrente, attive))
        return false;
    if (in.confronto && !passo(in, classi, anno, vendite, true, *in.confronto, attive))
        return false;
    const bool corrispettivi = amb::vat::giornicorrispettivi(
        err, in.install, in.company, vb::trim(in.anno), 1, 12,
        [&](const amb::records::RecCorrispettivo& conIva,
            const amb::records::RecCorrispettivo& senzaIva) {
            for (int k = 1; k <= 8; ++k) {
                const double lordo = conIva.importo[static_cast<std::size_t>(k - 1)];
                const double iva =
                    amb::vat::scorporaiva(lordo, in.tabelle.aliquote[static_cast<std::size_t>(k)]);
                attive.V += iva;
                attive.T += lordo - iva;
                const double senza = senzaIva.importo[static_cast<std::size_t>(k - 1)];
                const int classe = classi.classe[vendite][k];
                if (classe == amb::archives::FlagCodiciIva::esente)
                    attive.E += senza;
                else if (classe == amb::archives::FlagCodiciIva::nonImponibile)
                    attive.N += senza;
            }
        });
    if (!corrispettivi)
        return false;
    if (!passo(in, classi, anno, acquisti, false, in.corrente, passive))
        return false;
    if (in.confronto && !passo(in, classi, anno, acquisti, true, *in.confronto, passive))
        return false;
    out.attive = attive;
    out.passive = passive;
    out.importi = importiDi(attive, passive);
    return true;
}

} // namespace ambdiva
