#pragma once
// The demo's issued fiscal receipts, each with its rows file, its amounts and its stock
// movements, issued through the receipt program's save: the first customer's receipt still to
// invoice, so that invoice issuing has it to import, and two paid receipts of the first
// customers, so that the issued receipts' register has something to correct.

#include "platform/vb/date.h"
#include "platform/vb/installation.h"

#include <optional>
#include <string>

namespace ambdemo {

// The next three receipts, numbered after those stored: customer 1's set of spanners to
// invoice, issued `today`; customer 1's ten nuts and a delivery without article, and customer
// 2's set of spanners, paid, issued five and two days before `today`; all at VAT-inclusive
// prices. The message naming the file on a failure.
std::optional<std::string> addDemoReceipts(const vb::Installation& install, int company,
                                           const vb::Date& today);

} // namespace ambdemo
