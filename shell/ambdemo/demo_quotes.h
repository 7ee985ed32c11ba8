#pragma once
// The demo company's stored quotes, one in each state the quote list shows: an open quote for
// the first customer with article rows, a text row and discounts, an accepted one and a
// deleted one, stored through the quote archive's writer under the quotes' counter and marked
// through its first-record writers.

#include "common/archives/quote_archive.h"
#include "common/records/article.h"
#include "platform/vb/date.h"
#include "platform/vb/installation.h"

#include <optional>
#include <string>

namespace ambdemo {

// A quote row of article record `n` at its first list price.
amb::archives::RigaPreventivo demoQuoteRow(const amb::records::RecArticolo& a, long n,
                                           double quantita, int16_t sconto1 = 0);

// Nothing when the quotes were stored, else the message naming the file that failed.
std::optional<std::string> addDemoQuotes(const vb::Installation& install, int company,
                                         const vb::Date& today);

} // namespace ambdemo
