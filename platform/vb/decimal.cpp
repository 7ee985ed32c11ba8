/*
 * Turns a double into decimal digits and a point position once, then rounds and splits that text
 * digit by digit, with no binary arithmetic in between. Callers take decimalDigits first, then
 * roundToFraction, then wholeDigits and fractionDigits, which rely on the point the rounding may
 * have moved.
 */
#include "platform/vb/decimal_private.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vb::detail {
namespace {

void stripTrailingZeros(DecimalDigits& d)
{
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d.point = 0;
}

} // namespace

DecimalDigits decimalDigits(double value, int significant)
{
    DecimalDigits d;
    value = std::fabs(value);
    // Infinities and NaN come out like zero, with no digits.
    if (value == 0 || !std::isfinite(value))
        return d;
    char buf[64];
    // "%.*e" gives d.ddddde+XX, correctly rounded to the requested significant digits; to_chars
    // gives the same text as that printf, at a fraction of its cost.
    const auto written = std::to_chars(buf, buf + sizeof buf - 1, value,
                                       std::chars_format::scientific, significant - 1);
    // to_chars writes no terminator; the byte held back from it takes one here.
    if (written.ec == std::errc())
        *written.ptr = '\0';
    else
        std::snprintf(buf, sizeof buf, "%.*e", significant - 1, value);
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            d.digits.push_back(*p);
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    // The text has one digit before its point and DecimalDigits has none: 123.45, written
    // 1.2345e+02, gets point 3.
    d.point = exponent + 1;
    stripTrailingZeros(d);
    return d;
}

void roundToFraction(DecimalDigits& d, int fraction, bool halfEven)
{
    // Count of leading digits that stay: 1.005 is "1005" with point 1, so two places keep 3 and
    // the dropped 5 decides.
    const int keep = d.point + fraction;
    if (keep >= static_cast<int>(d.digits.size()))
        return;
    // The value is below a tenth of the last place kept, so it rounds to zero either way.
    if (keep < 0) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    const char first = d.digits[static_cast<size_t>(keep)];
    bool up = first > '5';
    if (first == '5') {
        const bool exactHalf =
            d.digits.find_first_not_of('0', static_cast<size_t>(keep) + 1) == std::string::npos;
        if (!exactHalf || !halfEven)
            up = true;
        else
            up = keep > 0 && (d.digits[static_cast<size_t>(keep) - 1] - '0') % 2 == 1;
    }
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
            d.digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[static_cast<size_t>(i)];
        } else {
            // Every kept digit was 9, or none was kept: 9.99 to one place goes "99", "00", "100"
            // with point 2.
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    stripTrailingZeros(d);
}

std::string wholeDigits(const DecimalDigits& d)
{
    if (d.point <= 0 || d.digits.empty())
        return {};
    const auto n = static_cast<size_t>(d.point);
    if (n >= d.digits.size())
        return d.digits + std::string(n - d.digits.size(), '0');
    return d.digits.substr(0, n);
}

std::string fractionDigits(const DecimalDigits& d, int fraction)
{
    std::string out;
    for (int i = 0; i < fraction; ++i) {
        // Negative for zeros right after the point: 0.05 has point -1, so two places give "05".
        const int index = d.point + i;
        out.push_back(index >= 0 && index < static_cast<int>(d.digits.size())
                          ? d.digits[static_cast<size_t>(index)]
                          : '0');
    }
    return out;
}

} // namespace vb::detail
