#pragma once
// The integrated self-invoice of a reverse-charge or intra-EU purchase: an issued invoice the
// buyer makes out to itself, addressed to the customer that stands for the supplier, carrying
// the purchase's VAT lines of that kind, numbered in the sequence of the issued invoices and
// tied to the received invoice by `marcaacquisto`.
//
//     auto righe = righeIntegrate(ricevuta, ricevuta2, codeTables, tiporc);
//     auto [fattura, fattura2] = autofattura({ricevuta, ricevuta2, righe, tiporc, ...});
//     auto saved = creaAutofattura(files, fattura, fattura2, today, now);

#include "common/archives/code_tables.h"
#include "common/invoices/invoice_store.h"
#include "common/records/invoice.h"

#include <string>
#include <utility>
#include <vector>

namespace amb::invoices {

// The VAT lines (1 .. 12) of a received invoice whose code is of kind `tipo` (1 reverse charge,
// 2 intra-EU) and whose taxable amount is above 0, in line order.
std::vector<int> righeIntegrate(const records::RecFattura& fattura,
                                const records::RecFattura2& fattura2,
                                const archives::CodeTables& tables, int tipo);

struct SelfInvoiceInput
{
    const records::RecFattura& ricevuta; // the received invoice as just stored
    const records::RecFattura2& ricevuta2;
    std::vector<int> righe;    // the lines it carries (righeIntegrate)
    int tiporc = 1;            // 1 reverse charge, another value above 0 intra-EU
    int16_t cliente = 0;       // the supplier's customer record
    std::string primaScadenza; // the first due date "dd/mm/yyyy", empty for none
    int16_t registro = 0;      // the VAT register chosen in the editor
};

// The self-invoice's pair, built over the received invoice's: only the lines of `righe` keep
// their taxable amount and VAT, and their sum is its one instalment, due and paid on the first
// due date; item 98 + `tiporc`, payment mode "60", `saldata` 1, no rows file, the six flags "0";
// deferred-VAT and withholding lines cleared; `marcaacquisto` the received invoice's stamp.
// Number, protocol and stamp are the store's (creaAutofattura).
std::pair<records::RecFattura, records::RecFattura2> autofattura(const SelfInvoiceInput& input);

// Stores the self-invoice at count + 1 of counters slot 7 as salvaNuova does: its number the
// first free one after the slot's last number (taken under the slot's lock), its protocol its
// record number, its stamp the first free second after both `date`/`time` and the received
// invoice's stamp (`second.marcaacquisto`), taken under the stamp lock as every stamp is, so that
// it meets no other key. ArchiveFull at 32,767 documents and Failed (naming the file) store nothing.
SaveResult creaAutofattura(InvoiceFiles& files, records::RecFattura& header,
                           records::RecFattura2& second, const vb::Date& date,
                           const vb::TimeOfDay& time);

} // namespace amb::invoices
