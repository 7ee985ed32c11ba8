#pragma once
// The journal entry of a collection or payment: the proposal built from the stored collection
// (payment), the invoice, its customer (supplier) and the code tables, and the posting that
// appends the entry to the journal and raises the accounts' progressives. Values and records
// only: the entry form reads its boxes into these types and writes the results back.
//
//     auto tables = amb::payments::EntryTables::load(codeTables, Side::Collections);
//     auto proposal = amb::payments::proponimov(Side::Collections, tables, invoice,
//                                               counterpart, boxes, settings);
//     ...the person corrects the rows...
//     auto result = amb::payments::registramovimento(tot, con, gio, working, header, rows);

#include "common/archives/code_tables.h"
#include "common/archives/counters_file.h"
#include "common/payments/journal.h"
#include "common/payments/variant.h"
#include "common/records/account.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "platform/vb/archive.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace amb::printing {
class Settings;
}

namespace amb::payments {

inline constexpr int entryRows = 10;


// What differs between the collections and the payments side of the entry.
struct EntrySide
{
    archives::PostingDescription invoiceTemplate;    // description of an invoice's entry
    archives::PostingDescription creditNoteTemplate; // of a credit note's entry
    archives::DefaultAccount deferredVatAccount;     // row 2 of an entry with deferred VAT
    // Cash or bank in debit for an invoice (money in); a credit note reverses the sides.
    bool cashInDebitForInvoice;
};

EntrySide entrySide(Side side);

// The code-table values the entry form keeps while it is loaded.
struct EntryTables
{
    std::string contocassa;                   // default cash account, also the cash-limit test
    std::string descrizioneFattura;           // description template of an invoice
    std::string descrizioneNotaCredito;       // of a credit note
    std::string contoivadifferita;            // default deferred-VAT account of the side
    std::array<std::string, 31> contibanca{}; // 1 .. 30: ledger account of each bank row

