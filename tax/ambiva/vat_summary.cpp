#include "tax/ambiva/vat_summary.h"

#include "common/archives/takings_file.h"
#include "common/printing/number_format.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"
#include "tax/ambiva/settlement_totals.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace ambiva {

using amb::records::CounterSlot;
using amb::records::RecFattura;
using amb::records::RecFattura2;

double TotaliRiepilogo::somma(TotaleRiepilogo kind) const
{
    double t = 0;
    for (int k = 1; k <= 12; ++k)
        t += (*this)(k, kind);
    return t;
}

namespace {

// One pass over the invoices of an archive pair registered in the range: `conta(h, h2, sign)`
// takes each, its amounts decoded (a second part of an older layout counting none). The runs
// are read into the buffers the archives keep from one pass to the next; of the second part
// `conta` reads only its three amount arrays, which are set afresh for every invoice.
template <class Conta>
bool passoRiepilogo(InvoiceArchives& a, CounterSlot slot, vb::Archive<RecFattura>& testate,
                    vb::Archive<RecFattura2>& seconde, const RangeRiepilogo& range, Conta conta)
{
    amb::archives::CountersFile& tot = a.tot;
    long count = 0;
    if (!conteggio(tot, slot, count))
        return false;
    vb::RecordRuns<RecFattura2> runs2(seconde, count, 1024, a.runsSeconde);
    RecFattura h;
    RecFattura2 h2;
    vb::scan(testate, 1, count, a.runsTestate, [&](long n, vb::RecordBytes<RecFattura> testata) {
        const std::string_view seconda = runs2.bytes(n);
        if (testata.empty() || testata.get<&RecFattura::eliminata>() != 0)
            return;
        // Stored dates are "yyyymmdd": compared as texts they compare as dates.
        const std::string_view registrata = testata.stored<&RecFattura::dataregistrazione>();
        if (registrata < range.inizio || registrata > range.fine)
            return;
        testata.into<&RecFattura::imponibile, &RecFattura::imposta, &RecFattura::esente,
                     &RecFattura::notacredito>(h);
        h2.imponibile = {};
        h2.imposta = {};
        h2.esente = {};
        const vb::RecordBytes<RecFattura2> b2(seconda);
        if (b2.get<&RecFattura2::marcatore>() == amb::records::marcatoreFattura2)
            b2.into<&RecFattura2::imponibile, &RecFattura2::imposta, &RecFattura2::esente>(h2);
        conta(static_cast<const RecFattura&>(h), static_cast<const RecFattura2&>(h2), segno(h));
    });
    return !tot.err(); // the archives' Err: a run that could not be read
}

// The takings of the range's months into the sales totals; false when a file that is there
// cannot be opened or read (the failure in `err`).
bool corrispettivi(vb::Err& err, const vb::Installation& install, int company,
                   const RangeRiepilogo& range, const PerCodice& aliquote, TotaliRiepilogo& t)
{
    const int dal = static_cast<int>(valDi(range.inizio, 5, 2));
    const int al = static_cast<int>(valDi(range.fine, 5, 2));
    return giornicorrispettivi(
        err, install, company, vb::mid(range.inizio, 1, 4), dal, al,
        [&](const amb::records::RecCorrispettivo& conIva,
            const amb::records::RecCorrispettivo& senzaIva) {
            for (int k = 1; k <= 8; ++k) {
                const double lordo = conIva.importo[static_cast<size_t>(k - 1)];
                const double iva = scorporaiva(lordo, aliquote[static_cast<size_t>(k)]);
                t(k, imponibileVendite) += lordo - iva;
                t(k, impostaVendite) += iva;
                t(k, esenteVendite) += senzaIva.importo[static_cast<size_t>(k - 1)];
            }
        });
}

} // namespace

TotaliRiepilogo elaborariepilogo(const amb::printing::Settings& s, InvoiceArchives& a,
                                 const vb::Installation& install, int company,
                                 const RangeRiepilogo& range, const PerCodice& aliquote,
                                 const PerCodice& detraibilita)
{
    TotaliRiepilogo t;
    auto fallito = [](vb::Err failure) {
        TotaliRiepilogo vuoti;
        vuoti.errore = std::move(failure);
        return vuoti;
    };
    const bool emesse = passoRiepilogo(a, CounterSlot::FattureEmesse, a.fte, a.f2e, range,
                                       [&](const RecFattura& h, const RecFattura2& h2, int sg) {
                                           for (int k = 1; k <= 12; ++k) {
                                               t(k, imponibileVendite) +=
                                                   sg * imponibileSlot(h, h2, k);
                                               t(k, impostaVendite) += sg * impostaSlot(h, h2, k);
                                               t(k, esenteVendite) += sg * esenteSlot(h, h2, k);
                                           }
                                       });
    if (!emesse)
        return fallito(a.tot.err());
    if (range.corrispettivi) {
        vb::Err err;
        if (!corrispettivi(err, install, company, range, aliquote, t))
            return fallito(std::move(err));
    }
    const bool ricevute = passoRiepilogo(
        a, CounterSlot::FattureRicevute, a.ftr, a.f2r, range,
        [&](const RecFattura& h, const RecFattura2& h2, int sg) {
            for (int k = 1; k <= 12; ++k) {
                const double iva = impostaSlot(h, h2, k);
                t(k, imponibileAcquisti) += sg * imponibileSlot(h, h2, k);
                t(k, impostaAcquisti) += sg * iva;
                t(k, detraibileAcquisti) +=
                    sg * amb::printing::calcperc(s, iva, detraibilita[static_cast<size_t>(k)]);
                t(k, esenteAcquisti) += sg * esenteSlot(h, h2, k);
            }
        });
    if (!ricevute)
        return fallito(a.tot.err());
    return t;
}

} // namespace ambiva
