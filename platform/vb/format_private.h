#pragma once
// The mask formatter without its per-thread cache of parsed masks: the mask is parsed afresh
// on every call. For tests that hold the cached path to the fresh one.

#include "platform/vb/format.h"

#include <string>
#include <string_view>

namespace vb::detail {

std::string formatUncached(double value, std::string_view mask, NumberSeparators separators = {});

} // namespace vb::detail
