/*
 * Turns invoices and takings into the amounts of the statement, with no window involved.
 * sommabilancino drives it: one pass over the issued invoices, one over the received, then the
 * takings year by year, and the deductible shares last because they are taken from the finished
 * cost sums. In each pass partidocumento splits a document into signed parts, which are added to
 * the position they name. Everything accumulates in the caller's Bilancino; nothing is kept
 * between calls.
 */
#include "reports/ambblc/statement.h"

#include "common/printing/number_format.h"
#include "platform/vb/checked_runs.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace ambblc {

using amb::records::CounterSlot;
using amb::records::RecFattura;
using amb::records::RecFattura2;

namespace {

// Keeps the index inside the arrays whatever a record holds: 0 becomes 1 and 120 becomes 100.
int inVoci(int voce)
{
    return std::clamp(voce, 1, voci);
}

// The takings of one year's months `mesei` to `mesef` into rows 101 and 102; false when a file
// that is there could not be opened or read.
bool corrispettiviAnno(vb::Err& err, const vb::Installation& install, int company, int anno,
                       int mesei, int mesef, const Parametri& par, Bilancino& b)
{
    return amb::vat::giornicorrispettivi(
        err, install, company, std::to_string(anno), mesei, mesef,
        [&](const amb::records::RecCorrispettivo& conIva,
            const amb::records::RecCorrispettivo& senzaIva) {
            // Flags 1 to 8 belong to the amounts with VAT and 9 to 16 to those without, while the
            // day's amounts start at index 0: k = 3 reads importo[2] in both records and tests
            // flags 3 and 11.
            for (int k = 1; k <= 8; ++k) {
                const auto ku = static_cast<size_t>(k);
                if (par.colonne[ku])
                    b.importi[corrispettiviIva][0] += amb::vat::scorporacorrispettivo(
                        conIva.importo[ku - 1], par.aliquoteVendita[ku]);
                if (par.colonne[ku + 8])
                    b.importi[corrispettiviEsenti][0] += senzaIva.importo[ku - 1];
            }
        });
}

// One pass over an invoice archive pair: the parts of each document of the period into column
// `lato` of the amounts and, with `dettaglio`, into the detail.
bool passoFatture(const amb::printing::Settings& s, amb::archives::CountersFile& tot,
                  CounterSlot slot, vb::Archive<RecFattura>& testate,
                  vb::Archive<RecFattura2>& seconde, const Periodo& periodo, const Parametri& par,
                  bool nondett, bool dettaglio, int lato, Bilancino& b)
{
    amb::records::RecContatore c;
    if (tot.read(slot, c) == vb::ReadStatus::Failed)
        return false;
    // The counter, not the file's length, bounds the pass; a count of zero is an empty archive and
    // no failure.
    const long count = c.count;
    if (count <= 0)
        return true;
    vb::CheckedRuns<RecFattura2> runs2(seconde, count);
    // Both records are reused for the whole pass and only the fields named below are refreshed. A
    // field newly read by partidocumento has to be added to those lists, or it would not hold the
    // current document's value.
    RecFattura h;
    RecFattura2 h2;
    std::array<Parte, 3> parti;
    bool letto = true;
    const bool scanned = vb::scan(testate, 1, count, [&](long n, vb::RecordBytes<RecFattura> t) {
        std::string_view seconda;
        // The second part shares the record number of the first and is fetched before any filter,
        // so one that cannot be read fails the pass even beside a deleted invoice. `letto` carries
        // that out of the scan.
        if (!runs2.bytes(n, seconda)) {
            letto = false;
            return false;
        }
        if (t.empty() || t.get<&RecFattura::eliminata>() != 0)
            return true;
        // Stored dates are "yyyymmdd": compared as texts they compare as dates.
        const std::string_view registrata = t.stored<&RecFattura::dataregistrazione>();
        if (registrata < periodo.dal || registrata > periodo.al)
            return true;
        // What the parts are made of; the party, number and date only for the detail.
        t.into<&RecFattura::voce, &RecFattura::imponibile, &RecFattura::imposta,
               &RecFattura::esente, &RecFattura::notacredito, &RecFattura::voce2,
               &RecFattura::voce3, &RecFattura::importovoce2, &RecFattura::importovoce3>(h);
        if (dettaglio)
            t.into<&RecFattura::numcli, &RecFattura::numero, &RecFattura::dataregistrazione>(h);
        // A second part of an older layout holds no amounts (the parts read only its amounts).
        const vb::RecordBytes<RecFattura2> b2(seconda);
        if (b2.get<&RecFattura2::marcatore>() == amb::records::marcatoreFattura2) {
            b2.into<&RecFattura2::imponibile, &RecFattura2::imposta, &RecFattura2::esente>(h2);
        } else {
            // Without this the amounts of the preceding document would count again here.
            h2.imponibile = {};
            h2.imposta = {};
            h2.esente = {};
        }
        const std::size_t quante =
            partidocumento(s, h, h2, lato == 1, nondett, par.detraibilita, parti);
        for (std::size_t k = 0; k < quante; ++k) {
            const Parte& p = parti[k];
            b.importi[static_cast<size_t>(p.voce)][static_cast<size_t>(lato)] += p.importo;
            if (dettaglio)
                b.dettaglio[static_cast<size_t>(lato)][static_cast<size_t>(p.voce)].push_back(
                    {n, h.numcli, vb::trim(h.numero), h.dataregistrazione, p.importo});
        }
        return true;
    });
    return scanned && letto;
}

} // namespace

