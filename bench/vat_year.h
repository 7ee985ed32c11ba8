#pragma once
// The year of VAT documents the VAT benchmarks measure on: invoices spread over the months with
// the kinds a register and a settlement meet, and a year of daily takings. A failed write
// throws, as in bench_company.h.

#include "bench/by_hand.h"
#include "bench/ours_and_floor.h"
#include "common/archives/takings_file.h"
#include "common/printing/number_format.h"
#include "common/records/invoice.h"
#include "common/records/takings.h"
#include "common/vat/vat_rules.h"
#include "platform/vb/error.h"

#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bench {

// Invoice n of the data year `anno`: registered and issued on one day spread over the year,
// its amounts on VAT line n % 3, VAT in the second part every seventh, a credit note every
// thirteenth, deleted every fiftieth, deferred VAT every fifth with a share of 10 collected in
// its month of `annoquote`. Party, second-record marker and the rest are the caller's.
inline void fatturaIva(long n, const std::string& anno, const std::string& annoquote,
                       amb::records::RecFattura& a, amb::records::RecFattura2& b)
{
    auto two = [](long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    const long month = 1 + n % 12;
    a.numero = std::to_string(n);
    a.dataregistrazione = anno + two(month) + two(1 + n % 28);
    a.dataemissione = a.dataregistrazione;
    a.imponibile[static_cast<size_t>(n % 3)] = 100 + n % 17;
    a.imposta[static_cast<size_t>(n % 3)] = 22 + n % 5;
    b.imposta[0] = n % 7 == 0 ? 1.5 : 0;
    b.imponibile[0] = n % 7 == 0 ? 6.5 : 0;
    a.notacredito = n % 13 == 0 ? 1 : 0;
    a.eliminata = n % 50 == 0 ? 1 : 0;
    if (n % 5 == 0) {
        a.ivadifferita = "1";
        b.ivacompetenza[0] = 10;
        b.periodoiva[0] = two(month) + annoquote;
    }
}

// Days 1 to 28 of every month of the takings file `path` (already made for its year), each
// with 122 + the day at the first VAT code.
inline void putTakingsYear(const std::string& path)
{
    vb::Err err;
    amb::archives::TakingsFile cor(err);
    if (!cor.open(path))
        throw std::runtime_error("cannot open the takings");
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= 28; ++d) {
            amb::records::RecCorrispettivo r;
            r.importo[0] = 122.0 + d;
            if (!cor.putDay(m, d, r))
                throw std::runtime_error("cannot write the takings");
        }
}

// What the floors of the VAT paths read of an invoice, straight from its two records' bytes at
// their offsets (by_hand.h), no record decoded.

// The header's deleted flag, its sign (-1 for a credit note) and its deferred-VAT flag.
struct InvoiceFlagsByHand
{
    explicit InvoiceFlagsByHand(std::string_view h)
        : eliminata(numberAt<int16_t>(h, 520) != 0), segno(numberAt<int16_t>(h, 350) == 1 ? -1 : 1),
          differita(h.size() > 459 && h[459] >= '1' && h[459] <= '9')
    {
    }
    bool eliminata;
    int segno;
    bool differita;
};

// Invoices 1 .. `count` of the header file `headers` and its second parts `seconds`, read in
// runs (FileRuns) into `headerRuns` and `secondRuns`, whose memory the caller keeps from one
// pass to the next: `each(n, header, second, flags)` takes every one not deleted.
template <class Each>
void liveInvoicesByHand(const std::string& headers, const std::string& seconds, long count,
                        std::string& headerRuns, std::string& secondRuns, Each each)
{
    FileRuns fh(headers, amb::records::RecFattura::length, headerRuns);
    FileRuns f2(seconds, amb::records::RecFattura2::length, secondRuns);
    for (long n = 1; n <= count; ++n) {
        const std::string_view h = fh.record(n);
        const std::string_view b = f2.record(n);
        const InvoiceFlagsByHand flags(h);
        if (!flags.eliminata)
            each(n, h, b, flags);
    }
}

// The VAT of twelve slots (slot k at place k - 1) less calcperc of it at each code's deductible
// percentage, slot by slot.
inline double nonDeductibleByHand(const amb::printing::Settings& s, const double (&imposta)[12],
                                  const amb::vat::PerCodice& detraibilita)
{
    double n = 0;
    for (size_t k = 0; k < 12; ++k)
        n += imposta[k] - amb::printing::calcperc(s, imposta[k], detraibilita[k + 1]);
    return n;
}

// The twelve VAT slots of an invoice (slot k at place k - 1): 1 .. 8 of the header, 9 .. 12 of
// its second part when that is in the current layout (an older one counts none).
struct VatSlotsByHand
{
    double imponibile[12]{}, imposta[12]{}, esente[12]{};
    bool nuova = false;

    // The VAT of header `h` and second part `b`.
    void readVat(std::string_view h, std::string_view b)
    {
        nuova = numberAt<int16_t>(b, 0) == amb::records::marcatoreFattura2;
        for (size_t k = 0; k < 12; ++k)
            imposta[k] = at(h, b, 158, 34, k);
    }
    // The taxable and exempt amounts of the same invoice.
    void readAmounts(std::string_view h, std::string_view b)
    {
        for (size_t k = 0; k < 12; ++k) {
            imponibile[k] = at(h, b, 94, 2, k);
            esente[k] = at(h, b, 222, 66, k);
        }
    }
    double iva() const
    {
        double t = 0;
        for (double v : imposta)
            t += v;
        return t;
    }
    double nonDeductible(const amb::printing::Settings& s,
                         const amb::vat::PerCodice& detraibilita) const
    {
        return nonDeductibleByHand(s, imposta, detraibilita);
    }

private:
    double at(std::string_view h, std::string_view b, size_t header, size_t second, size_t k) const
    {
        if (k < 8)
            return numberAt<double>(h, header + 8 * k);
        return nuova ? numberAt<double>(b, second + 8 * (k - 8)) : 0;
    }
};

// The deferred-VAT table of a second part: the eight shares, their months ("mmyyyy") and the
// expiry month; all empty for a second part of an older layout.
struct DeferralByHand
{
    double competenza[8]{};
    int periodo[8][2]{}; // month, year
    int termine[2]{};    // month, year; 0 when blank

    void read(std::string_view b, bool nuova)
    {
        for (size_t j = 0; j < 8; ++j) {
            competenza[j] = nuova ? numberAt<double>(b, 226 + 8 * j) : 0;
            periodo[j][0] = nuova ? digitsAt(b, 290 + 6 * j, 2) : 0;
            periodo[j][1] = nuova ? digitsAt(b, 292 + 6 * j, 4) : 0;
        }
        termine[0] = nuova ? digitsAt(b, 572, 2) : 0;
        termine[1] = nuova ? digitsAt(b, 574, 4) : 0;
    }
};

// Every day of a year's takings by hand, from the bytes of its two takings files (with VAT
// and without): `each(k, gross, without)` for VAT code k = 1 .. 8 of each day in month and day
// order, the two amounts of that code as stored.
template <class Each> void takingsByHand(std::string_view cor, std::string_view crr, Each each)
{
    constexpr int length = amb::records::RecCorrispettivo::length;
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= 31; ++d) {
            const long r = amb::records::takingsRecord(m, d);
            const std::string_view con = recordOf(cor, r, length);
            const std::string_view senza = recordOf(crr, r, length);
            for (int k = 1; k <= 8; ++k) {
                const size_t at = 8 * static_cast<size_t>(k - 1);
                each(k, numberAt<double>(con, at), numberAt<double>(senza, at));
            }
        }
}

} // namespace bench
