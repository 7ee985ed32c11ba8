#pragma once

#include <string>
#include <string_view>

namespace amb::archives {

// An account code (text, a ten-character chart code or an eight-character stored one) as the
// lists show it, "GG.MM.CCCC": characters 1-2, 3-4 and 5-8 with points between.
std::string contomostrato(std::string_view code);

} // namespace amb::archives
