/*
 * Checks that a line begins with a number before vb::val converts it, since a plain 0 could not
 * tell "0" from text, and writes whole numbers in a form that check accepts.
 */
#include "common/printing/listing_style.h"

#include "platform/vb/numbers.h"

#include <cctype>

namespace amb::printing {

std::optional<double> listingNumber(std::string_view line)
{
    size_t i = line.find_first_not_of(' ');
    if (i == std::string_view::npos)
        return std::nullopt;
    const std::string_view t = line.substr(i);
    auto digit = [&](size_t k) {
        return k < t.size() && std::isdigit(static_cast<unsigned char>(t[k]));
    };
    const bool hex = t.size() > 2 && t[0] == '&' && (t[1] == 'h' || t[1] == 'H') &&
                     std::isxdigit(static_cast<unsigned char>(t[2]));
    size_t k = t[0] == '+' || t[0] == '-' ? 1 : 0;
    // A leading point needs a digit after it: "-.5" passes, while "-" and "." give none.
    const bool number = digit(k) || (k < t.size() && t[k] == '.' && digit(k + 1));
    if (!hex && !number)
        return std::nullopt;
    return vb::val(t);
}

std::string listingWholeLine(int value)
{
    // std::to_string already writes the minus, so 0 gives " 0 " and -1 gives "-1 ".
    return (value < 0 ? "" : " ") + std::to_string(value) + " ";
}

} // namespace amb::printing
