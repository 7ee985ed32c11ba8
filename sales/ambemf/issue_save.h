#pragma once
// Issuing the document under composition: the save of its two header records at the next
// record of the issued invoices, with what the counted invoice needs (its rows file, its stock
// movements and article figures) written before its count. It reads the composition state and
// the boxes of the customer, composition and finalisation windows, and shows no message: the
// caller does, with the text given.
//
//     auto saved = salvafatemf(program);
//     if (!saved.ok) app.msgBox(saved.message, ...);     // step 99 stops there: nothing stored

#include "common/archives/rows_file.h"
#include "common/records/invoice.h"
#include "platform/vb/date.h"

#include <optional>

#include <string>

namespace ambemf {

class Program;

struct EsitoEmissione
{
    bool ok = false; // stored whole: nothing of it is stored otherwise
    // The Italian message, naming the file, when not ok; when ok, a warning to show, if any.
    std::string message;
    // Not 0 when another document already had the number: nothing was stored, and this is the
    // first free number, for the finalisation window's number box.
    long numeroProposto = 0;
    // Another desk stored a document of the register and year dated later than the one the
    // person accepted at the question: nothing was stored, and this is its date, to ask again.
    std::optional<vb::Date> dataSuccessiva{};
};

// Saves the document: slot 7 (and slot 5 for a FatturaPA invoice numbered apart or whose XML
// file was written: its sending progressive and its per-invoice data file), both header
// records, and before the count its rows file, the invoiced marks of the DDT and receipts it
// imported (segnafatturati: one another desk invoiced, deleted or changed meanwhile stores
// nothing, and the message names it), its movements and the article figures. The
// document number is taken for good under the counters lock; one that another document of the
// register and year carries is refused before anything is written. A failure at any step
// stores nothing: the rows file is put back, movements already counted are cancelled with their
// effect. The saved header stays in the program's composition state (Composizione::testata)
// for the ledger proposal.
EsitoEmissione salvafatemf(Program& program);

// The rows file of the document under composition, from its windows.
amb::archives::InvoiceRows righeemf(Program& program);

// The journal entry proposed for the document just saved, from its header records and its
// customer's accounts, into Composizione::movimento.
void generamovemf(Program& program);

} // namespace ambemf
