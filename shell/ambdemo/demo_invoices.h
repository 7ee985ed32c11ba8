#pragma once
// The demo company's issued documents: two invoices and a credit note with their rows files,
// a fee note with its fee rows file and the services table it is drawn from, all stored
// through the suite's own writers (the counters protocol of the invoice archives, the rows-file
// writer, the services-table writer) with totals from the suite's own totals routines.

#include "platform/vb/date.h"
#include "platform/vb/installation.h"

#include <optional>
#include <string>

namespace ambdemo {

// Nothing when every document was stored, else the message naming the file that failed.
std::optional<std::string> addDemoInvoices(const vb::Installation& install, int company,
                                           const vb::Date& today);

} // namespace ambdemo