    static EntryTables load(const archives::CodeTables& tables, Side side);
};

// The customer's or supplier's values the proposal uses.
struct Counterpart
{
    std::string nome;
    std::string conto;    // "Conto cliente" / "Conto fornitore"
    std::string contoiva; // "Conto iva"
};

// The boxes of the collection (payment) window as the person left them.
struct CollectionBoxes
{
    std::array<std::string, 6> dver; // new collection dates, dd/mm/yyyy
    std::array<std::string, 6> ver;  // amounts collected now, as typed
    std::string mezzo;               // the chosen item of "Incasso tramite", empty for none
    std::string tiva;                // deferred VAT that became due with this collection
};

// One row of the entry form: the account in its three parts and the two amount texts.
struct EntryRow
{
    std::string cn1, cn2, cn3;
    std::string dare, avere;
    bool operator==(const EntryRow&) const = default;
};

struct ProposedEntry
{
    std::string data;        // text for the date picker (may be no date: it then stays)
    std::string descrizione; // at most 40 characters
    std::string documento;   // always empty
    std::array<EntryRow, entryRows> rows{};
};

// Whether the invoice counts as a credit note for the description and for the sides: only
// kind 1 does, on both sides (an invoice issued as FatturaPA, kind 7, is an invoice).
bool creditNoteDescription(Side side, const records::RecFattura& invoice);
bool creditNoteSides(Side side, const records::RecFattura& invoice);

// The text with the first occurrence of `token` (exact case) replaced by `value`.
std::string replaceFirst(const std::string& text, const std::string& token,
                         const std::string& value);

// The values of a description template's placeholders.
struct Placeholders
{
    std::string numero;     // "$D"
    std::string data;       // "$G"
    std::string nome;       // "$N"
    std::string protocollo; // "$P"
};
// The trimmed template with "$D", "$G", "$N" and "$P" (exact case) replaced, each at its first
// occurrence only, in one walk: a value put in is never read for placeholders.
std::string fillPlaceholders(const std::string& templ, const Placeholders& values);

// The description template filled for an invoice: document number, issue date as dd/mm/yyyy,
// name, protocol number.
std::string fillTemplate(const std::string& templ, const records::RecFattura& invoice,
                         const std::string& nome);

// The plain decimal text an amount box takes: "." as decimal point, no thousands separator,
// no trailing zeros ("1234.5", "0").
std::string amountText(double amount);
// The amount of a box, read as every typed amount is (archives::valvirgola).
double amountOf(const std::string& text);

// Splits an eight-character account code into the three boxes (2 + 2 + 4); a blank part
// gives an empty box.
EntryRow accountRow(const std::string& code);

// The cash or bank account of the chosen item of "Incasso tramite" ("000 ..." is cash; "003
// ..." bank row 3); the default cash account for cash, for no item and for a bank row
// without an account.
std::string cashOrBankAccount(const EntryTables& tables, const std::string& mezzo);

// The proposed entry: date, description and the rows of cash or bank, counterpart and, with
// deferred VAT, the two VAT rows (see the sides in entrySide).
ProposedEntry proponimov(Side side, const EntryTables& tables, const records::RecFattura& invoice,
                         const Counterpart& counterpart, const CollectionBoxes& boxes,
                         const printing::Settings& settings);

// A row on the cash account (same text, character for character) with an amount of 1000 or
// more on either side.
bool isCashRow(const std::string& rowCode, const std::string& contocassa, double dare,
               double avere);

// A row as posted: its chart record (0: none found since the form was loaded), its code as
// the boxes hold it and its two amounts.
struct PostingRow
{
    long account = 0;
    std::string codice;
    double dare = 0;
    double avere = 0;
};

// The amounts of a row on its two sides.
struct RowSides
{
    double dare = 0;
    double avere = 0;
    bool operator==(const RowSides&) const = default;
};

// The rule of one journal row, the same for the entry form, the posting, the replacement and
// the annulment: an amount below 0 is that amount above 0 on the other side, and a row takes
// an amount on one side only: nullopt when both amounts are other than 0.
std::optional<RowSides> rowSides(double dare, double avere);
// The stored row of `code` with amounts that passed rowSides: the debit side when the debit is
// above 0, else the credit side (a row without amounts is a credit row of 0).
records::RigaMovimento journalRow(const std::string& code, const RowSides& sides);
// What a stored row adds to its account's progressives when it is posted: its amount on its
// side. Replacing and annulling an entry take exactly this off again.
RowSides progressiveChange(const records::RigaMovimento& riga);
// The refusal of row `r` (0 .. 9, said as 1 .. 10) with an amount on both sides.
std::string bothSidesRefusal(int r);

struct PostingHeader
{
    std::string data; // dd/mm/yyyy, already checked
    std::string descrizione;
    std::string documento;
};

// Fills `working` (the form's journal record, kept from one posting to the next: rows whose
// account is 0 keep what it holds), appends it to the journal at count + 1 of counters slot
// 13 (raising the count, setting the changed flag; an existing entry is never overwritten)
// and adds each stored row to the progressives of its account (progressiveChange). Each
// account is read afresh under its record lock and must still hold the row's code (by numeric
// value); when another program's new account has moved it, it is found again by its code,
// and when no account has the code any more the posting is Refused naming it. A row with an
// amount on both sides is Refused (rowSides) before anything is written. Either all of it is
// written or, when a lock cannot be taken or a read or write fails, none of it counts: the
// result is Failed or ReadFailed and names the file.
AppendResult registramovimento(archives::CountersFile& tot, vb::Archive<records::RecConto>& con,
                                vb::Archive<records::RecMovimento>& gio,
                                records::RecMovimento& working, const PostingHeader& header,
                                const std::array<PostingRow, entryRows>& rows);

// What an entry records and where it goes. The default is a collection or payment entry
// appended to the journal.
struct EntryKind
{
    int16_t tipo = static_cast<int16_t>(records::TipoMovimentoContabile::IncassoPagamento);
    double collegamento = 0;      // the recorded invoice's `marcatempo`, 0 none
    std::string tipofattura = "0"; // "1" issued invoice, "2" received invoice
    // Every row comes from the form: a row without an account is stored empty, so that no
    // row of an earlier entry survives in the stored one.
    bool blankRowsWithoutAccount = false;
    // 0 appends; else the number of the earlier entry that the new one overwrites in place,
    // whose rows are first taken off their accounts.
    long replace = 0;
    // The journal, when the search for the earlier entry met one it could not read: whether to
    // append or to replace cannot be told, so nothing is posted (ReadFailed naming it).
    std::string unreadable;
};

// The entry of an issued invoice: kind 0, its stamp as link code, origin "1", empty rows
// stored empty; `replace` the number of its earlier entry, 0 for a new one.
EntryKind issuedInvoiceEntry(double marcatempo, long replace);
// The same with origin "2": a received invoice.
EntryKind receivedInvoiceEntry(double marcatempo, long replace);
// The same with the origin given ("1" issued, "2" received invoice).
EntryKind invoiceEntry(double marcatempo, long replace, const std::string& origine);
// The entry of an invoice of register `origine` about to be posted: with `replacing`, over the
// entry recorded earlier (findInvoiceEntry), appended when none is found, and refused
// (EntryKind::unreadable) when the journal holds an entry that cannot be read.
EntryKind invoiceEntryOver(archives::CountersFile& tot, vb::Archive<records::RecMovimento>& gio,
                           double marcatempo, const std::string& origine, bool replacing);

// As above for any kind of entry. Replacing: under the lock of counters slot 13 the earlier
// entry is read again and must still be the one read before and be in force (not annulled
// and, with a link code in `kind`, carrying it), else the result is NotInForce and nothing is
// written. Then the entry is written over the earlier one, every account the earlier or the
// new rows touch gets its progressives changed (the earlier rows' amounts off, the new ones
// on), and the slot's changed flag is set when the date changed; the count stays. A failed write
// puts back the entry and the accounts already written and the result is Failed naming the file.
AppendResult registramovimento(archives::CountersFile& tot, vb::Archive<records::RecConto>& con,
                                vb::Archive<records::RecMovimento>& gio,
                                records::RecMovimento& working, const PostingHeader& header,
                                const std::array<PostingRow, entryRows>& rows,
                                const EntryKind& kind);

// Appends `entry` as it stands at count + 1 of counters slot 13, as registramovimento appends,
// and adds each row of it (when it is in force) to the progressives of the chart's account
// with the row's code (progressiveChange), so that whoever writes a journal row moves the
// account it names: each account found by the code's numeric value and read afresh under its
// record lock, the entry and the accounts written all or none. A code that no account of the
// chart holds moves nothing. Failures as registramovimento's.
AppendResult postEntry(archives::CountersFile& tot, vb::Archive<records::RecConto>& con,
                       vb::Archive<records::RecMovimento>& gio, const records::RecMovimento& entry);

// What a rewriting makes of an entry as the journal holds it: the entry to write, or the
// result that refuses it (nothing written).
using EntryRewrite = std::function<std::variant<records::RecMovimento, AppendResult>(
    const records::RecMovimento& stored)>;
// Rewrites entry `numero` in place, as registramovimento replaces one: under the lock of
// counters slot 13 the entry is read again and must be in force (else NotInForce) and still
// the one `rewrite` was given (else it is given the entry anew); then the rows of the entry as
// it was come off their accounts and those of the rewritten one (when in force) go on, a code
// that no account holds moving nothing. The count and the flags of the slot stay. A failed
// write puts back what was written and is Failed naming the file.
AppendResult repostEntry(archives::CountersFile& tot, vb::Archive<records::RecConto>& con,
                         vb::Archive<records::RecMovimento>& gio, long numero,
                         const EntryRewrite& rewrite);

// The question asked before an unbalanced entry is stored.
inline constexpr const char* unbalancedQuestion =
    "La partita non è in pareggio. Memorizzarla ugualmente?";
// Debit total minus credit total of the rows.
double sbilancio(const std::array<PostingRow, entryRows>& rows);
// Whether the rows balance to the cent (a difference shown as 0,00 counts as none).
bool inPareggio(const std::array<PostingRow, entryRows>& rows);

// The record number of the first account among 1 .. count of counters slot 6 whose code has
// the numeric value of `code`; 0 when the value is not above 0 or no account has it. A chart
// record or the chart's count that cannot be read sets `illeggibile` and gives 0 (the error in
// the chart's Err, or the counters file's): an unreadable chart is never taken for an account
// that is not there.
long trovaconto(archives::CountersFile& tot, vb::Archive<records::RecConto>& con,
                const std::string& code, bool& illeggibile);

// Takes `amount` off the progressive debit (side 0) or credit (other sides) of the account
// whose code has the numeric value of `code`, under the account's record lock (the account is
// found again when the chart moved meanwhile). Nothing to do (no such account, a code not
// above 0) is success; false when a lock, a read or the write failed (the error is in the
// chart's Err).
[[nodiscard]] bool stornoconto(archives::CountersFile& tot, vb::Archive<records::RecConto>& con,
                               const std::string& code, int side, double amount);

// What an annulled entry keeps: Marked keeps description, document, rows and link code;
// Blanked (the journal program's) writes "Movimento annullato", a blank document and empty
// rows, keeping date, kind and link code, and sets the slot's sort flag as well.
enum class Annulment { Marked, Blanked };

// Annuls journal entry `numero`: under the lock of counters slot 13 it is read again and,
// when in force (not annulled and, with `collegamento` other than 0, still carrying that link
// code), its rows are taken off their accounts (what their posting added) and it is marked
// annulled as `form` says; the slot gets its deletion flag. An entry already annulled is
// NotInForce and nothing is taken off again. A failed read is ReadFailed and a failed write
// puts back what was written and is Failed, both naming the file.
AppendResult annullamovimento(archives::CountersFile& tot, vb::Archive<records::RecConto>& con,
                              vb::Archive<records::RecMovimento>& gio, long numero,
                              double collegamento = 0, Annulment form = Annulment::Marked);

} // namespace amb::payments
