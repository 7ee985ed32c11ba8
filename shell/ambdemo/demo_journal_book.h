#pragma once
// The demo company's journal book: the issued and received invoices of the demo posted into the
// journal as their invoice programs post them (the entry their programs propose, each invoice
// given its stamp, its entry linked to it by that stamp and marked with its register), and the
// journal book's heading lines.

#include "platform/vb/date.h"
#include "platform/vb/installation.h"

#include <optional>
#include <string>

namespace ambdemo {

// Every issued and received invoice of `company` not deleted and not yet posted gets its entry,
// dated its registration date: the customer (supplier) for the document's total less its
// withholding against the withholding, revenue (cost), VAT and exempt accounts, as the invoice
// programs propose it; the VAT of an invoice due on collection on the deferred VAT. `today`
// stamps an invoice without a registration date. Nothing when all was posted, else the
// message naming the file that failed.
std::optional<std::string> postDemoInvoiceEntries(const vb::Installation& install, int company,
                                                  const vb::Date& today);

// The invoices' entries, then the journal book's heading lines. Nothing when everything was
// stored, else the message naming the file that failed.
std::optional<std::string> addDemoJournalBook(const vb::Installation& install, int company,
                                              const vb::Date& today);

} // namespace ambdemo
