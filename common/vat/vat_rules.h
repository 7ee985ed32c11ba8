#pragma once
// The VAT rules of one invoice record and of one day of takings, fed records and a period:
// the VAT program's period grid, settlement totals and settlement detail, the simplified
// statement's revenues, costs and takings and the annual VAT communication's figures all count
// through them.
//
//     amb::vat::Periodo p = amb::vat::periodoDi(0, 2024);        // first quarter of 2024
//     double iva = amb::vat::ivaVendita(settings, h, h2, p, aliquote, detr);
//     amb::vat::QuotaAcquisto q = amb::vat::ivaAcquisto(settings, h, h2, p, detraibilita);
//
// Amounts are summed as stored; the only roundings are the per-slot deductible share
// (calcperc), the agricultural deduction per invoice and code (calcperc) and the proportional
// non-deductible share of a deferred purchase (arrotimporto). A deleted document (flag at 520
// not 0) counts nowhere.

#include "common/printing/settings.h"
#include "common/records/invoice.h"
#include "common/records/takings.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace amb::vat {

// The months a settlement covers and whether it is a December advance, which counts only
// days 1 to 20 of its last month for takings and for invoices counted by registration date.
struct Periodo
{
    int mesei = 1;
    int mesef = 12;
    double anno = 0;
    bool acconto = false;
};
// Positions of the period list.
inline constexpr int posizioni = 19;
inline constexpr int accontoTrimestrale = 4;
inline constexpr int primoMese = 5; // January; 6 .. 16 February to December
inline constexpr int accontoMensile = 17;
inline constexpr int annuale = 18;
// The period of list position 0 .. 18 in `anno`.
Periodo periodoDi(int posizione, double anno);

// A value per VAT code 1 .. 16 (index 0 unused): rates, deductible or flat-rate percentages.
using PerCodice = std::array<double, 17>;

// The agricultural table: per issued code 1 .. 16 the taxable amount and its deductible VAT.
struct Forfettaria
{
    double imponibile = 0;
    double iva = 0;
};
using Detrforfettaria = std::array<Forfettaria, 17>;

// Val(Mid(testo, inizio, lunghezza)), `inizio` from 1: worked out on the characters in place
// when they are all digits (a stored date or month), else through Val.
double valDi(const std::string& testo, int inizio, int lunghezza);

// The year and the month of a stored "yyyymmdd" date, as valDi(date, 1, 4) and valDi(date, 5, 2)
// read them: a date of eight digits, as stored, in one go.
void annoMeseData(const std::string& yyyymmdd, double& anno, double& mese);

// The members the rules below read of an invoice's header and second part, decoded from the
// records' bytes into records reused over a scan (their other members left as they are);
// empty bytes, a record past the end of its file, give the empty record. The issue date and
// the deferred-VAT table, which only a deferred invoice's rules read, are decoded only for
// one (header `h`, decoded first).
void membriTestata(std::string_view bytes, amb::records::RecFattura& h);
void membriSeconda(std::string_view bytes, const amb::records::RecFattura& h,
                   amb::records::RecFattura2& h2);

// The members the period grid reads: of the header the registration date, the VAT of lines
// 1 .. 8, the kind and the deleted flag; of the second part the VAT of lines 9 .. 12. Decoded
// as membriTestata decodes, its other members left as they are; empty bytes give the empty
// record.
void membriImposta(std::string_view bytes, amb::records::RecFattura& h);
void membriImposta(std::string_view bytes, amb::records::RecFattura2& h2);

// Cleans, in memory only, a second part of an older layout (marker not 999): its amounts,
// collections and dates as a new record has them and its expiry month blank; a record of the
// current layout is left alone. The archive is never written.
void azzerafattura2(amb::records::RecFattura2& r);

// The VAT of slot k (1 .. 12): 1 .. 8 in the header, 9 .. 12 in the second part.
double impostaSlot(const amb::records::RecFattura& h, const amb::records::RecFattura2& h2, int k);
double imponibileSlot(const amb::records::RecFattura& h, const amb::records::RecFattura2& h2,
                      int k);
// The exempt amount of exemption slot k (1 .. 12), split as the VAT slots are.
double esenteSlot(const amb::records::RecFattura& h, const amb::records::RecFattura2& h2, int k);
// The VAT of slots 1 .. 12.
double ivaTotale(const amb::records::RecFattura& h, const amb::records::RecFattura2& h2);
// The non-deductible VAT of slots 1 .. 12: each slot's VAT less calcperc of it at the code's
// deductible percentage.
double ivaNonDetraibile(const amb::printing::Settings& s, const amb::records::RecFattura& h,
                        const amb::records::RecFattura2& h2, const PerCodice& detraibilita);
// -1 for a credit note, else +1.
int segno(const amb::records::RecFattura& h);
// True for a deleted document.
bool eliminata(const amb::records::RecFattura& h);
// True when the deferred-VAT flag reads as a number other than 0.
bool differita(const amb::records::RecFattura& h);

