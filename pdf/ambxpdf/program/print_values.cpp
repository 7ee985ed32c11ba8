#include "pdf/ambxpdf/program/print_values.h"

#include "platform/vb/numbers.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace ambxpdf {

double numero(std::string_view line)
{
    // A whole number between blanks (" 10 ", "-3 "), as most lines of a print file are, is
    // read where it stands: vb::val gives that very number for it.
    {
        std::size_t at = 0;
        while (at < line.size() && line[at] == ' ')
            ++at;
        const bool minus = at < line.size() && line[at] == '-';
        if (minus)
            ++at;
        const std::size_t digits = at;
        long long whole = 0;
        while (at < line.size() && line[at] >= '0' && line[at] <= '9' && at - digits < 15)
            whole = whole * 10 + (line[at++] - '0');
        std::size_t rest = at;
        while (rest < line.size() && line[rest] == ' ')
            ++rest;
        if (at > digits && rest == line.size()) {
            const double value = static_cast<double>(whole);
            return minus ? -value : value;
        }
    }
    if (line.find(',') == std::string_view::npos)
        return vb::val(line);
    std::string text(line);
    for (char& c : text)
        if (c == ',')
            c = '.';
    return vb::val(text);
}

std::optional<float> toSingle(double value)
{
    if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(value);
}

std::string convertecolore(std::int32_t colour)
{
    // The low three bytes of the colour's 32 bits, the lowest first, in capital hex digits.
    static const char digits[] = "0123456789ABCDEF";
    const auto v = static_cast<std::uint32_t>(colour);
    std::string out = "#000000";
    for (int i = 0; i < 3; ++i) {
        const unsigned byte = (v >> (8 * i)) & 0xFF;
        out[static_cast<std::size_t>(1 + 2 * i)] = digits[byte >> 4];
        out[static_cast<std::size_t>(2 + 2 * i)] = digits[byte & 0xF];
    }
    return out;
}

} // namespace ambxpdf
