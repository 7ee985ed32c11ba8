#pragma once
// The reprint of issued invoices and credit notes from what was stored: the two header records,
// the customer record and the document's rows file, drawn by the invoice printout every
// invoicing program uses, each document a print job of its own.
//
//     TabelleRistampa t = tabelleRistampa(program.tabelle(), header);
//     auto righe = leggedoc(err, folder, fattura);          // nullopt: no rows file
//     DatiFattura d = datiRistampa(settings, t, fattura, seconda, cliente, *righe);

#include "common/archives/code_tables.h"
#include "common/archives/companies.h"
#include "common/archives/rows_file.h"
#include "common/printing/settings.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/report/invoice_page.h"
#include "platform/vb/error.h"

#include <array>
#include <optional>
#include <string>

namespace amb::invoicelists {

// The company's tables the reprint prints from: header lines 1 .. 16, the rate text and the
// withholding percentage of VAT codes 1 .. 12, the article of exemptions 1 .. 12, the transport
// reasons and goods appearances 1 .. 40, the payment terms 1 .. 60 (index 0 unused).
struct TabelleRistampa
{
    std::array<std::string, 17> intestazione{};
    std::array<std::string, 13> aliquota{};
    std::array<std::string, 13> ritenuta{};
    std::array<std::string, 13> esenzione{};
    std::array<std::string, 41> causale{};
    std::array<std::string, 41> aspetto{};
    std::array<std::string, 61> pagamento{};
};
TabelleRistampa tabelleRistampa(const archives::CodeTables& tables,
                                const archives::CompanyHeader& header);

// The rows file of a stored issued document in the company folder: "f" + its link when the link
// is above 0 and that file is there, else the older name from its number and issue year
// ("ftr12.a09"). nullopt with `err` clear when neither file is there; nullopt with `err` set
// (naming the file) when one is there and cannot be read.
std::optional<archives::InvoiceRows> leggedoc(vb::Err& err, const std::string& folder,
                                              const records::RecFattura& fattura);

// The printout's data of a stored document. Amounts, instalments and due dates come from the
// header records, the transport data, number, dates and rows from the rows file (the record's
// number and issue date where the file ends before them), the customer's boxes from the customer
// record. Field 81 prints the currency code; a document without described rows prints no page.
report::DatiFattura datiRistampa(const printing::Settings& settings, const TabelleRistampa& tabelle,
                                 const records::RecFattura& fattura,
                                 const records::RecFattura2& seconda,
                                 const records::RecCliente& cliente,
                                 const archives::InvoiceRows& righe);

} // namespace amb::invoicelists
