#pragma once
// The demo's received documents beyond the three plain invoices: a credit note, an invoice
// whose PDF copy is stored and a deleted invoice, each with its rows file, and an order placed
// with the first supplier, all through the suite's writers. The three documents are registered
// 45 days before the demo's date (on 1 January at the earliest, as every date counted back,
// demo_dates.h) and settled, each paid through the payments program with its entry.

#include "platform/vb/date.h"
#include "platform/vb/installation.h"

#include <optional>
#include <string>

namespace ambdemo {

// The demo's received credit note, the invoice with a PDF and the deleted invoice, in this
// order after the received invoices (their rows files named by slot 10's serials), and the
// supplier order (slot 15); the message naming the file on a failure.
std::optional<std::string> addDemoReceivedDocuments(const vb::Installation& install, int company,
                                                    const vb::Date& today);

// The received-invoice editor's tables: the cost types of the simplified-accounting summary
// in the code tables and the withholding tribute codes `ambrelo.trb`; the message naming the
// file on a failure.
std::optional<std::string> addDemoReceivedTables(const vb::Installation& install, int company);

// A received fee invoice of the fourth supplier with its withholding in two instalments, due
// 5 and 35 days after the demo's date and not yet paid, tribute code 1; registered 45 days
// before and settled like the documents above; the message naming the file on a failure.
std::optional<std::string> addDemoWithholdingInvoice(const vb::Installation& install,
                                                     int company, const vb::Date& today);

// Two received fee invoices, of the third and of the fourth supplier, registered 45 days before
// the demo's date, paid through the payments program 30 days before and their withholding
// paid 10 days before (each on 1 January at the earliest: the certificates of the year, which
// count from 1 February, list them once the demo is made after January) with the entry of that
// payment, tribute code 1; and
// the certificate template `ambkracc.txt` with the fields 1 to 12; the message naming the file
// on a failure.
std::optional<std::string> addDemoWithholdingPayments(const vb::Installation& install,
                                                      int company, const vb::Date& today);

// Where the invoice's PDF copy lies, as stored in its second record.
inline constexpr const char* demoReceivedPdf = "\\ambwin\\pdf\\fornitore_2024-81.pdf";

} // namespace ambdemo
