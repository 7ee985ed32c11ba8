#pragma once
// Name index entry `recindice`, record length 42, shared by three indexes: `ambrelo.src`
// (customers, counters slot 1), `ambrelo.srf` (suppliers, slot 2) and `ambrelo.srg` (agents,
// slot 16). Entry n is the n-th name in sorted order once the slot's changed flag is 0; entries
// 1 .. count hold every record number 1 .. count of the master archive once. Written by the
// master program of each archive (insert, rename, delete mark, recover, sort, reorder).

#include "platform/vb/records.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace amb::records {

struct RecIndice
{
    std::string chiave; // 0, 40: upper-case name; the marked name of a deleted record
    int16_t numrec = 0; // 40: record number in the master archive

    static constexpr int length = 42;
    static constexpr auto fields =
        std::tuple{vb::text(&RecIndice::chiave, 40), vb::field(&RecIndice::numrec)};
};
static_assert(vb::layoutMatches<RecIndice>());

} // namespace amb::records
