#pragma once
// The analysis work file `ambrelo.tmp` of the company folder, record length 88, no header and
// no counter: record n holds the running totals of record n of the master archive an analysis
// walks (article n for the warehouse analyses, supplier or customer n for the turnover ones).
// Scratch space: each run resets the records it uses before adding into them.

#include "platform/vb/records.h"

#include <array>
#include <tuple>

namespace amb::records {

struct RecAnalisi
{
    double quantita = 0;            // 0: warehouse: quantity sold; turnover: taxable amount
    double valore = 0;              // 8: warehouse: value sold; turnover: VAT amount
    double esente = 0;              // 16: turnover: exempt amount
    double riservato = 0;           // 24: turnover: reset with the three above, not used
    std::array<double, 7> liberi{}; // 32: used by no analysis

    static constexpr int length = 88;
    static constexpr auto fields =
        std::tuple{vb::field(&RecAnalisi::quantita), vb::field(&RecAnalisi::valore),
                   vb::field(&RecAnalisi::esente), vb::field(&RecAnalisi::riservato),
                   vb::field(&RecAnalisi::liberi)};
};
static_assert(vb::layoutMatches<RecAnalisi>());

} // namespace amb::records
