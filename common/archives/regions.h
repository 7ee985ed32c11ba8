#pragma once
// The regions of a final consumer in the order a customer record stores them (index 0 is the
// first): the 21 Italian regions and autonomous provinces, then "Stato estero".

#include <string>
#include <vector>

namespace amb::archives {

inline constexpr int italianRegions = 21;
const std::vector<std::string>& regions();

} // namespace amb::archives
