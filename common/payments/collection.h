#pragma once
// Storing the collection (or payment) of one invoice: up to six new collections, one per
// instalment, each a date text "dd/mm/yyyy" and an amount text as the collection window holds
// them ("." as the decimal point, or a decimal comma as typed, see amountOf).
//
//     CollectionEntry entry = CollectionEntry::fromTexts(dates, amounts);
//     if (entry.firstInvalidRow() >= 0) ...              // "Una o più date di versamento ..."
//     StoreOutcome out = storeCollection(settings, header, second, entry);
//     // write header and second back; out.tiva is the work value the entry window reads
//     if (out.total != 0 && cashBook)
//         postEntry(tot, con, gio, cashBookEntry(variant(side), header, party, means,
//                                                out.total, out.lastDate));
//
// The functions work on records and values only; the window reads and writes the archives.

#include "common/archives/counters_file.h"
#include "common/payments/journal.h"
#include "common/payments/variant.h"
#include "common/printing/settings.h"
#include "common/records/counters.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "platform/vb/archive.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace amb::payments {

inline constexpr int instalments = 6;
inline constexpr int deferredPeriods = 8;

// What differs between the collections and the payments side.
struct Variant
{
    Side side = Side::Collections;
    const char* invoiceArchive = "";     // header records
    const char* secondArchive = "";      // second records
    records::CounterSlot invoiceSlot{};  // counters slot of the invoices
    const char* itemPrefix = "";         // row 1 of the cash-book entry: prefix + item
    // Sides of rows 1, 2 and 3 of the cash-book entry for an invoice; a credit note swaps them.
    std::array<records::Segno, 3> invoiceSides{};
    const char* descriptionInvoice = ""; // entry description, followed by the number
    const char* descriptionCreditNote = "";
    // Texts of the collection window.
    const char* captionInvoice = "";
    const char* captionCreditNote = "";
    const char* frame2 = "";
    const char* earlierHeading = "";  // right-column heading of Frame2
    // The texts below follow the instalment number: "Data " + n + earlierDate, n + rowCaption,
    // "La " + n + rowQuestion.
    const char* earlierDate = "";
    const char* frame3 = "";
    const char* rowCaption = "";
    const char* rowQuestion = "";
    const char* wholeQuestion = "";
    const char* meansLabel = "";      // Combo2
};

const Variant& variant(Side side);

// Means account of a cash-book entry: "2501" + the choice as four digits, 9999 for cash and
// for any choice outside 1 .. 30.
std::string meansAccount(int choice);
// Item account: the prefix + the revenue (cost) item as four digits, an item below 1 counting
// as 1, only the last four digits of a longer number kept.
std::string itemAccount(const Variant& v, int item);

// 0 when the trimmed text is a date, 1 when it is not (the empty text included).
int dataerrata(const std::string& text);
// 0 when the trimmed text is a date of exactly ten characters, 1 otherwise: the test of the
// date of a movement.
int dataerrata10(const std::string& text);

struct CollectionEntry
{
    std::array<std::string, instalments> dates;   // dver texts
    std::array<double, instalments> amounts{};    // the ver texts read by amountOf

    static CollectionEntry fromTexts(const std::array<std::string, instalments>& dates,
                                     const std::array<std::string, instalments>& amounts);
    // The first row (0-based) whose amount is not 0 and whose date is no date, or -1.
    int firstInvalidRow() const;
};

struct StoreOutcome
{
    double deferredVat = 0;    // E: the VAT that became due through this storing
    std::string tiva;          // E as plain text with a decimal point, "0" when none
    // Rows (0-based) whose collection found neither its month nor a free period in the
    // deferred-VAT table; their share still counts in `deferredVat`.
    std::vector<int> rowsNotInTable;
    std::string lastDate;      // "yyyymmdd" of the last row with a date, empty when none
    double total = 0;          // A: the rounded sum of the amounts
};

// Applies a validated entry to the invoice's records in memory: the deferred-VAT table (when
// the invoice's VAT becomes due on collection), the collection dates, the collected amounts
// and the paid flag. `second` must already carry the marker 999. Nothing is written.
//
// A deferred-VAT invoice whose instalments add up to 0 gives no proportional share (0): the
// share of such a row would be a division by zero.
StoreOutcome storeCollection(const printing::Settings& settings, records::RecFattura& header,
                             records::RecFattura2& second, const CollectionEntry& entry);

// The journal entry that the cash-book path writes for a stored collection: origin 100, kind
// "0", three rows (item account, means account, party account with amount 0), rows 4 .. 10
// empty. `partyAccount` is the customer's (supplier's) own account, `total` the entry total.
// Posted with postEntry, its rows move the accounts the chart holds for them.
records::RecMovimento cashBookEntry(const Variant& v, const records::RecFattura& header,
                                    const std::string& partyAccount, int means, double total,
                                    const std::string& lastDate);

} // namespace amb::payments
