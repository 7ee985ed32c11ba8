#pragma once
// The demo company's VAT material: takings of the year's months so far in the year's takings
// file, the VAT register settings (heading lines, code classes, takings register columns) and
// the flat-rate percentage "%Agr" 4 on the 4 % code for the special agricultural regimes, stored
// through the suite's own writers (the takings file writer, the register settings writers, the
// code tables writer).

#include "platform/vb/date.h"
#include "platform/vb/installation.h"

#include <optional>
#include <string>

namespace ambdemo {

// The issued VAT code that carries the flat-rate percentage, and the percentage.
inline constexpr int codiceAgricolo = 4;
inline constexpr const char* percentualeAgricola = "4";

// The takings and the flat-rate percentage. Nothing when everything was stored, else the
// message naming the file that failed.
std::optional<std::string> addDemoVat(const vb::Installation& install, int company,
                                      const vb::Date& today);

} // namespace ambdemo
