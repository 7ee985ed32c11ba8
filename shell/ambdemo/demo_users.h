#pragma once
// The demo's users: the administrator ("admin") and two users, Mario Rossi ("rossi") and
// Lucia Bianchi ("bianchi"), with every right, written through the users file's writer.

#include "platform/vb/installation.h"

#include <optional>
#include <string>

namespace ambdemo {

// Writes the users file unless the installation has one; the failure names the file.
std::optional<std::string> addDemoUsers(const vb::Installation& install);

} // namespace ambdemo