Parametri leggeparametribil(const amb::archives::CodeTables& tables,
                            const amb::archives::ColonneCorrispettivi& itc)
{
    Parametri p;
    // Index 0 stays unused, so that codes and positions serve as indexes directly.
    for (int k = 1; k <= 16; ++k) {
        const auto ku = static_cast<size_t>(k);
        p.aliquoteVendita[ku] = vb::val(tables.vatCodeIssued(k).iva);
        p.detraibilita[ku] = vb::val(tables.vatCodeReceived(k).detr);
        p.colonne[ku] = itc.conteggia[ku];
    }
    for (int v = 1; v <= voci; ++v) {
        const auto vu = static_cast<size_t>(v);
        p.ricavo[vu] = tables.revenueType(v);
        const amb::archives::CostType c = tables.costType(v);
        p.costo[vu] = vb::trim(c.descrizione);
        p.percentuale[vu] = vb::trim(c.detraibilita);
    }
    return p;
}

// The list form of the function below, with the same parts in the same order.
std::vector<Parte> partidocumento(const amb::printing::Settings& s, const RecFattura& h,
                                  const RecFattura2& h2, bool ricevuta, bool nondett,
                                  const amb::vat::PerCodice& detraibilita)
{
    std::array<Parte, 3> parti;
    const std::size_t quante = partidocumento(s, h, h2, ricevuta, nondett, detraibilita, parti);
    return std::vector<Parte>(parti.begin(), parti.begin() + static_cast<std::ptrdiff_t>(quante));
}

// Gives at most three parts, and together they make up the document's signed amount. With 100 in
// all, 30 split to position 5 and 20 split to no position, the parts are 30 on position 5 and 70
// on the main one; for a credit note, -30 and -70.
std::size_t partidocumento(const amb::printing::Settings& s, const RecFattura& h,
                           const RecFattura2& h2, bool ricevuta, bool nondett,
                           const amb::vat::PerCodice& detraibilita, std::array<Parte, 3>& parti)
{
    // Only a credit note counts negative: the same field marks a FatturaPA invoice with 7.
    const int segno =
        h.notacredito == static_cast<int16_t>(amb::records::TipoFattura::NotaCredito) ? -1 : 1;
    double importo = 0;
    for (int k = 1; k <= 12; ++k)
        importo += amb::vat::imponibileSlot(h, h2, k) + amb::vat::esenteSlot(h, h2, k);
    if (ricevuta && nondett)
        for (int k = 1; k <= 12; ++k) {
            // A code whose VAT is deductible in full leaves none.
            const double p = detraibilita[static_cast<size_t>(k)];
            if (p == 100)
                continue;
            const double iva = amb::vat::impostaSlot(h, h2, k);
            // The deductible share is what gets rounded, and the remainder is added, so the two
            // always make up the VAT: at 40 percent, 22.00 gives 8.80 deductible and 13.20 added
            // to the cost.
            importo += iva - amb::printing::arrotimporto(s, p * iva / 100);
        }
    std::size_t quante = 0;
    for (const auto& [voce, quota] :
         {std::pair{h.voce2, h.importovoce2}, std::pair{h.voce3, h.importovoce3}}) {
        if (quota == 0 || voce == 0)
            continue;
        parti[quante++] = {inVoci(voce), segno * quota};
        // The sign is left out here because `importo` is still unsigned; it is applied to the rest
        // below. Splits of 80 and 30 on an amount of 100 leave -10 for the main position.
        importo -= quota;
    }
    if (importo != 0)
        parti[quante++] = {inVoci(h.voce), segno * importo};
    return quante;
}

bool sommabilancino(vb::Err& err, const amb::printing::Settings& s, Archivi& a,
                    const vb::Installation& install, int company, const Periodo& periodo,
                    const Parametri& par, bool nondett, Bilancino& b, bool conDettaglio)
{
    // A fresh start, so that computing again does not add to the earlier figures.
    b = Bilancino{};
    if (!passoFatture(s, a.tot, CounterSlot::FattureEmesse, a.fte, a.f2e, periodo, par, nondett,
                      conDettaglio, 0, b))
        return false;
    if (!passoFatture(s, a.tot, CounterSlot::FattureRicevute, a.ftr, a.f2r, periodo, par, nondett,
                      conDettaglio, 1, b))
        return false;
    // The months of the period by year, each year's files opened once: from the start's month
    // to December, the whole years between, January to the end's month.
    const int a0 = static_cast<int>(amb::vat::valDi(periodo.dal, 1, 4));
    const int m0 = static_cast<int>(amb::vat::valDi(periodo.dal, 5, 2));
    const int a1 = static_cast<int>(amb::vat::valDi(periodo.al, 1, 4));
    const int m1 = static_cast<int>(amb::vat::valDi(periodo.al, 5, 2));
    // A period from 15/11/2013 to 20/02/2015 gives months 11 to 12, then 1 to 12, then 1 to 2. The
    // comparison in months leaves out a period that ends before it starts, also within one year,
    // where the years alone would let it through.
    for (int anno = a0; anno <= a1 && a0 * 12 + m0 <= a1 * 12 + m1; ++anno)
        if (!corrispettiviAnno(err, install, company, anno, anno == a0 ? m0 : 1,
                               anno == a1 ? m1 : 12, par, b))
            return false;
    // The percentage is applied to the position's total and rounded once, not document by
    // document: costs of 250 at 40 percent give 100. The takings rows lie past `voci` and are not
    // touched.
    for (int v = 1; v <= voci; ++v) {
        auto& riga = b.importi[static_cast<size_t>(v)];
        riga[2] = amb::printing::arrotimporto(s, vb::val(par.percentuale[static_cast<size_t>(v)]) *
                                                     riga[1] / 100);
    }
    return true;
}

} // namespace ambblc
