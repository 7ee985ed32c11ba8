#pragma once
// The analysis work file `ambrelo.tmp` of a company: record n belongs to record n of the master
// archive an analysis walks (an article, a supplier, a customer). Scratch: every analysis
// resets the records it uses before it accumulates into them. The turnover analyses use the
// first four amounts (taxable, VAT, exempt, a fourth reset and otherwise unused).

#include "platform/vb/records.h"

#include <array>
#include <tuple>

namespace amb::records {

struct RecAnalisi
{
    std::array<double, 11> importi{}; // 0 .. 80: eleven Doubles

    static constexpr int length = 88;
    static constexpr auto fields = std::tuple{vb::field(&RecAnalisi::importi)};
};
static_assert(vb::layoutMatches<RecAnalisi>());

// The amounts of the turnover analyses.
inline constexpr int analisiImponibile = 0;
inline constexpr int analisiImposta = 1;
inline constexpr int analisiEsente = 2;
inline constexpr int analisiCampiFatturato = 4;

} // namespace amb::records
