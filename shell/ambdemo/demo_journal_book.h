#pragma once
// The demo company's journal book: the issued and received invoices of the demo posted into the
// journal as their invoice programs post them (each invoice given its stamp, its entry linked
// to it by that stamp and marked with its register), and the journal book's heading lines.

#include "platform/vb/date.h"
#include "platform/vb/installation.h"

#include <optional>
#include <string>

namespace ambdemo {

// Nothing when everything was stored, else the message naming the file that failed.
std::optional<std::string> addDemoJournalBook(const vb::Installation& install, int company,
                                              const vb::Date& today);

} // namespace ambdemo
