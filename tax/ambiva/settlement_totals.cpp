#include "tax/ambiva/settlement_totals.h"

#include "common/archives/takings_file.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"

namespace ambiva {

using amb::records::CounterSlot;
using amb::records::RecFattura;
using amb::records::RecFattura2;

void passiFatture(const amb::printing::Settings& s, InvoiceArchives& a, const Periodo& p,
                  const TabelleLiquidazione& tab, Totali& t)
{
    // One header and one second part reused by every record, as the windows read them.
    RecFattura h;
    RecFattura2 h2;
    const long emesse = a.tot.read(CounterSlot::FattureEmesse).count;
    for (long n = 1; n <= emesse; ++n) {
        h = a.fte.get(n);
        h2 = a.f2e.get(n);
        azzerafattura2(h2);
        t.ivavendite += ivaVendita(s, h, h2, p, tab.forfettarie, t.detrforfettaria);
    }
    const long ricevute = a.tot.read(CounterSlot::FattureRicevute).count;
    for (long n = 1; n <= ricevute; ++n) {
        h = a.ftr.get(n);
        h2 = a.f2r.get(n);
        azzerafattura2(h2);
        const QuotaAcquisto q = ivaAcquisto(s, h, h2, p, tab.detraibilita);
        t.ivaacquisti += q.iva;
        t.ivanondetraibile += q.nondetraibile;
    }
}

double ivaCorrispettiviPeriodo(const vb::Installation& install, int company,
                               const std::string& anno, const Periodo& p, const PerCodice& aliquote)
{
    const auto nome = amb::archives::takingsFileName(anno, amb::archives::TakingsKind::ConIva);
    if (!nome)
        return 0; // no year, no takings file: nothing is read and nothing made
    vb::Err err;
    amb::archives::TakingsFile cor(err);
    const std::string anno4 = install.companyFile(company, *nome);
    if (!(vb::fileExists(anno4) ? cor.open(anno4, vb::Access::Read)
                                : cor.open(install.companyFile(company, "ambrelo.cor")))) {
        err.clear(); // a file that cannot be opened holds no takings
        return 0;
    }
    double iva = 0;
    for (int m = p.mesei; m <= p.mesef; ++m)
        for (int d = 1; d <= 31; ++d) {
            if (p.acconto && m == p.mesef && d > 20)
                continue;
            iva += ivaGiorno(cor.day(m, d), aliquote);
        }
    cor.close();
    if (err)
        err.clear(); // a day that cannot be read counts as no takings
    return iva;
}

Totali calcolaliquidazione(const amb::printing::Settings& s, VatFiles& files,
                           const vb::Installation& install, int company, int posizione,
                           const std::string& anno, const TabelleLiquidazione& tab)
{
    const Periodo p = periodoDi(posizione, vb::val(anno));
    Totali t;
    passiFatture(s, files.corrente, p, tab, t);
    if (files.seconda)
        passiFatture(s, files.precedente, p, tab, t);
    for (int k = 1; k <= 16; ++k)
        t.ivacompensazione += t.detrforfettaria[static_cast<size_t>(k)].iva;
    t.ivacorrispettivi = ivaCorrispettiviPeriodo(install, company, anno, p, tab.aliquote);
    return t;
}

} // namespace ambiva
