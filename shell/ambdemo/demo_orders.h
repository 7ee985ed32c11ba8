#pragma once
// The demo company's customer orders, one in each state the order register shows: an open
// order with article rows (one of an article with a barcode and an extended description, whose
// line follows it as the editors take it) and a text row, a fulfilled one and a deleted one, stored
// through the order archive's writer, the fulfilled one rewritten with its rows delivered and the
// deleted one marked through its deletion writer.

#include "platform/vb/date.h"
#include "platform/vb/installation.h"

#include <optional>
#include <string>

namespace ambdemo {

// Nothing when the orders were stored, else the message naming the file that failed.
std::optional<std::string> addDemoOrders(const vb::Installation& install, int company,
                                         const vb::Date& today);

} // namespace ambdemo
