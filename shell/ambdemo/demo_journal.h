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

// Once every entry is posted: the journal of `company` put in date order, the year's opening
// first on its day, entries of one day in the order they were posted, cancelled ones kept. No
// record refers to an entry by its number (an invoice's entry is linked by its stamp), so the
// new numbers leave every link as it was. Nothing when done, else the message naming the file.
std::optional<std::string> putDemoJournalInDateOrder(const vb::Installation& install, int company);

} // namespace ambdemo
