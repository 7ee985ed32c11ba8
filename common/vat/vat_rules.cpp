#include "common/vat/vat_rules.h"

#include "common/archives/takings_file.h"
#include "common/printing/number_format.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/records.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>

namespace amb::vat {

using amb::records::RecFattura;
using amb::records::RecFattura2;

namespace {

// valDi of a text that is not digits alone: digits with blanks only before or after them (a
// blank month or flag among them) read in place as Val reads them, anything else through Val.
double valDiConSpazi(const std::string& testo, int inizio, int lunghezza)
{
    const size_t da = static_cast<size_t>(inizio - 1);
    const size_t fine = da + std::min(testo.size() - da, size_t(lunghezza));
    size_t i = da;
    while (i < fine && testo[i] == ' ')
        ++i;
    double v = 0;
    for (; i < fine && testo[i] >= '0' && testo[i] <= '9'; ++i)
        v = v * 10 + (testo[i] - '0');
    while (i < fine && testo[i] == ' ')
        ++i;
    // Characters are bytes where what comes before is plain ASCII: read in place, the text
    // holds the characters Mid takes.
    bool ascii = true;
    for (size_t k = 0; k < da; ++k)
        ascii = ascii && static_cast<unsigned char>(testo[k]) < 0x80;
    if (i < fine || !ascii)
        return vb::val(vb::mid(testo, inizio, lunghezza));
    return v;
}

} // namespace

double valDi(const std::string& testo, int inizio, int lunghezza)
{
    const size_t da = static_cast<size_t>(inizio - 1);
    const size_t n = da >= testo.size() ? 0 : std::min(testo.size() - da, size_t(lunghezza));
    double v = 0;
    for (size_t i = da; i < da + n; ++i) {
        const char c = testo[i];
        if (c < '0' || c > '9')
            return valDiConSpazi(testo, inizio, lunghezza);
        v = v * 10 + (c - '0');
    }
    return v;
}

namespace {

// Year, month and day of a stored "yyyymmdd" date, each 0 when blank.
struct Giorno
{
    double anno, mese, giorno;
};
// Whether the first `n` (at most 8) characters are digits, tested as one word (the places
// after them taken as '0'): each byte's high half 3 and its low half at most 9 (adding 6 to a
// byte 0x30 .. 0x3f carries into no other byte).
template <size_t n> [[gnu::always_inline]] inline bool cifre(const std::string& testo)
{
    static_assert(n <= 8);
    if (testo.size() < n)
        return false;
    std::uint64_t w = 0x3030303030303030ull;
    std::memcpy(&w, testo.data(), n);
    constexpr std::uint64_t alti = 0xf0f0f0f0f0f0f0f0ull, tre = 0x3030303030303030ull;
    return (w & alti) == tre && ((w + 0x0606060606060606ull) & alti) == tre;
}
// The number the `n` digits at `da` make, worked out in whole numbers (exact, as the same sum
// in doubles is).
template <size_t n> [[gnu::always_inline]] inline double numero(const std::string& testo, size_t da)
{
    const char* c = testo.data() + da;
    int v = 0;
    for (size_t i = 0; i < n; ++i)
        v = v * 10 + (c[i] - '0');
    return v;
}
// Whether a text is blanks only (the empty text too); one of six, as a stored month is, in one
// comparison, inlined where a month is read.
[[gnu::always_inline]] inline bool bianco(const std::string& testo)
{
    if (testo.size() == 6)
        return std::memcmp(testo.data(), "      ", 6) == 0;
    return std::all_of(testo.begin(), testo.end(), [](char c) { return c == ' '; });
}

[[gnu::always_inline]] inline Giorno giornoDi(const std::string& yyyymmdd)
{
    // A date of eight digits (as stored) read in one go: the word of its digits (the first in
    // the lowest byte) gives each pair's number in one step, ten times each digit plus the next
    // (at most 99, no carry), the pairs in bytes 0, 2, 4 and 6.
    if constexpr (std::endian::native == std::endian::little) {
        if (cifre<8>(yyyymmdd)) {
            std::uint64_t w;
            std::memcpy(&w, yyyymmdd.data(), 8);
            const std::uint64_t d = w - 0x3030303030303030ull;
            const std::uint64_t coppie = d * 10 + (d >> 8);
            const auto coppia = [&](int k) { return static_cast<int>((coppie >> (16 * k)) & 0xff); };
            return {static_cast<double>(coppia(0) * 100 + coppia(1)),
                    static_cast<double>(coppia(2)), static_cast<double>(coppia(3))};
        }
    } else if (cifre<8>(yyyymmdd)) {
        return {numero<4>(yyyymmdd, 0), numero<2>(yyyymmdd, 4), numero<2>(yyyymmdd, 6)};
    }
    return {valDi(yyyymmdd, 1, 4), valDi(yyyymmdd, 5, 2), valDi(yyyymmdd, 7, 2)};
}

} // namespace

void annoMeseData(const std::string& yyyymmdd, double& anno, double& mese)
{
    const Giorno g = giornoDi(yyyymmdd);
    anno = g.anno;
    mese = g.mese;
}

namespace {

// The year and the month of an "mmyyyy" text, each 0 when blank, as valDi reads them; inlined
// in the loop over a deferred invoice's eight collections.
[[gnu::always_inline]] inline void annoMese(const std::string& mmyyyy, double& anno, double& mese)
{
    if (cifre<6>(mmyyyy)) {
        anno = numero<4>(mmyyyy, 2);
        mese = numero<2>(mmyyyy, 0);
        return;
    }
    // A blank text, as most of an invoice's periods are, reads as 0 and 0.
    if (bianco(mmyyyy)) {
        anno = mese = 0;
        return;
    }
    anno = valDi(mmyyyy, 3, 4);
    mese = valDi(mmyyyy, 1, 2);
}

bool nelPeriodo(double anno, double mese, const Periodo& p)
{
    return anno == p.anno && mese >= p.mesei && mese <= p.mesef;
}

// An invoice counted by its registration date: in the period, and not cut by the advance.
enum class Registrazione { Fuori, Dentro, Tagliata };
Registrazione registrazione(const RecFattura& h, const Periodo& p)
{
    const Giorno g = giornoDi(h.dataregistrazione);
    if (!nelPeriodo(g.anno, g.mese, p))
        return Registrazione::Fuori;
    if (p.acconto && g.mese == p.mesef && g.giorno > 20)
        return Registrazione::Tagliata;
    return Registrazione::Dentro;
}

// The year and month of a deferral's expiry: the second part's "mmyyyy" or, when it reads as
// 0, the issue month of the next year, as the text Mid(issue, 5, 2) & Trim(Str(year + 1))
// reads. An issue date of six digits and a year below 9999 gives them as numbers straight.
void scadenzaDifferita(const RecFattura& h, const RecFattura2& h2, double& anno, double& mese)
{
    const std::string& termine = h2.termineiva;
    // Six digits, as a stored month is, read as Val reads them, and so do blanks.
    const bool mese6 = termine.size() == 6 && cifre<6>(termine);
    const bool scade =
        mese6 ? numero<6>(termine, 0) != 0 : !bianco(termine) && vb::val(termine) != 0;
    if (scade) {
        annoMese(termine, anno, mese);
        return;
    }
    const std::string& e = h.dataemissione;
    const auto cifra = [&](size_t k) { return e[k] >= '0' && e[k] <= '9'; };
    if (e.size() >= 6 && cifra(0) && cifra(1) && cifra(2) && cifra(3) && cifra(4) && cifra(5)) {
        const int annoEmissione =
            (e[0] - '0') * 1000 + (e[1] - '0') * 100 + (e[2] - '0') * 10 + (e[3] - '0');
        if (annoEmissione < 9999) {
            anno = annoEmissione + 1;
            mese = (e[4] - '0') * 10 + (e[5] - '0');
            return;
        }
    }
    const std::string testo =
        vb::mid(e, 5, 2) + vb::trim(vb::str(vb::val(vb::mid(e, 1, 4)) + 1));
    annoMese(testo, anno, mese);
}

} // namespace

Periodo periodoDi(int posizione, double anno)
{
    Periodo p;
    p.anno = anno;
    if (posizione >= 0 && posizione <= 3) {
        p.mesei = posizione * 3 + 1;
        p.mesef = p.mesei + 2;
    } else if (posizione == accontoTrimestrale) {
        p = {10, 12, anno, true};
    } else if (posizione >= 5 && posizione <= 16) {
        p.mesei = p.mesef = posizione - 4;
    } else if (posizione == accontoMensile) {
        p = {12, 12, anno, true};
    }
    return p;
}

namespace {

// The rules' own uses of the small routines below: the library is built position-independent,
// where a call of an exported routine is not inlined, so the routines are written here once and
// the exported ones hand over to them.
bool eliminataQui(const RecFattura& h)
{
    return h.eliminata != 0;
}

// Inlined: each pass asks it of every header, for its decoding and for its test.
[[gnu::always_inline]] inline bool differitaQui(const RecFattura& h)
{
    // The flag as stored is one character: a blank or a digit is read as it stands.
    const std::string& flag = h.ivadifferita;
    if (flag.size() == 1 && (flag[0] == ' ' || (flag[0] >= '0' && flag[0] <= '9')))
        return flag[0] != ' ' && flag[0] != '0';
    return valDi(flag, 1, static_cast<int>(flag.size())) != 0;
}

int segnoQui(const RecFattura& h)
{
    // Only kind 1 is a credit note: a FatturaPA invoice (kind 7) counts as an invoice.
    return records::notaCredito(h) ? -1 : 1;
}

double imponibileQui(const RecFattura& h, const RecFattura2& h2, int k)
{
    return k <= 8 ? h.imponibile[static_cast<size_t>(k - 1)]
                  : h2.imponibile[static_cast<size_t>(k - 9)];
}

double ivaTotaleQui(const RecFattura& h, const RecFattura2& h2)
{
    // Slots 1 .. 8 of the header, then 9 .. 12 of the second part, added in that order.
    double t = 0;
    for (const double iva : h.imposta)
        t += iva;
    for (const double iva : h2.imposta)
        t += iva;
    return t;
}

double ivaNonDetraibileQui(const amb::printing::Settings& s, const RecFattura& h,
                           const RecFattura2& h2, const PerCodice& detraibilita)
{
    double n = 0;
    size_t k = 1;
    for (const double iva : h.imposta)
        n += iva - amb::printing::calcperc(s, iva, detraibilita[k++]);
    for (const double iva : h2.imposta)
        n += iva - amb::printing::calcperc(s, iva, detraibilita[k++]);
    return n;
}

} // namespace

namespace {

// decodeMembers of a pass's records: a whole record, as a run gives all but the last of a
// file cut short, has every member read where it lies after one test of its length, each
// field's own decoding inlined here; a record cut short goes through decodeMembers, which
// reads the bytes it lacks as zero. Both give the same members.
template <class R, auto member> [[gnu::always_inline]] inline void membro(const char* in, R& record)
{
    constexpr std::size_t index = vb::fieldIndex<R>(member);
    // The field a constant here, so that its width is one to the copy of its bytes.
    constexpr auto f = std::get<index>(R::fields);
    f.get(record, in + vb::fieldOffset<R, index>());
}
template <class R, auto... members>
[[gnu::always_inline]] inline void membri(std::string_view bytes, R& record)
{
    if (bytes.size() < static_cast<std::size_t>(R::length)) {
        vb::decodeMembers<R, members...>(bytes, record);
        return;
    }
    (membro<R, members>(bytes.data(), record), ...);
}

} // namespace

void membriTestata(std::string_view bytes, RecFattura& h)
{
    if (bytes.empty()) {
        h = RecFattura{};
        return;
    }
    membri<RecFattura, &RecFattura::dataregistrazione, &RecFattura::imponibile,
           &RecFattura::imposta, &RecFattura::esente, &RecFattura::notacredito,
           &RecFattura::ivadifferita, &RecFattura::eliminata>(bytes, h);
    if (differitaQui(h))
        membri<RecFattura, &RecFattura::dataemissione>(bytes, h);
}

void membriImposta(std::string_view bytes, RecFattura& h)
{
    if (bytes.empty()) {
        h = RecFattura{};
        return;
    }
    membri<RecFattura, &RecFattura::dataregistrazione, &RecFattura::imposta,
           &RecFattura::notacredito, &RecFattura::eliminata>(bytes, h);
}

void membriImposta(std::string_view bytes, RecFattura2& h2)
{
    if (bytes.empty()) {
        h2 = RecFattura2{};
        return;
    }
    membri<RecFattura2, &RecFattura2::imposta>(bytes, h2);
}

// Flattened: the deferred-VAT months, eight short texts, are read each with its width known.
[[gnu::flatten]] void membriSeconda(std::string_view bytes, const RecFattura& h, RecFattura2& h2)
{
    if (bytes.empty()) {
        h2 = RecFattura2{};
        return;
    }
    membri<RecFattura2, &RecFattura2::marcatore, &RecFattura2::imponibile, &RecFattura2::imposta,
           &RecFattura2::esente>(bytes, h2);
    if (differitaQui(h))
        membri<RecFattura2, &RecFattura2::ivacompetenza, &RecFattura2::periodoiva,
               &RecFattura2::termineiva>(bytes, h2);
}

void azzerafattura2(RecFattura2& r)
{
    // The owner's initialisation keeps the expiry month; an older record's is not to be
    // trusted, so the deferral falls back on the issue date.
    if (amb::records::inizializzaest(r))
        r.termineiva.clear();
}

double impostaSlot(const RecFattura& h, const RecFattura2& h2, int k)
{
    return k <= 8 ? h.imposta[static_cast<size_t>(k - 1)] : h2.imposta[static_cast<size_t>(k - 9)];
}

double imponibileSlot(const RecFattura& h, const RecFattura2& h2, int k)
{
    return imponibileQui(h, h2, k);
}

double esenteSlot(const RecFattura& h, const RecFattura2& h2, int k)
{
    return k <= 8 ? h.esente[static_cast<size_t>(k - 1)] : h2.esente[static_cast<size_t>(k - 9)];
}

double ivaTotale(const RecFattura& h, const RecFattura2& h2)
{
    return ivaTotaleQui(h, h2);
}

double ivaNonDetraibile(const amb::printing::Settings& s, const RecFattura& h,
                        const RecFattura2& h2, const PerCodice& detraibilita)
{
    return ivaNonDetraibileQui(s, h, h2, detraibilita);
}

int segno(const RecFattura& h)
{
    return segnoQui(h);
}

bool eliminata(const RecFattura& h)
{
    return eliminataQui(h);
}

bool differita(const RecFattura& h)
{
    return differitaQui(h);
}

double scorporacorrispettivo(double importo, double aliquota)
{
    if (importo == 0)
        return 0;
    return amb::printing::tronca2(importo / ((aliquota + 100) / 100) + 0.005);
}

double scorporaiva(double importo, double aliquota)
{
    return importo - scorporacorrispettivo(importo, aliquota);
}

double ivaGiorno(const amb::records::RecCorrispettivo& giorno, const PerCodice& aliquote)
{
    double iva = 0;
    for (int k = 1; k <= 8; ++k)
        iva += scorporaiva(giorno.importo[static_cast<size_t>(k - 1)],
                           aliquote[static_cast<size_t>(k)]);
    return iva;
}

bool giornicorrispettivi(
    vb::Err& err, const vb::Installation& install, int company, const std::string& anno,
    int mesei, int mesef,
    const std::function<void(const amb::records::RecCorrispettivo& conIva,
                             const amb::records::RecCorrispettivo& senzaIva)>& giorno)
{
    using amb::archives::TakingsKind;
    const auto nomeCor = amb::archives::takingsFileName(anno, TakingsKind::ConIva);
    const auto nomeCrr = amb::archives::takingsFileName(anno, TakingsKind::SenzaIva);
    if (!nomeCor || !nomeCrr)
        return true;
    amb::archives::TakingsFile cor(err);
    amb::archives::TakingsFile crr(err);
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
    amb::records::RecCorrispettivo conIva, senzaIva;
    const int primo = std::max(mesei, 1);
    const int ultimo = std::min(mesef, 12);
    // The months' days of each file in one run; when a run cannot be read, day by day, each
    // read failing as it fails.
    if (primo <= ultimo) {
        std::string runCor, runCrr;
        if ((!conCor || cor.tryReadMonths(primo, ultimo, runCor)) &&
            (!conCrr || crr.tryReadMonths(primo, ultimo, runCrr))) {
            for (long k = 0; k < (ultimo - primo + 1) * 31; ++k) {
                if (conCor)
                    conIva = amb::archives::TakingsFile::dayIn(runCor, k);
                if (conCrr)
                    senzaIva = amb::archives::TakingsFile::dayIn(runCrr, k);
                giorno(conIva, senzaIva);
            }
            return true;
        }
    }
    for (int m = primo; m <= ultimo; ++m)
        for (int d = 1; d <= 31; ++d) {
            if (conCor && cor.day(m, d, conIva) == vb::ReadStatus::Failed)
                return false;
            if (conCrr && crr.day(m, d, senzaIva) == vb::ReadStatus::Failed)
                return false;
            giorno(conIva, senzaIva);
        }
    return true;
}

double quotaDifferita(const RecFattura& h, const RecFattura2& h2, const Periodo& p,
                      ContoDifferita* conto, ResiduoDifferita residuo)
{
    ContoDifferita c;
    double iva = 0;
    double incassata = 0;
    for (size_t j = 0; j < 8; ++j) {
        double anno = 0, mese = 0;
        annoMese(h2.periodoiva[j], anno, mese);
        if (nelPeriodo(anno, mese, p)) {
            iva += h2.ivacompetenza[j];
            c.incasso[j] = true;
        }
        incassata += h2.ivacompetenza[j];
    }
    if (residuo == ResiduoDifferita::allaScadenza) {
        double annoTermine = 0, meseTermine = 0;
        scadenzaDifferita(h, h2, annoTermine, meseTermine);
        // The unpaid rest becomes due once, in the settlement that holds the expiry month; the
        // later settlements of the year no longer count it.
        if (nelPeriodo(annoTermine, meseTermine, p)) {
            const double resto = ivaTotaleQui(h, h2) - incassata;
            if (resto > 0) {
                iva += resto;
                c.residuo = resto;
            }
        }
    }
    if (conto)
        *conto = c;
    return iva;
}

namespace {

using Conto = ContoPeriodo;
Conto contoDi(const RecFattura& h, const Periodo& p)
{
    if (eliminataQui(h))
        return Conto::Nessuno;
    if (differitaQui(h))
        return Conto::Differita;
    const Registrazione r = registrazione(h, p);
    return r == Registrazione::Fuori    ? Conto::Fuori
           : r == Registrazione::Dentro ? Conto::Dentro
                                        : Conto::Tagliata;
}
bool conta(Conto c, bool acquisto)
{
    return c == Conto::Differita || c == Conto::Dentro || (!acquisto && c == Conto::Tagliata);
}

} // namespace

bool contaNelPeriodo(const RecFattura& h, const Periodo& p, bool acquisto)
{
    return conta(contoDi(h, p), acquisto);
}

ContoPeriodo contoNelPeriodo(const RecFattura& h, const Periodo& p)
{
    return contoDi(h, p);
}

bool contaNelPeriodo(ContoPeriodo c, bool acquisto)
{
    return conta(c, acquisto);
}

double ivaVendita(const amb::printing::Settings& s, const RecFattura& h, const RecFattura2& h2,
                  const Periodo& p, const PerCodice& forfettarie, Detrforfettaria& detr,
                  ContoDifferita* conto)
{
    return ivaVendita(s, h, h2, p, contoDi(h, p), forfettarie, detr, conto);
}

double ivaVendita(const amb::printing::Settings& s, const RecFattura& h, const RecFattura2& h2,
                  const Periodo& p, ContoPeriodo c, const PerCodice& forfettarie,
                  Detrforfettaria& detr, ContoDifferita* conto)
{
    if (conto)
        *conto = ContoDifferita{};
    if (!conta(c, false))
        return 0;
    const int sg = segnoQui(h);
    if (c == Conto::Differita)
        return quotaDifferita(h, h2, p, conto) * sg;
    for (int k = 1; k <= 12; ++k) {
        const double perc = forfettarie[static_cast<size_t>(k)];
        if (perc <= 0)
            continue;
        const double imponibile = imponibileQui(h, h2, k);
        detr[static_cast<size_t>(k)].imponibile += sg * imponibile;
        detr[static_cast<size_t>(k)].iva += sg * amb::printing::calcperc(s, imponibile, perc);
    }
    return c == Conto::Tagliata ? 0 : ivaTotaleQui(h, h2) * sg;
}

namespace {

// An invoice's whole VAT and its non-deductible part, worked out on their first need and kept
// for the other periods of the same invoice.
struct TotaliAcquisto
{
    bool letti = false;
    double totale = 0, nondetrtot = 0;
};

QuotaAcquisto quotaAcquisto(const amb::printing::Settings& s, const RecFattura& h,
                            const RecFattura2& h2, const Periodo& p, Conto c,
                            const PerCodice& detraibilita, ContoDifferita* conto,
                            ResiduoDifferita residuo, TotaliAcquisto& t)
{
    if (conto)
        *conto = ContoDifferita{};
    QuotaAcquisto q;
    if (!conta(c, true))
        return q;
    const int sg = segnoQui(h);
    if (c != Conto::Differita) {
        q.iva = ivaTotaleQui(h, h2) * sg;
        q.nondetraibile = ivaNonDetraibileQui(s, h, h2, detraibilita) * sg;
        return q;
    }
    const double iva = quotaDifferita(h, h2, p, conto, residuo);
    q.iva = iva * sg;
    if (!t.letti) {
        t.totale = ivaTotaleQui(h, h2);
        t.nondetrtot = ivaNonDetraibileQui(s, h, h2, detraibilita);
        t.letti = true;
    }
    if (t.nondetrtot <= 0)
        return q;
    const double nondetr = t.totale == iva
                               ? t.nondetrtot
                               : amb::printing::arrotimporto(s, t.nondetrtot / t.totale * iva);
    q.nondetraibile = nondetr * sg;
    return q;
}

} // namespace

QuotaAcquisto ivaAcquisto(const amb::printing::Settings& s, const RecFattura& h,
                          const RecFattura2& h2, const Periodo& p, const PerCodice& detraibilita,
                          ContoDifferita* conto, ResiduoDifferita residuo)
{
    TotaliAcquisto t;
    return quotaAcquisto(s, h, h2, p, contoDi(h, p), detraibilita, conto, residuo, t);
}

QuotaAcquisto ivaAcquisto(const amb::printing::Settings& s, const RecFattura& h,
                          const RecFattura2& h2, const Periodo& p, ContoPeriodo c,
                          const PerCodice& detraibilita)
{
    TotaliAcquisto t;
    return quotaAcquisto(s, h, h2, p, c, detraibilita, nullptr, ResiduoDifferita::allaScadenza, t);
}

void ivaAcquistoPeriodi(const amb::printing::Settings& s, const RecFattura& h,
                        const RecFattura2& h2, std::span<const Periodo> periodi,
                        const PerCodice& detraibilita, ResiduoDifferita residuo,
                        std::span<QuotaAcquisto> quote)
{
    TotaliAcquisto t;
    for (size_t k = 0; k < periodi.size(); ++k)
        quote[k] = quotaAcquisto(s, h, h2, periodi[k], contoDi(h, periodi[k]), detraibilita,
                                 nullptr, residuo, t);
}

} // namespace amb::vat
