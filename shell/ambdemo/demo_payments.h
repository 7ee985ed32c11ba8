#pragma once
// The demo's collections of issued invoices and payments of received ones, each as the
// collections or payments program makes it with the journal in use: the dates and amounts
// typed in the collection window stored on the invoice's records under their locks, then the
// entry the entry window proposes for them (cash against the customer or supplier and, with VAT
// due on collection, the VAT falling due) posted to the journal with its accounts'
// progressives. So every payment the demo holds has its entry, and the account cards, which
// read the payments from the journal, agree with the documents.
//
//     auto failed = registraIncasso(install, Side::Collections, 0, 0, 1,
//                                   [&](const auto&, const RecFattura& f, auto& d, auto& a) {
//                                       d[0] = today.format();
//                                       a[0] = amountText(f.rata[0]);
//                                   });

#include "common/archives/code_tables.h"
#include "common/archives/counters_file.h"
#include "common/payments/collection.h"
#include "common/payments/entry.h"
#include "common/payments/variant.h"
#include "common/printing/settings.h"
#include "common/records/account.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "platform/vb/archive.h"
#include "platform/vb/installation.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace ambdemo {

// A company's books as an entry is posted to them: its counters, chart and journal.
struct DemoBooks
{
    explicit DemoBooks(vb::Err& err) : tot(err), con(err), gio(err) {}
    // Opens the three of `company`; the failure names the first that cannot be opened.
    std::optional<std::string> open(const vb::Installation& install, int company);
    amb::archives::CountersFile tot;
    vb::Archive<amb::records::RecConto> con;
    vb::Archive<amb::records::RecMovimento> gio;
};

// The code tables of `company`; the failure names their file when it cannot be read.
std::optional<std::string> readCodeTables(const vb::Installation& install, int company,
                                          amb::archives::CodeTables& tables);

// The rows of a proposed entry as its form posts them: each row with an amount takes the chart
// record of its account. The failure names the chart when it cannot be read or lacks one.
std::optional<std::string>
proposedRows(amb::archives::CountersFile& tot, vb::Archive<amb::records::RecConto>& con,
             const amb::payments::ProposedEntry& proposal,
             std::array<amb::payments::PostingRow, amb::payments::entryRows>& rows);

// Posts `proposal` as its form stores it, dated and described as proposed, its rows found in
// the chart: appended to the journal of `books` with the accounts' progressives.
std::optional<std::string> postProposed(DemoBooks& books,
                                        const amb::payments::ProposedEntry& proposal,
                                        const amb::payments::EntryKind& kind = {});

// The boxes of the collection window: a date and an amount typed for each instalment.
using CollectionTexts = std::array<std::string, amb::payments::instalments>;
// What is typed for an invoice, given the invoice as the file holds it under its lock.
using TypeCollection =
    std::function<void(const amb::printing::Settings&, const amb::records::RecFattura&,
                       CollectionTexts& dates, CollectionTexts& amounts)>;

// The collection (payment, on the Payments side) that `type` types for invoice record `n` of
// company `documents`, stored there, and its entry posted to the journal of company `books`:
// the company in use, which takes the entry also for an invoice of its previous-year company,
// as the window posts it. Nothing when done, else the message naming the file that failed.
std::optional<std::string> registraIncasso(const vb::Installation& install,
                                           amb::payments::Side side, int documents, int books,
                                           long n, const TypeCollection& type);

// The first instalment of invoice record `n` collected (paid) in full on `date`, in the books
// of the same company.
std::optional<std::string> registraPrimaRata(const vb::Installation& install,
                                             amb::payments::Side side, int company, long n,
                                             const vb::Date& date);

} // namespace ambdemo
