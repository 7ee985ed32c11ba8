#pragma once
// The demo's users: the administrator ("admin") and two users, Mario Rossi ("rossi") and
// Lucia Bianchi ("bianchi"), with every right, written through the users file's writer; the
// toolbar that reaches the rights kit.

#include "platform/vb/installation.h"

#include <optional>
#include <string>

namespace ambdemo {

// Writes the users file unless the installation has one; the failure names the file.
std::optional<std::string> addDemoUsers(const vb::Installation& install);
// Writes the toolbar file unless the installation has one: the ten buttons of the built-in
// set and, after them, the rights kit ("*kit4"), whose menu item stays hidden, so that the
// administrator can open it. The failure names the file.
std::optional<std::string> addDemoToolbar(const vb::Installation& install);

} // namespace ambdemo
