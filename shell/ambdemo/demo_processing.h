#pragma once
// The demo company's processing entries: goods two customers sent in to be worked on, loaded
// into stock through the writer of the documents held for others, one already overdue and one
// due in a few weeks, each citing the customer's own DDT.

#include "platform/vb/date.h"
#include "platform/vb/installation.h"

#include <optional>
#include <string>

namespace ambdemo {

// Nothing when the entries were stored, else the message naming the file that failed.
std::optional<std::string> addDemoProcessing(const vb::Installation& install, int company,
                                             const vb::Date& today);

} // namespace ambdemo
