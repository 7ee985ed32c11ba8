#pragma once
// The demo company's documents still to invoice for its first customer, so that invoice
// issuing has something to import: a transport document with its body file and a quote, each
// stored at the next record of its archive through the counters' insert protocol; and two more
// transport documents through the register's writer, one to invoice for the second customer
// and one not to invoice. Its receipt to invoice comes with the other receipts.

#include "platform/vb/date.h"
#include "platform/vb/installation.h"

#include <optional>
#include <string>

namespace ambdemo {

// Nothing when every document was stored, else the message naming the file that failed.
std::optional<std::string> addDemoGoodsDocuments(const vb::Installation& install, int company,
                                                 const vb::Date& today);

// The demo company's warehouse register: a manual receipt of two articles and a correction
// that was cancelled, a purchase at cost from the first supplier and a sale to the first
// customer that was cancelled, a sale of last year and a credit note's return of this year.
// Nothing when all was
// written, else the message naming the file.
std::optional<std::string> addDemoWarehouse(const vb::Installation& install, int company,
                                            const vb::Date& today);

// The previous-year company's sales of the demo's first article to its customer (record 1),
// as the warehouse register posts them: the article stored through the article master, then
// an issue in November, so that the warehouse statistics compare the two years. `lastDay` is
// the previous year's last day. Nothing when all was written, else the message naming the file.
std::optional<std::string> addDemoPreviousYearSales(const vb::Installation& install, int previous,
                                                    const vb::Date& lastDay);

} // namespace ambdemo
