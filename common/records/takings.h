#pragma once
// Yearly takings files `amb<yyyy>.cor` (takings with VAT, by issued VAT code 1 .. 8, and the
// day's note) and `amb<yyyy>.crr` (takings not subject to VAT, lines 1 .. 8, text blank) of
// the company folder. Record length 104, 372 records a year, record (month - 1) x 31 + day:
// every month owns 31 records, those of days that do not exist stay empty. A missing year is
// created as 372 empty records (eight zero amounts, a blank text). Written by the takings
// program; read by VAT settlement and registers.

#include "platform/vb/records.h"

#include <array>
#include <string>
#include <tuple>

namespace amb::records {

struct RecCorrispettivo
{
    std::array<double, 8> importo{}; // 0: amounts of lines 1 .. 8
    std::string annotazioni;         // 64, 40: the day's note (`.cor`), blank in `.crr`

    static constexpr int length = 104;
    static constexpr auto fields = std::tuple{vb::field(&RecCorrispettivo::importo),
                                              vb::text(&RecCorrispettivo::annotazioni, 40)};
    // Records of a yearly file.
    static constexpr int recordsPerYear = 372;
};
static_assert(vb::layoutMatches<RecCorrispettivo>());

// The bytes of a new yearly file: 372 empty records.
inline std::string emptyTakingsYear()
{
    const std::string empty = vb::encodeRecord(RecCorrispettivo{});
    std::string year;
    year.reserve(empty.size() * RecCorrispettivo::recordsPerYear);
    for (int r = 0; r < RecCorrispettivo::recordsPerYear; ++r)
        year += empty;
    return year;
}

// The record of a day of the year.
inline constexpr int takingsRecord(int month, int day)
{
    return (month - 1) * 31 + day;
}

} // namespace amb::records
