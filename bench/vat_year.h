#pragma once
// The year of VAT documents the VAT benchmarks measure on: invoices spread over the months with
// the kinds a register and a settlement meet, and a year of daily takings. A failed write
// throws, as in bench_company.h.

#include "common/archives/takings_file.h"
#include "common/records/invoice.h"
#include "common/records/takings.h"
#include "platform/vb/error.h"

#include <stdexcept>
#include <string>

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

} // namespace bench
