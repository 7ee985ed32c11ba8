#pragma once
// Storing, changing and deleting invoices in their paired archives, the issued `ambrelo.fte`
// and `ambrelo.f2e` (counters slot 7) or the received `ambrelo.ftr` and `ambrelo.f2r` (slot
// 10), with their stamp, rows-file link and stock movements. Values and records only: the
// record editors copy their boxes into the records and show the messages.
//
//     InvoiceFiles files{tot, fte, f2e, mag, art, gio, companyFolder};
//     auto saved = salvaNuova(files, fattura, fattura2, lastNumber, today, now);
//     if (!saved) app().msgBox(saved.message(), ...);        // nothing was stored
//     ... saved.numreg, fattura.marcatempo, fattura.link ...
//
// The stamp `marcatempo` (day serial with the time of day as fraction) ties an invoice to its
// stock movements and its journal entry. It is taken under the stamp lock of counters slot 7
// (archives::underStampLock), for the received pair as for the issued one, and is unique: while
// an issued or received invoice, a receipt, a movement or a journal entry already carries it,
// the next second is taken. The link of the rows file is given only to a
// document whose link is -1: the next serial of the slot that names no existing rows file
// ("f" or "p" of an issued invoice, "<link>.ftr" of a received one).

#include "common/archives/counters_file.h"
#include "common/archives/rows_file.h"
#include "common/archives/warehouse_movements.h"
#include "common/archives/write_guard.h"
#include "common/invoices/issued_pass.h"
#include "common/records/article.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "common/records/movement.h"
#include "platform/vb/archive.h"
#include "platform/vb/date.h"
#include "platform/vb/record_save.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace amb::printing {
class Settings;
}

namespace amb::invoices {

// The open archives of a company that storing an invoice touches, and its folder (where the
// rows files lie). `fte` and `f2e` are the pair written: the issued invoices under slot 7, or
// the received ones under slot 10.
struct InvoiceFiles
{
    archives::CountersFile& tot;
    vb::Archive<records::RecFattura>& fte;
    vb::Archive<records::RecFattura2>& f2e;
    vb::Archive<records::RecMovMag>& mag;
    vb::Archive<records::RecArticolo>& art;
    vb::Archive<records::RecMovimento>& gio;
    std::string folder;
    // The counters slot of the pair: FattureEmesse or FattureRicevute.
    records::CounterSlot slot = records::CounterSlot::FattureEmesse;
    // The other invoice archive (the received one beside the issued pair, the issued one
    // beside the received pair), whose stamps count too; none when not given.
    vb::RandomFile* altre = nullptr;
    // The issued invoices as the date question read them: a new invoice's save reads the
    // archive again under the lock and takes from it the members of the records whose bytes
    // are unchanged (PassataEmesse), then empties it; none: the save decodes every record.
    PassataEmesse* passata = nullptr;
    // The later-date question was asked before the save (dataSuccessiva): a new issued
    // invoice's save looks again, on its pass under the lock, for the latest date of the
    // invoice's register in its year, and refuses with LaterDate, nothing written, one later
    // than the invoice's date and than `dataAccettata`, the later date the person accepted
    // (none: the question found none). Not asked: no such check.
    bool dataChiesta = false;
    std::optional<vb::Date> dataAccettata{};

    bool ricevute() const { return slot == records::CounterSlot::FattureRicevute; }

