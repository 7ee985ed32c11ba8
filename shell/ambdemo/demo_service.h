#pragma once
// The demo's assistance service: the service settings with a product code of its own, written
// through the settings' writer, so that the assistance client's messages name the demo.

#include "platform/vb/installation.h"

#include <optional>
#include <string>

namespace ambdemo {

inline constexpr const char* demoProductCode = "DEMO-0001";

// Writes the service settings unless the installation has them; the failure names the file.
std::optional<std::string> addDemoService(const vb::Installation& install);

} // namespace ambdemo