// The taxable part of a takings amount at `aliquota` percent: tronca2(a / ((r + 100) / 100) +
// 0.005), the amount without its VAT rounded half up to the cent; 0 for 0.
double scorporacorrispettivo(double importo, double aliquota);
// The VAT contained in a takings amount at `aliquota` percent: the amount less its taxable part.
double scorporaiva(double importo, double aliquota);
// The VAT of a day's eight takings lines at the rates of issued codes 1 .. 8.
double ivaGiorno(const amb::records::RecCorrispettivo& giorno, const PerCodice& aliquote);
// Every day (31 a month) of months `mesei` to `mesef` (kept within 1 .. 12) of year `anno`'s
// takings files of a company: `giorno` gets the day's record of the takings with VAT and of
// those without, the records of a file that is missing empty (a year nobody entered holds no
// takings). False when a file that is there cannot be opened or read, the failure in `err`.
[[nodiscard]] bool giornicorrispettivi(
    vb::Err& err, const vb::Installation& install, int company, const std::string& anno,
    int mesei, int mesef,
    const std::function<void(const amb::records::RecCorrispettivo& conIva,
                             const amb::records::RecCorrispettivo& senzaIva)>& giorno);

// What a deferred invoice counted in a period, for the rows that explain it: the collections
// (payments) of the period and the unpaid rest added at the deferral's expiry.
struct ContoDifferita
{
    std::array<bool, 8> incasso{}; // collection k + 1 falls in the period
    double residuo = 0;            // the unpaid rest counted at the expiry, 0 when none
};

// Whether a deferral's unpaid rest counts at its expiry: a settlement counts it; the annual
// communication counts the collections' shares alone.
enum class ResiduoDifferita { allaScadenza, escluso };

// The VAT of a deferred invoice that falls in the period: its collections of the period and,
// in the period that holds the deferral's expiry month, the part still unpaid (unless
// `residuo` leaves it out). The expiry is the second part's month or, when blank, the issue
// month a year later. `conto`, when given, receives what was counted.
double quotaDifferita(const amb::records::RecFattura& h, const amb::records::RecFattura2& h2,
                      const Periodo& p, ContoDifferita* conto = nullptr,
                      ResiduoDifferita residuo = ResiduoDifferita::allaScadenza);

// Whether an invoice counts in the period at all: not a deleted one, nor one of immediate VAT
// registered outside the period, nor, for a purchase (`acquisto`), one cut by the advance.
// ivaVendita and ivaAcquisto give 0 for one that does not, without reading its second part.
bool contaNelPeriodo(const amb::records::RecFattura& h, const Periodo& p, bool acquisto);
// The same test in two steps, for a pass that then counts the invoice: how its header counts in
// the period (its flags and registration date read once), and whether that counts; ivaVendita
// and ivaAcquisto given that reading give what they give reading the header themselves.
enum class ContoPeriodo { Nessuno, Differita, Fuori, Dentro, Tagliata };
ContoPeriodo contoNelPeriodo(const amb::records::RecFattura& h, const Periodo& p);
bool contaNelPeriodo(ContoPeriodo c, bool acquisto);

// The sales VAT of one issued invoice in the period, signed. An immediate-VAT invoice
// registered in the period also adds its agricultural amounts (codes with a flat-rate
// percentage above 0) to `detr`, also after the 20th of December in an advance.
double ivaVendita(const amb::printing::Settings& s, const amb::records::RecFattura& h,
                  const amb::records::RecFattura2& h2, const Periodo& p,
                  const PerCodice& forfettarie, Detrforfettaria& detr,
                  ContoDifferita* conto = nullptr);
double ivaVendita(const amb::printing::Settings& s, const amb::records::RecFattura& h,
                  const amb::records::RecFattura2& h2, const Periodo& p, ContoPeriodo c,
                  const PerCodice& forfettarie, Detrforfettaria& detr,
                  ContoDifferita* conto = nullptr);

struct QuotaAcquisto
{
    double iva = 0;
    double nondetraibile = 0;
};
// The purchase VAT of one received invoice in the period and its non-deductible part, signed.
// Of a deferred invoice the VAT is its share of the period (quotaDifferita, `residuo` as
// there) and the non-deductible part is the whole one's in proportion to that share.
QuotaAcquisto ivaAcquisto(const amb::printing::Settings& s, const amb::records::RecFattura& h,
                          const amb::records::RecFattura2& h2, const Periodo& p,
                          const PerCodice& detraibilita, ContoDifferita* conto = nullptr,
                          ResiduoDifferita residuo = ResiduoDifferita::allaScadenza);
QuotaAcquisto ivaAcquisto(const amb::printing::Settings& s, const amb::records::RecFattura& h,
                          const amb::records::RecFattura2& h2, const Periodo& p, ContoPeriodo c,
                          const PerCodice& detraibilita);
// ivaAcquisto of one received invoice in each period of `periodi`, into the same place of
// `quote` (as long as `periodi`): what ivaAcquisto gives period by period, the invoice's whole
// VAT and its non-deductible part worked out once for all the periods.
void ivaAcquistoPeriodi(const amb::printing::Settings& s, const amb::records::RecFattura& h,
                        const amb::records::RecFattura2& h2, std::span<const Periodo> periodi,
                        const PerCodice& detraibilita, ResiduoDifferita residuo,
                        std::span<QuotaAcquisto> quote);

} // namespace amb::vat