    // The files of a program on the skeleton whose files() hold them, in its company folder.
    template <class Program> static InvoiceFiles of(Program& p)
    {
        auto& f = p.files();
        return {f.tot, f.fte, f.f2e, f.mag, f.art, f.gio, p.companyFile("")};
    }
};

// The stamp of a moment: the day serial from 30/12/1899 plus the time of day as a fraction.
double marcatempo(const vb::Date& date, const vb::TimeOfDay& time);

// Whether any issued invoice (1 .. count of slot 7), received invoice (slot 10, when its
// archive is one of `files`), movement (slot 11) or journal entry (slot 13) carries `stamp`.
bool stampInUse(InvoiceFiles& files, double stamp);

// The latest emission date among the stored invoices 1 .. `count` of VAT register `registro`
// in the year of `data`, when it is later than `data`; cancelled documents are passed over. A
// new invoice dated before it would break the numbering, which follows the dates. An invoice
// that cannot be read sets `illeggibile` and ends the walk (the failure is in the archive's
// Err, for the caller to say): nothing is to be stored on the date then. With `passata`, what
// the pass read is kept there for the save of the invoice (emptied when the pass failed), or
// only the memory of its runs when it keeps no record (PassataEmesse::conservaRecord).
std::optional<vb::Date> dataSuccessiva(vb::Archive<records::RecFattura>& fte, long count,
                                       int registro, const vb::Date& data, bool& illeggibile,
                                       PassataEmesse* passata = nullptr);
// The question asked before such an invoice is stored.
std::string domandaDataPrecedente(const vb::Date& data, const vb::Date& successiva);

// What a save lost by a crash (its header past the count with the serial the slot hands out
// next, its rows file in place) counted and marked is put back under the slot's lock, as the
// next save does before it writes over its place: its movements cancelled with their effect,
// its invoiced marks of DDT and receipts taken off, the journal entry it posted under its stamp
// annulled with its rows taken off their accounts; its header and rows file stay, for that
// save. For a list of documents to invoice, read after it, so that what the lost save marked
// is listed again. Nothing when the slot is held by another program (its save is running).
// False, naming the file in `failed`, when what it found could not be put back.
bool rimettiSalvataggioPerso(InvoiceFiles& files, std::string& failed);

// The rows-file kind of a document: a fee note when `flagparcella` is not 0.
archives::RowsKind rowsKind(const records::RecFattura& header);
// Full path of the document's rows file under its link ("f42", "p7").
std::string rowsFilePath(const InvoiceFiles& files, const records::RecFattura& header);

enum class SaveStatus {
    Stored,
    ArchiveFull,      // 32,767 documents: nothing written
    Failed,           // a lock could not be taken or a file could not be written: nothing stored
    NumberInUse,      // another document of the register and year has the number: nothing written
    Conflict,         // another program changed a field this save changed too: nothing written
    Unreadable,       // a stored document could not be read when the number was checked: the
                      // number may be taken, nothing written (`file` is the archive's)
    LaterDate,        // the question asked (InvoiceFiles::dataChiesta), a document of the
                      // register and year dated later than the one accepted was found under
                      // the lock: nothing written, the date in `successiva`, to ask again
};

struct SaveResult
{
    SaveStatus status = SaveStatus::Failed;
    long numreg = 0;  // the document's record number
    std::string file; // the file that failed
    // NumberInUse: the number refused and the first free one proposed instead.
    archives::NumberInUse numeroUsato;
    bool ricevute = false; // the archive is the received invoices'
    vb::Date successiva{}; // LaterDate: the latest date found
    explicit operator bool() const { return status == SaveStatus::Stored; }
    std::string message() const;
};

// How a new document takes its number.
struct Numerazione
{
    std::string numero; // the number box as typed; no number is taken when it holds none
    // The company numbers its FatturaPA invoices (kind 7) apart from the others: they are a
    // register of their own, whatever program stored them.
    bool registroPA = false;
    // This document is a FatturaPA invoice numbered apart: its last number is in slot 5, whose
    // count (the sending progressive) is raised to `progressivoPA`; slot 7's last number stays.
    bool separataPA = false;
    int16_t progressivoPA = 0;
    // The invoice carries `progressivoPA`, a sending progressive taken for good for it
    // (fatturapa::prendiprogressivo, when its XML file was made or, for one made later, before
    // the save): under slot 5's lock (locked inside slot 7) it is stored as the second record's
    // `numeropa`, with `datiPA` called on it before the records are written (the per-invoice
    // data file; false, with the file that failed, stops the save).
    bool prendeProgressivoPA = false;
    std::function<bool(int progressivo, std::string& failed)> datiPA{};
    // The protocol number is the record number the document takes (count + 1 under the lock).
    bool protocolloDalRecord = false;
};

// Whether stored documents 1 .. count of slot 7, not deleted, of the register of `separataPA`
// (see Numerazione) and of the issue year `anno` ("yyyy"), carry number `numero`
// (archives::documentNumber of their number). None when a document could not be read (the
// failure is in the archive's Err): the number may be taken.
std::optional<bool> numeroFatturaUsato(InvoiceFiles& files, const Numerazione& numerazione,
                                       const std::string& anno, long numero);

// The message when the archive of issued invoices is full.
inline constexpr const char* invoiceArchiveFullMessage =
    "L'archivio delle fatture emesse è pieno (32.767 documenti): il documento non può essere "
    "memorizzato";
// The same of the received invoices.
inline constexpr const char* receivedArchiveFullMessage =
    "L'archivio delle fatture ricevute è pieno (32.767 documenti): il documento non può essere "
    "memorizzato";

// Stores a new document at count + 1 of the pair's counters slot. A received invoice carries
// its supplier's number, which takes no claim: the slot's last number becomes that number when
// it fits 16 bits (documentNumber, "125/A" 125) and stays otherwise. Under the slot's lock: the
// number of `numerazione` taken for good (refused with NumberInUse when a stored document of its
// register and issue year has it; slot 5 locked inside slot 7 for a FatturaPA invoice numbered
// apart or taking its sending progressive); the stamp (when `marcatempo` is 0) from `date` and
// `time`, made unique; the link from the serial when `link` is -1; both records written; then count
// + 1, the changed flag, the last document number (never lower, kept past 32,767:
// archives::lastNumberAfter) and the serial (only when a link was given) in the slot. On failure
// the slots are unchanged and `header` keeps its stamp 0 and link -1. With the later-date
// question asked (InvoiceFiles::dataChiesta), a later date than the one accepted found under the
// lock refuses with LaterDate: the caller asks again with `successiva` and saves again on Yes.
//
// `parts` writes what the counted document needs besides its two records (its rows file, its
// stock movements, the invoiced marks of the DDT and receipts it bills, archives::segnaDdt and
// segnaRicevuta, all after the rows file): called under the slot's lock once both records lie
// at `numreg`, past the count, and before the count is raised, with the header as written (its
// stamp and link given), so that a crash at any write leaves the save lost whole, never a
// counted document without its parts; the next save takes the same number and place (and the
// serial a lost save's rows file took), cancels the movements and takes off the marks that
// carry the lost save's stamp, and writes over what it left. False, naming the file in
// `failed`, stores nothing (what `parts` wrote is its caller's to put back, the marks before
// the rows file).
using DocumentParts =
    std::function<bool(long numreg, const records::RecFattura& header, std::string& failed)>;

// The rows file of a new document as one of its parts: `write` writes it at `path` (through the
// file's own work copy, vb::WorkName::Own: no other save writes under the serial the lock just
// gave), kept first by `guard`, which puts it back unless the save reaches its end. False, with
// `failed` the path, when it could not be written.
bool scriviRighe(archives::WriteGuard& guard, const std::string& path,
                 const std::function<bool(vb::Err& err)>& write, std::string& failed);
SaveResult salvaNuova(InvoiceFiles& files, records::RecFattura& header,
                      records::RecFattura2& second, const Numerazione& numerazione,
                      const vb::Date& date, const vb::TimeOfDay& time,
                      const DocumentParts& parts = {});

// Writes back stored document `numreg`, read as `loaded`, `loadedSecond` and changed into
// `header`, `second`. Under the lock of the pair's slot: a stamp when it is still 0, a link when it
// is -1 (the serial then stored in the slot); then, under the records' locks, only the fields the
// save changed are put over both records as the files now hold them (vb::saveRecordPair), so
// that a collection recorded meanwhile stays; the slot's changed flag is set (count and last
// number stay). Stored: the loaded and the changed records hold what was written. Conflict:
// another program changed a field the save changed too; nothing is written. `shown`,
// `shownSecond` (when given) are the records as the editor would write them with nothing
// typed: its rewriting of a value the person did not touch yields to another program's change.
// With `numerazione`, a number or issue year changed from the loaded one is checked under the
// slot's lock as salvaNuova checks it: NumberInUse, nothing written, when another document of
// the register and year has it.
SaveResult salvaModificata(InvoiceFiles& files, long numreg, records::RecFattura& loaded,
                           records::RecFattura& header, records::RecFattura2& loadedSecond,
                           records::RecFattura2& second, const vb::Date& date,
                           const vb::TimeOfDay& time, const records::RecFattura* shown = nullptr,
                           const records::RecFattura2* shownSecond = nullptr,
                           const Numerazione* numerazione = nullptr);

// The net unit price of a row's movement: the price less its two discounts, and without VAT
// (at `rate` percent) when the prices include VAT and the code is a VAT rate (below 13).
double prezzoMovimento(const printing::Settings& settings, double prezzo, double sconto1,
                       double sconto2, bool scorporo, int iva, double rate);

// The movements of the rows of the invoice grid (500 rows of 10 cells): a row counts when its
// second code is blank (rows imported from other documents carry one and move no stock) and
// its article is above 0. Quantity and price are read with a comma as decimal point, the other
// cells by their whole value; the price is made net by prezzoMovimento with the rate that
// `rateOf` gives for the row's VAT code.
std::vector<archives::RowMovement>
movimentiDaRighe(const std::array<std::array<std::string, archives::invoiceRowCells>,
                                  archives::invoiceRowCount>& grid,
                 const printing::Settings& settings, bool scorporo,
                 const std::function<double(int iva)>& rateOf);

// Marks stored document `numreg`, read as `loaded`, deleted (`eliminata` 1, the second record
// untouched) and sets the changed and deletion flags of slot 7, under its lock. `header` is the
// loaded record with the editor's changes: the fields changed are put over the record as the
// file now holds it, as salvaModificata does. Stored: `loaded` and `header` hold what was
// written. Failed (with the failing file) or Conflict: the record stays as it was.
//
// What the person chose to undo with the deletion goes with it as one save (`with`): once the
// record was read again and found unchanged by others, `before` runs (the annulment of the
// journal entry: a crash after it leaves the invoice in force with its entry annulled, which
// the check of the invoices' parts names); then, with `movements`, the mark is written with the
// cancellation of the document's own issues (archives::changeMovements with `deletes`: killed
// after the mark, the next posting of the movements cancels them). A failure of either, named
// in the result, leaves the record as it was.
// Writes a document's deleted mark (`mark`: record `n` of the invoice or receipt archive at
// `archive`) with the cancellation of its own issues of `stamp` (archives::changeMovements with
// `deletes`): the marker of the issues that go is written first, naming the record, so that a
// crash after the mark leaves them to the next posting of the movements, which cancels them. False,
// with `failed` the file, when either could not be written: the record and the movements stay
// as they were.
bool eliminaConScarichi(archives::CountersFile& tot, vb::Archive<records::RecMovMag>& mag,
                        vb::Archive<records::RecArticolo>& art, vb::RandomFile& archive, long n,
                        double stamp, const std::function<bool(std::string& failed)>& mark,
                        std::string& failed);

struct DeletionWith
{
    bool movements = false;
    std::function<bool(std::string& failed)> before;
};
SaveResult eliminaFattura(InvoiceFiles& files, long numreg, records::RecFattura& loaded,
                          records::RecFattura& header, const DeletionWith& with = {});

// Removes the rows file of a document with a positive link; a missing file is no error.
bool cancellaRighe(const InvoiceFiles& files, const records::RecFattura& header);

} // namespace amb::invoices
