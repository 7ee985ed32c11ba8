#include "pdf/ambxpdf/program/print_values.h"

#include "platform/vb/numbers.h"

#include <cmath>
#include <limits>

namespace ambxpdf {

double numero(std::string_view line)
{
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
    const std::string digits = "000000" + vb::hex(colour);
    const std::string t = digits.substr(digits.size() - 6);
    return "#" + t.substr(4, 2) + t.substr(2, 2) + t.substr(0, 2);
}

} // namespace ambxpdf
