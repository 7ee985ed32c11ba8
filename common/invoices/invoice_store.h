#pragma once
// Storing, changing and deleting issued invoices in their paired archives `ambrelo.fte` and
// `ambrelo.f2e`, with their stamp, rows-file link and stock movements. Values and records
// only: the record editor copies its boxes into the records and shows the messages.
//
//     InvoiceFiles files{tot, fte, f2e, mag, art, gio, companyFolder};
//     auto saved = salvaNuova(files, fattura, fattura2, lastNumber, today, now);
//     if (!saved) app().msgBox(saved.message(), ...);        // nothing was stored
//     ... saved.numreg, fattura.marcatempo, fattura.link ...
//
// The stamp `marcatempo` (day serial with the time of day as fraction) ties an invoice to its
// stock movements and its journal entry. It is taken under the lock of counters slot 7 and is
// unique: while an invoice, a movement or a journal entry already carries it, the next second
// is taken. The link of the rows file is given only to a document whose link is -1: the next
// serial of slot 7 that names no existing "f" or "p" file.

#include "common/archives/counters_file.h"
#include "common/archives/rows_file.h"
#include "common/archives/warehouse_movements.h"
#include "common/records/article.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "common/records/movement.h"
#include "platform/vb/archive.h"
#include "platform/vb/date.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace amb::printing {
class Settings;
}

