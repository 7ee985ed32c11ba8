#pragma once
// Values of the print description file's lines as the conversion reads them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ambxpdf {

// The leading number of a line. The writers print numbers with the decimal separator of the
// regional settings, so a decimal comma counts as a decimal point: " 2,5 " gives 2.5 and
// " 12.75 " gives 12.75. Blanks are skipped; no digits give 0.
double numero(std::string_view line);

// `value` as a single-precision number; nothing when it lies outside the single range.
std::optional<float> toSingle(double value);

// A colour number 0x00BBGGRR as the writer's colour text "#RRGGBB" (upper-case digits); a
// negative number keeps the last six digits of its 32-bit two's complement.
std::string convertecolore(std::int32_t colour);

} // namespace ambxpdf
