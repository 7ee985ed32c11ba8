/*
 * Adds up the VAT of one company for one period: issued invoices, received invoices, flat-rate
 * compensation and daily takings. `calcolaliquidazione` sets the order, and its invoice passes add
 * into one `Totali`, so a second set of archives simply continues the sums of the first. The code
 * tables are turned beforehand into arrays indexed by VAT code. The first failed read ends the
 * work and gives empty totals with the error.
 */
#include "common/vat/settlement_totals.h"

#include "common/archives/takings_file.h"
#include "common/printing/number_format.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/scan.h"

#include <string_view>

namespace amb::vat {

using amb::records::CounterSlot;
using amb::records::RecContatore;
using amb::records::RecFattura;
using amb::records::RecFattura2;

bool passiFatture(const amb::printing::Settings& s, InvoiceArchives& a, const Periodo& p,
                  const TabelleLiquidazione& tab, Totali& t)
{
    // How each header counts, read once by the pass's test and used again for its figures.
    ContoPeriodo c = ContoPeriodo::Nessuno;
    long emesse = 0;
    if (!conteggio(a.tot, CounterSlot::FattureEmesse, emesse) ||
        !passoFatture(
            a.fte, a.f2e, emesse,
            [&](const RecFattura& h) {
                // The pass calls this test right before it hands over the same invoice, so `c`
                // still belongs to that invoice in the next lambda.
                c = contoNelPeriodo(h, p);
                return contaNelPeriodo(c, false);
            },
            [&](long, const RecFattura& h, const RecFattura2& h2, std::string_view,
                std::string_view) {
                // `t.detrforfettaria` is handed over by code because `calcolaliquidazione` sums
                // its `iva` as the compensation.
                t.ivavendite += ivaVendita(s, h, h2, p, c, tab.forfettarie, t.detrforfettaria);
            },
            a.runsTestate, a.runsSeconde))
        return false;
    long ricevute = 0;
    if (!conteggio(a.tot, CounterSlot::FattureRicevute, ricevute))
        return false;
    // The issued pass has ended, so its run buffers can be used again here.
    return passoFatture(
        a.ftr, a.f2r, ricevute,
        [&](const RecFattura& h) {
            c = contoNelPeriodo(h, p);
            return contaNelPeriodo(c, true);
        },
        [&](long, const RecFattura& h, const RecFattura2& h2, std::string_view, std::string_view) {
            const QuotaAcquisto q = ivaAcquisto(s, h, h2, p, c, tab.detraibilita);
            t.ivaacquisti += q.iva;
            t.ivanondetraibile += q.nondetraibile;
        },
        a.runsTestate, a.runsSeconde);
}

bool ivaCorrispettiviPeriodo(vb::Err& err, const vb::Installation& install, int company,
                             const std::string& anno, const Periodo& p, const PerCodice& aliquote,
                             double& iva)
{
    // Set before the early return, so a missing year counts as takings of 0.
    iva = 0;
    const auto nome = amb::archives::takingsFileName(anno, amb::archives::TakingsKind::ConIva);
    if (!nome)
        return true; // no year, no takings file: nothing is read and nothing made
    amb::archives::TakingsFile cor(err);
    if (!cor.open(install.companyFile(company, *nome), vb::Access::Read)) {
        vb::clearIfMissing(err); // no file of the year: the year-less one stands in
        // An error still set here is something other than a missing file, and falling back would
        // hide it. If the year-less file cannot be opened either, the call fails.
        if (err || !cor.open(install.companyFile(company, "ambrelo.cor")))
            return false;
    }
    // The days of the period in one run, day by day in order; an advance stops at the 20th of
    // its last month.
    using amb::records::RecCorrispettivo;
    using amb::records::takingsRecord;
    RecCorrispettivo giorno;
    // Outside an advance the run ends at day 31 whatever the length of the month.
    return vb::scan(cor.archive(), takingsRecord(p.mesei, 1),
                    takingsRecord(p.mesef, p.acconto ? 20 : 31),
                    [&](long, vb::RecordBytes<RecCorrispettivo> b) {
                        // Only `importo` is decoded into the reused record, so its other members
                        // say nothing about the day.
                        b.into<&RecCorrispettivo::importo>(giorno);
                        iva += ivaGiorno(giorno, aliquote);
                    });
}

TabelleLiquidazione tabelleLiquidazione(const archives::CodeTables& codes)
{
    TabelleLiquidazione t;
    // Codes run from 1 to 16 and entry 0 is not filled. Rates and flat rates come from the codes
    // of issued invoices, deductibility from those of received ones.
    for (int k = 1; k <= 16; ++k) {
        const auto e = codes.vatCodeIssued(k);
        t.aliquote[static_cast<size_t>(k)] = vb::val(e.iva);
        t.forfettarie[static_cast<size_t>(k)] = printing::importoDi(e.agr);
        t.detraibilita[static_cast<size_t>(k)] = vb::val(codes.vatCodeReceived(k).detr);
    }
    return t;
}

Totali calcolaliquidazione(const amb::printing::Settings& s, InvoiceArchives& invoices,
                           InvoiceArchives* second, const vb::Installation& install, int company,
                           int posizione, const std::string& anno, const TabelleLiquidazione& tab)
{
    const Periodo p = periodoDi(posizione, vb::val(anno));
    Totali t;
    // Starts from fresh totals, so sums made before the failure never reach the caller beside an
    // error.
    auto fallito = [](vb::Err failure) {
        Totali vuoti;
        vuoti.errore = std::move(failure);
        return vuoti;
    };
    // The counters and the four invoice archives are built on one `Err`, so `tot.err()` also tells
    // of a failure in an invoice file.
    if (!passiFatture(s, invoices, p, tab, t))
        return fallito(invoices.tot.err());
    if (second && !passiFatture(s, *second, p, tab, t))
        return fallito(second->tot.err());
    // Must follow both invoice passes, since they are given the per-code figures summed here.
    for (int k = 1; k <= 16; ++k)
        t.ivacompensazione += t.detrforfettaria[static_cast<size_t>(k)].iva;
    vb::Err err;
    // The takings are read once for the company, even when a second set of archives is given.
    if (!ivaCorrispettiviPeriodo(err, install, company, anno, p, tab.aliquote, t.ivacorrispettivi))
        return fallito(std::move(err));
    return t;
}

} // namespace amb::vat
