#pragma once
// What the lean floors read straight from a record's bytes, without our decoders: a member's
// offset and its value or stored text, and the amount texts a list shows, by hand.
//
//     const double paid = bench::at<double>(record, bench::offsetOf<&RecFattura::pagato>());
//     const std::string_view number = bench::storedText<&RecFattura::numero>(record);

#include "bench/ours_and_floor.h"
#include "common/records/invoice.h"
#include "platform/vb/records.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>

namespace bench {

// A member's offset in its record.
template <auto member> constexpr size_t offsetOf()
{
    using R = vb::RecordOf<member>;
    return static_cast<size_t>(vb::fieldOffset<R, vb::fieldIndex<member>()>());
}

// The value stored at `offset` of a record's bytes; zero where the record is cut short.
template <class T> T at(std::string_view r, size_t offset)
{
    T v{};
    if (r.size() >= offset + sizeof v)
        std::memcpy(&v, r.data() + offset, sizeof v);
    return v;
}

// `n` stored bytes (at most 64) at `offset`; blanks where the record is cut short.
inline std::string_view textAt(std::string_view r, size_t offset, size_t n)
{
    static constexpr std::string_view blanks =
        "                                                                ";
    return offset + n <= r.size() ? r.substr(offset, n) : blanks.substr(0, n);
}

// A text member's stored bytes.
template <auto member> std::string_view storedText(std::string_view r)
{
    using R = vb::RecordOf<member>;
    constexpr size_t index = vb::fieldIndex<member>();
    return textAt(r, offsetOf<member>(), static_cast<size_t>(std::get<index>(R::fields).size()));
}

// An amount rounded to the cent as the suite rounds: floor(x * 100 + 0.51) / 100.
inline double cents(double v)
{
    return std::floor(v * 100 + 0.51) / 100;
}

// An amount cell: empty for 0.
inline std::string amountCell(double v, int decimals = 2)
{
    return v == 0 ? std::string() : amountByHand(v, decimals);
}

// A balance cell: empty when it rounds to nothing.
inline std::string balanceCell(double v, int decimals = 2)
{
    return cents(v) == 0 ? std::string() : amountByHand(v, decimals);
}

// An issued invoice's taxable, tax and exempt sums by hand from its header's bytes and its
// second record's (whose four more rates count when it is marked as one).
inline std::array<double, 3> invoiceSums(std::string_view header, std::string_view second)
{
    using amb::records::RecFattura;
    using amb::records::RecFattura2;
    std::array<double, 3> s{};
    for (size_t k = 0; k < 8; ++k) {
        s[0] += at<double>(header, offsetOf<&RecFattura::imponibile>() + 8 * k);
        s[1] += at<double>(header, offsetOf<&RecFattura::imposta>() + 8 * k);
        s[2] += at<double>(header, offsetOf<&RecFattura::esente>() + 8 * k);
    }
    if (at<int16_t>(second, 0) == amb::records::marcatoreFattura2)
        for (size_t k = 0; k < 4; ++k) {
            s[0] += at<double>(second, offsetOf<&RecFattura2::imponibile>() + 8 * k);
            s[1] += at<double>(second, offsetOf<&RecFattura2::imposta>() + 8 * k);
            s[2] += at<double>(second, offsetOf<&RecFattura2::esente>() + 8 * k);
        }
    return s;
}

} // namespace bench
