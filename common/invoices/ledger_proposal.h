#pragma once
// The journal entry proposed for an issued invoice or credit note, and the form rows of an
// entry recorded earlier. Values only: the record editor fills the ledger-movement form with
// the result, and the person checks and stores it there.
//
//     auto tables = InvoicePostingTables::load(codeTables, generale);
//     auto entry = proponiFattura(tables, {fattura, fattura2, accounts, ...});
//     ...rows into cn1, cn2, cn3, dare, avere; entry.descrizione into Text1(0)...

#include "common/archives/code_tables.h"
#include "common/docedit/fee_note.h"
#include "common/payments/entry.h"
#include "common/records/general.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"

#include <array>
#include <string>
#include <vector>

namespace amb::printing {
class Settings;
}

namespace amb::invoices {

// The posting-table values the proposal reads.
struct InvoicePostingTables
{
    std::string contoRitenuta;          // default withholding account of sales
    std::string contoIvaDifferita;      // default account of deferred VAT on sales
    std::string contoIntegrativo;       // integrative contribution of a fee note
    std::string contoRivalsa;           // contribution recharge of a fee note
    std::string descrizioneFattura;     // template of an issued invoice's description
    std::string descrizioneNotaCredito; // of an issued credit note's
    bool annoNelNumero = false;         // "$D" followed by "/" and the issue year

    static InvoicePostingTables load(const archives::CodeTables& tables,
                                     const records::RecGenerale& generale);
};

// The four accounts of the invoice's customer, eight characters each.
struct InvoiceAccounts
{
    std::string cliente, ricavi, iva, esenti;
};

struct InvoiceProposalInput
{
    const records::RecFattura& fattura;
    const records::RecFattura2& fattura2;
    InvoiceAccounts conti;
    bool reverseCharge = false; // the integrated self-invoice banner: only the VAT is posted
    double ritenute = 0;        // the four withholding amounts of the editor, added up
    std::string numero;         // the document number, without control characters
    std::string dataemissione;  // dd/mm/yyyy
    std::string dataregistrazione;
    std::string protocollo; // the custom protocol box
    std::string nome;       // the customer's name
};

// Only `notacredito` 1 is a credit note; every other kind (0, 7 ...) posts as an invoice.
bool isCreditNote(const records::RecFattura& fattura);

// The proposal: customer row (total less withholding) then, each in the next free row and
// only when above 0, withholding, revenue, VAT (on the deferred-VAT account with deferred VAT)
// and exempt amounts, on the sides of an invoice or the opposite ones of a credit note; the
// description from the template; the registration date; no document text.
payments::ProposedEntry proponiFattura(const InvoicePostingTables& tables,
                                       const InvoiceProposalInput& input);

struct FeeProposalInput
{
    const records::RecFattura& fattura;
    InvoiceAccounts conti;
    const docedit::ScomposizioneParcella& totali; // of the fee rows and the header's VAT codes
    std::string numero;                           // the document number, without control characters
    std::string dataemissione;                    // dd/mm/yyyy
    std::string dataregistrazione;
    std::string protocollo;
    std::string nome;
};

// The description template of an issued invoice made a fee note's: its first word "fattura"
// (in any case) becomes "parcella" in the same case ("Fattura emessa n. $D" gives "Parcella
// emessa n. $D"), so that the books do not call a fee note an invoice; a template without that
// word is kept as it is. The code tables hold one template for both: the stored table is not
// changed.
std::string descrizioneParcella(const std::string& modello);

// The proposal of a fee note (or of a credit note on fee notes, sides swapped): customer row
// (total less withholding) then, each in the next free row and only when above 0, withholding,
// fees and expenses, the four VAT amounts (on the deferred-VAT account with deferred VAT),
// advances, integrative contribution, contribution recharge. Description and date as for an
// invoice, a fee note's from the invoice's template by descrizioneParcella.
payments::ProposedEntry proponiParcella(const InvoicePostingTables& tables,
                                        const FeeProposalInput& input);

// The VAT lines of an invoice: 1 .. 8 in the header, 9 .. 12 in the second record.
inline constexpr int vatLines = 12;
double imponibileRiga(const records::RecFattura& f, const records::RecFattura2& f2, int k);
double impostaRiga(const records::RecFattura& f, const records::RecFattura2& f2, int k);
double esenteRiga(const records::RecFattura& f, const records::RecFattura2& f2, int k);

// The posting-table values the entry of a received invoice reads.
struct ReceivedPostingTables
{
    std::string contoRitenuta;                     // default withholding account of purchases
    std::string contoIvaDifferita;                 // default account of deferred VAT on purchases
    std::string descrizioneFattura;                // template of a received invoice's description
    std::string descrizioneNotaCredito;            // of a received credit note's
    std::array<double, vatLines + 1> detraibile{}; // 1 .. 12: deductible percent of each code

    static ReceivedPostingTables load(const archives::CodeTables& tables);
};

struct ReceivedProposalInput
{
    const records::RecFattura& fattura;
    const records::RecFattura2& fattura2;
    InvoiceAccounts conti;         // the supplier's own, cost, VAT and exempt accounts
    double ritenute = 0;           // the four withholding amounts of the editor, added up
    std::string nome;              // the supplier's name
    std::string dataregistrazione; // dd/mm/yyyy
};

// The entry of a received invoice: supplier row (document total less withholding, credit of
// an invoice) then, each in the next free row and only when above 0, withholding, cost
// (taxable plus the VAT that is not deductible), deductible VAT (summed over the twelve lines
// by each code's percentage, rounded once; on the deferred-VAT account with deferred VAT) and
// exempt amounts; a credit note takes the opposite sides. The description from the template
// of the kind; the registration date; no document text.
payments::ProposedEntry proponiFatturaRicevuta(const ReceivedPostingTables& tables,
                                               const ReceivedProposalInput& input,
                                               const printing::Settings& settings);

// The integrated entry of a reverse-charge or intra-EU purchase: the VAT of `righe` (the lines
// the self-invoice carries) in debit on the supplier's own account (`conti.cliente`) and in
// credit on its VAT account, whatever the document kind.
payments::ProposedEntry proponiIntegrata(const records::RecFattura& fattura,
                                         const records::RecFattura2& fattura2,
                                         const std::vector<int>& righe,
                                         const InvoiceAccounts& conti, bool reverseCharge,
                                         const std::string& dataregistrazione);

// The form rows of a recorded entry: date shown as dd/mm/yyyy, description and document
// trimmed, each row's code in its three parts and, for a code above 0, its amount on its side.
payments::ProposedEntry movimentoRegistrato(const records::RecMovimento& entry);

} // namespace amb::invoices
