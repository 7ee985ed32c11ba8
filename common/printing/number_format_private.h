#pragma once
// formita (digits 2) and formitadec (digits as element 5) by the general routines only: the
// mask parsed afresh and laid out token by token, the separators turned by the character
// routines. For tests that hold the short routes of the amount text to it.

#include "common/printing/settings.h"

#include <string>
#include <string_view>

namespace amb::printing::detail {

std::string formitaGeneral(const Settings& settings, double value, std::string_view mask,
                           long digits);

} // namespace amb::printing::detail
