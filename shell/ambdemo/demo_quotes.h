#pragma once
// The demo company's stored quote: a quote for the first customer with article rows, a text
// row and discounts, stored through the quote archive's writer under the quotes' counter.

#include "platform/vb/date.h"
#include "platform/vb/installation.h"

#include <optional>
#include <string>

namespace ambdemo {

// Nothing when the quote was stored, else the message naming the file that failed.
std::optional<std::string> addDemoQuotes(const vb::Installation& install, int company,
                                         const vb::Date& today);

} // namespace ambdemo
