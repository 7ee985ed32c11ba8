#pragma once
// The demo company's entries keyed in the journal program, each balanced: a sale and a return
// of the quarter before (of the first quarter when the demo is made in it: no entry is dated before
// 1 January of its year), two entries of the last days in force and one cancelled, posted through
// the journal writer that raises and takes off the accounts' progressives; two entry templates
// written through the templates writer; two movements of the cash book through its writer.

#include "platform/vb/date.h"
#include "platform/vb/installation.h"

#include <optional>
#include <string>

namespace ambdemo {

// Nothing when the entries were stored, else the message naming the file that failed.
std::optional<std::string> addDemoJournal(const vb::Installation& install, int company,
                                          const vb::Date& today);

} // namespace ambdemo
