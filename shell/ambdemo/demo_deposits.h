#pragma once
// The demo company's goods on deposit, one in each state the deposit register shows that the
// writers make: an open deposit of two articles and a line of text, its goods unloaded from
// stock under the deposit's key, and an annulled one whose unloads were cancelled, both stored
// through the writer of the documents held for others, each with the DDT its creation
// registered (not to be invoiced, linked by the deposit's key).

#include "platform/vb/date.h"
#include "platform/vb/installation.h"

#include <optional>
#include <string>

namespace ambdemo {

// Nothing when the deposits were stored, else the message naming the file that failed.
std::optional<std::string> addDemoDeposits(const vb::Installation& install, int company,
                                           const vb::Date& today);

} // namespace ambdemo
