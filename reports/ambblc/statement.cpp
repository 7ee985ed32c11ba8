#include "reports/ambblc/statement.h"

#include "common/archives/takings_file.h"
#include "common/printing/number_format.h"
#include "platform/vb/checked_runs.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

#include <algorithm>

namespace ambblc {

using amb::records::CounterSlot;
using amb::records::RecFattura;
using amb::records::RecFattura2;

namespace {

int inVoci(int voce)
{
    return std::clamp(voce, 1, voci);
}

// The months of the period, from the start's to the end's (none when the end comes first),
// each with its year.
struct Mese
{
    int anno, mese;
};
std::vector<Mese> mesiDelPeriodo(const Periodo& p)
{
    const int a0 = static_cast<int>(amb::vat::valDi(p.dal, 1, 4));
    const int m0 = static_cast<int>(amb::vat::valDi(p.dal, 5, 2));
    const int a1 = static_cast<int>(amb::vat::valDi(p.al, 1, 4));
    const int m1 = static_cast<int>(amb::vat::valDi(p.al, 5, 2));
    std::vector<Mese> out;
    if (m0 < 1 || m0 > 12 || m1 < 1 || m1 > 12)
        return out;
    for (int a = a0, m = m0; a * 12 + m <= a1 * 12 + m1; ++m) {
        if (m > 12) {
            m = 1;
            ++a;
        }
        out.push_back({a, m});
    }
    return out;
}

// The takings of one year's months of the period into rows 101 and 102; false when a file
// that is there could not be opened or read.
bool corrispettiviAnno(vb::Err& err, const vb::Installation& install, int company, int anno,
                       const std::vector<int>& mesi, const Parametri& par, Bilancino& b)
{
    const std::string a = std::to_string(anno);
    const auto nomeCor = amb::archives::takingsFileName(a, amb::archives::TakingsKind::ConIva);
    const auto nomeCrr = amb::archives::takingsFileName(a, amb::archives::TakingsKind::SenzaIva);
    if (!nomeCor || !nomeCrr)
        return true;
    amb::archives::TakingsFile cor(err);
    amb::archives::TakingsFile crr(err);
    // A year nobody entered takings for has no files: it holds no takings.
    const bool conCor = cor.open(install.companyFile(company, *nomeCor), vb::Access::Read);
    if (!conCor)
        vb::clearIfMissing(err);
    if (err)
        return false;
    const bool conCrr = crr.open(install.companyFile(company, *nomeCrr), vb::Access::Read);
    if (!conCrr)
        vb::clearIfMissing(err);
    if (err)
        return false;
    amb::records::RecCorrispettivo giorno;
    for (int m : mesi)
        for (int d = 1; d <= 31; ++d) {
            if (conCor) {
                if (cor.day(m, d, giorno) == vb::ReadStatus::Failed)
                    return false;
                for (int k = 1; k <= 8; ++k)
                    if (par.colonne[static_cast<size_t>(k)])
                        b.importi[corrispettiviIva][0] += amb::vat::scorporacorrispettivo(
                            giorno.importo[static_cast<size_t>(k - 1)],
                            par.aliquoteVendita[static_cast<size_t>(k)]);
            }
            if (conCrr) {
                if (crr.day(m, d, giorno) == vb::ReadStatus::Failed)
                    return false;
                for (int k = 9; k <= 16; ++k)
                    if (par.colonne[static_cast<size_t>(k)])
                        b.importi[corrispettiviEsenti][0] +=
                            giorno.importo[static_cast<size_t>(k - 9)];
            }
        }
    return true;
}

// One pass over an invoice archive pair: the parts of each document of the period into column
// `lato` of the amounts and into the detail.
bool passoFatture(const amb::printing::Settings& s, amb::archives::CountersFile& tot,
                  CounterSlot slot, vb::Archive<RecFattura>& testate,
                  vb::Archive<RecFattura2>& seconde, const Periodo& periodo, const Parametri& par,
                  bool nondett, int lato, Bilancino& b)
{
    amb::records::RecContatore c;
    if (tot.read(slot, c) == vb::ReadStatus::Failed)
        return false;
    const long count = c.count;
    if (count <= 0)
        return true;
    vb::CheckedRuns<RecFattura2> runs2(seconde, count);
    RecFattura h;
    RecFattura2 h2;
    bool letto = true;
    const bool scanned = vb::scan(testate, 1, count, [&](long n, vb::RecordBytes<RecFattura> t) {
        std::string_view seconda;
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
        t.into<&RecFattura::numcli, &RecFattura::numero, &RecFattura::voce,
               &RecFattura::dataregistrazione, &RecFattura::imponibile, &RecFattura::imposta,
               &RecFattura::esente, &RecFattura::notacredito, &RecFattura::voce2,
               &RecFattura::voce3, &RecFattura::importovoce2, &RecFattura::importovoce3>(h);
        // A second part of an older layout holds no amounts.
        h2 = RecFattura2{};
        const vb::RecordBytes<RecFattura2> b2(seconda);
        if (b2.get<&RecFattura2::marcatore>() == amb::records::marcatoreFattura2)
            b2.into<&RecFattura2::imponibile, &RecFattura2::imposta, &RecFattura2::esente>(h2);
        for (const Parte& p : partidocumento(s, h, h2, lato == 1, nondett, par.detraibilita)) {
            b.importi[static_cast<size_t>(p.voce)][static_cast<size_t>(lato)] += p.importo;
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

std::vector<Parte> partidocumento(const amb::printing::Settings& s, const RecFattura& h,
                                  const RecFattura2& h2, bool ricevuta, bool nondett,
                                  const amb::vat::PerCodice& detraibilita)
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
            importo += iva - amb::printing::arrotimporto(s, p * iva / 100);
        }
    std::vector<Parte> parti;
    for (const auto& [voce, quota] : {std::pair{h.voce2, h.importovoce2},
                                      std::pair{h.voce3, h.importovoce3}}) {
        if (quota == 0 || voce == 0)
            continue;
        parti.push_back({inVoci(voce), segno * quota});
        importo -= quota;
    }
    if (importo != 0)
        parti.push_back({inVoci(h.voce), segno * importo});
    return parti;
}

bool sommabilancino(vb::Err& err, const amb::printing::Settings& s, Archivi& a,
                    const vb::Installation& install, int company, const Periodo& periodo,
                    const Parametri& par, bool nondett, Bilancino& b)
{
    b = Bilancino{};
    if (!passoFatture(s, a.tot, CounterSlot::FattureEmesse, a.fte, a.f2e, periodo, par, nondett,
                      0, b))
        return false;
    if (!passoFatture(s, a.tot, CounterSlot::FattureRicevute, a.ftr, a.f2r, periodo, par,
                      nondett, 1, b))
        return false;
    // The months of the period by year, each year's files opened once.
    const std::vector<Mese> mesi = mesiDelPeriodo(periodo);
    for (size_t i = 0; i < mesi.size();) {
        std::vector<int> dellAnno;
        const int anno = mesi[i].anno;
        for (; i < mesi.size() && mesi[i].anno == anno; ++i)
            dellAnno.push_back(mesi[i].mese);
        if (!corrispettiviAnno(err, install, company, anno, dellAnno, par, b))
            return false;
    }
    for (int v = 1; v <= voci; ++v) {
        auto& riga = b.importi[static_cast<size_t>(v)];
        riga[2] = amb::printing::arrotimporto(
            s, vb::val(par.percentuale[static_cast<size_t>(v)]) * riga[1] / 100);
    }
    return true;
}

} // namespace ambblc