namespace amb::invoices {

// The open archives of a company that storing an invoice touches, and its folder (where the
// rows files lie).
struct InvoiceFiles
{
    archives::CountersFile& tot;
    vb::Archive<records::RecFattura>& fte;
    vb::Archive<records::RecFattura2>& f2e;
    vb::Archive<records::RecMovMag>& mag;
    vb::Archive<records::RecArticolo>& art;
    vb::Archive<records::RecMovimento>& gio;
    std::string folder;
};

// The stamp of a moment: the day serial from 30/12/1899 plus the time of day as a fraction.
double marcatempo(const vb::Date& date, const vb::TimeOfDay& time);

// Whether any invoice (1 .. count of slot 7), movement (slot 11) or journal entry (slot 13)
// carries `stamp`.
bool stampInUse(InvoiceFiles& files, double stamp);

// The rows-file kind of a document: a fee note when `flagparcella` is not 0.
archives::RowsKind rowsKind(const records::RecFattura& header);
// Full path of the document's rows file under its link ("f42", "p7").
std::string rowsFilePath(const InvoiceFiles& files, const records::RecFattura& header);

enum class SaveStatus {
    Stored,
    ArchiveFull, // 32,767 documents: nothing written
    Failed,      // a lock could not be taken or a file could not be written: nothing stored
};

struct SaveResult
{
    SaveStatus status = SaveStatus::Failed;
    long numreg = 0;  // the document's record number
    std::string file; // the file that failed
    explicit operator bool() const { return status == SaveStatus::Stored; }
    std::string message() const;
};

// The message when the archive of issued invoices is full.
inline constexpr const char* invoiceArchiveFullMessage =
    "L'archivio delle fatture emesse è pieno (32.767 documenti): il documento non può essere "
    "memorizzato";

// Stores a new document at count + 1 of counters slot 7. Under the slot's lock: the stamp
// (when `marcatempo` is 0) from `date` and `time`, made unique; the link from the serial when
// `link` is -1; both records written; then count + 1, the changed flag, the last document
// number (when given) and the serial (only when a link was given) in the slot. On failure
// the slot is unchanged and `header` keeps its stamp 0 and link -1.
SaveResult salvaNuova(InvoiceFiles& files, records::RecFattura& header,
                      records::RecFattura2& second, std::optional<int16_t> lastNumber,
                      const vb::Date& date, const vb::TimeOfDay& time);

// Rewrites stored document `numreg` in place. Under the lock of slot 7: a stamp when it is
// still 0, a link when it is -1 (the serial then stored in the slot), both records written and
// the slot's changed flag set (count and last number stay).
SaveResult salvaModificata(InvoiceFiles& files, long numreg, records::RecFattura& header,
                           records::RecFattura2& second, const vb::Date& date,
                           const vb::TimeOfDay& time);

// A stock movement of an invoice row.
struct RowMovement
{
    int16_t articolo = 0;
    double quantita = 0; // as typed: positive for invoices and credit notes alike
    double prezzo = 0;   // net unit price (prezzoMovimento)
};

// The net unit price of a row's movement: the price less its two discounts, and without VAT
// (at `rate` percent) when the prices include VAT and the code is a VAT rate (below 13).
double prezzoMovimento(const printing::Settings& settings, double prezzo, double sconto1,
                       double sconto2, bool scorporo, int iva, double rate);

// The movements of the rows of the invoice grid (500 rows of 10 cells): a row counts when its
// second code is blank (rows imported from other documents carry one and move no stock) and
// its article is above 0. Quantity and price are read with a comma as decimal point, the other
// cells by their whole value; the price is made net by prezzoMovimento with the rate that
// `rateOf` gives for the row's VAT code.
std::vector<RowMovement>
movimentiDaRighe(const std::array<std::array<std::string, archives::invoiceRowCells>,
                                  archives::invoiceRowCount>& grid,
                 const printing::Settings& settings, bool scorporo,
                 const std::function<double(int iva)>& rateOf);

// What the movements of a document say about it.
struct MovementDocument
{
    double marcatempo = 0;
    bool notaCredito = false;
    std::string data;      // registration date "yyyymmdd"
    std::string documento; // "FT 12" / "NC 12"
    int16_t cliente = 0;
    std::string descrizione = "Scarico per vendita"; // description of each movement
};

// The message when the warehouse movements archive is full.
using archives::movementsFullMessage;

struct MovementsResult
{
    bool ok = true;
    long cancelled = 0; // movements marked cancelled and undone
    long added = 0;     // movements written
    std::string file;   // the file that failed
    bool full = false;  // the movements archive holds 32,767 movements
    bool readFailed = false;   // `file` could not be read
    std::string notRestored{}; // a file its restore after the failure could not put back
    explicit operator bool() const { return ok; }
    std::string message() const;
};

// Cancels every movement that carries `marcatempo` and is still in force: marks it cancelled
// and undoes its effect on its article (stock + Q, quantity sold - Q, value sold -
// arrotimporto(Q x p), Q its signed quantity, p its price), each under the article's lock. A
// movement already cancelled is never undone again. Counters slot 11 gets its deletion flag
// when `deletionFlag` is set. Stops at the first failed read or write; a movement whose
// article could not be changed is put back in force.
MovementsResult annullaMovimenti(InvoiceFiles& files, const printing::Settings& settings,
                                 double marcatempo, bool deletionFlag);

// Replaces the document's movements: cancels the ones in force, then posts one movement per
// row (at count + 1 of slot 11, each under the slot's lock, changed flag set) and its effect
// on the article: for an invoice stock - q, quantity sold + q, value sold + arrotimporto(p x q);
// a credit note stores -q and has the opposite effect. Stops at the first failed write; when
// the archive cannot take all the new movements (32,767 at most) nothing is changed.
MovementsResult rifaiMovimenti(InvoiceFiles& files, const printing::Settings& settings,
                               const MovementDocument& doc, const std::vector<RowMovement>& rows);

// Marks stored document `numreg` deleted (`eliminata` 1, the second record untouched) and
// sets the changed and deletion flags of slot 7, under its lock. False (with the failing
// file) when a write failed; the record then stays as it was.
SaveResult eliminaFattura(InvoiceFiles& files, long numreg, records::RecFattura& header);

// Removes the rows file of a document with a positive link; a missing file is no error.
bool cancellaRighe(const InvoiceFiles& files, const records::RecFattura& header);

} // namespace amb::invoices
