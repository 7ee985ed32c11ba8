#pragma once
// The mask formatter without its per-thread cache of parsed masks and without its short route
// for plain digit masks: the mask is parsed afresh on every call and laid out token by token.
// For tests that hold the cached and short paths to the general one.

#include "platform/vb/format.h"

#include <string>
#include <string_view>

namespace vb::detail {

std::string formatUncached(double value, std::string_view mask, NumberSeparators separators = {});

} // namespace vb::detail
