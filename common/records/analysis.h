#pragma once
// The analysis work file `ambrelo.tmp` of a company, record length 88, record p = article
// record p: what an analysis of the sales summed for the article. Bytes 16 to 87 carry nothing.

#include "platform/vb/records.h"

#include <string>
#include <tuple>

namespace amb::records {

struct RecAnalisi
{
    double quantita = 0; // 0: sold quantity
    double valore = 0;   // 8: sold value, the sum of quantity x unit price
    std::string resto;   // 16, 72: unused, zeros

    static constexpr int length = 88;
    static constexpr auto fields =
        std::tuple{vb::field(&RecAnalisi::quantita), vb::field(&RecAnalisi::valore),
                   vb::raw(&RecAnalisi::resto, 72)};
};
static_assert(vb::layoutMatches<RecAnalisi>());

} // namespace amb::records
