#pragma once
// The demo's issued fiscal receipts beyond the one still to invoice: two paid receipts of the
// first customers, each with its rows file and its stock movements, issued through the receipt
// program's save, so that the issued receipts' register has something to correct.

#include "platform/vb/date.h"
#include "platform/vb/installation.h"

#include <optional>
#include <string>

namespace ambdemo {

// The next two receipts, numbered after those stored: customer 1's ten nuts and a delivery
// without article, and customer 2's set of spanners, issued five and two days before `today`
// at VAT-inclusive prices; the message naming the file on a failure.
std::optional<std::string> addDemoReceipts(const vb::Installation& install, int company,
                                           const vb::Date& today);

} // namespace ambdemo
