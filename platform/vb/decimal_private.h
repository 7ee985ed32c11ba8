#pragma once
// Decimal digit strings of binary floating-point values, shared by the number-to-text
// conversions and the mask formatter. Both judge rounding on the value's decimal form with a
// fixed number of significant digits, as the original runtime did, so that 1.005 formats to
// two places as 1.01 although its binary value lies slightly below.

#include <string>

namespace vb::detail {

// A non-negative value as 0.d1d2d3... x 10^point. Zero has no digits.
struct DecimalDigits
{
    std::string digits;
    int point = 0;
};

// The digits of |value| rounded to `significant` digits (1 to 17), trailing zeros removed.
DecimalDigits decimalDigits(double value, int significant);

// Rounds to `fraction` digits after the decimal point, halves away from zero or to even;
// trailing zeros are removed afterwards.
void roundToFraction(DecimalDigits& d, int fraction, bool halfEven);

// The whole part's digits ("" for a value below 1) and exactly `fraction` fraction digits of
// an already rounded value.
std::string wholeDigits(const DecimalDigits& d);
std::string fractionDigits(const DecimalDigits& d, int fraction);

} // namespace vb::detail
