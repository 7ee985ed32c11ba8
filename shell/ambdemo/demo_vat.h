#pragma once
// The demo company's VAT material: takings of the year's months so far in the year's takings
// file, the VAT register settings (heading lines, code classes, takings register columns) and
// the flat-rate percentage "%Agr" 4 on the code of the special agricultural regime, stored
// through the suite's own writers (the takings file writer, the register settings writers, the
// code tables writer).

#include "platform/vb/date.h"
#include "shell/ambdemo/demo_data.h"
#include "platform/vb/installation.h"

#include <optional>
#include <string>

namespace ambdemo {

// The flat-rate percentage of the special agricultural regime's code (codiceAgricolo).
inline constexpr const char* percentualeAgricola = "4";

// The takings and the flat-rate percentage. Nothing when everything was stored, else the
// message naming the file that failed.
std::optional<std::string> addDemoVat(const vb::Installation& install, int company,
                                      const vb::Date& today);

} // namespace ambdemo
