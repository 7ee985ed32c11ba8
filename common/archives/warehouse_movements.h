#pragma once
// The one writer of warehouse movements and of the stock fields of an article.
//
//     std::string failed;
//     auto at = amb::archives::addIssue(tot, mag, art, movement);
//     if (!at) ...at.full: 32,767 movements; else at.failed names the file...
//
// A movement goes in at count + 1 of counters slot 11 under the slot's lock, the count and
// the changed flag written with it, so two programs never take the same record and the count
// on file always covers the movements written. An article's stock fields change under the
// article record's lock. A document's movements replaced by new ones (changeMovements with
// `cancelOwn`) are cancelled only once the new ones count, so that a crash leaves the old ones
// in force or the new ones, never none: what a change killed then had still to cancel is
// cancelled by the next writer of the slot, before it writes, and the change's marker is counted
// by that writer as a cancelled record once it is on the disk. A deletion that marks its document
// deleted with them (changeMovements with `deletes`) names that mark first, so that a crash
// leaves the document in force with its movements or deleted with them gone or to go.

#include "common/archives/counters_file.h"
#include "common/archives/write_guard.h"
#include "common/records/article.h"
#include "common/records/movement.h"
#include "platform/vb/archive.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace amb::archives {

inline constexpr const char* movementsFullMessage =
    "L'archivio dei movimenti di magazzino è pieno (32.767 movimenti): i movimenti del "
    "documento non possono essere registrati";

struct MovementPlace
{
    long recordNumber = 0; // where the movement went; 0 when it was not added
    bool full = false;     // refused: the archive holds 32,767 movements
    std::string failed;    // the file that could not be written (the movements file when full)
    bool readFailed = false; // `failed` could not be read (the article file)
    explicit operator bool() const { return recordNumber > 0; }
};

// The sales amount a sale issue moves on its article: its signed quantity times its unit
// price, added as it is, not rounded. Issuing, cancelling and the stock recalculation all
// take it from here, so what one adds the other takes off exactly.
double importoVendita(double quantita, double prezzo);

// Whether `more` movements still fit after the count on file.
bool movementsFit(CountersFile& tot, long more);

// Adds a movement, its article's figures left as they are (`art` takes only what a change
// killed before it left still to cancel); nothing reaches the slot when the record could not be
// written.
MovementPlace addMovement(CountersFile& tot, vb::Archive<records::RecMovMag>& mag,
                          vb::Archive<records::RecArticolo>& art,
                          const records::RecMovMag& movement);

// Adds the movement of an issue and, with it, takes its quantity off the article's available
// quantity, adds it to the quantity sold and adds importoVendita() to the sales amount. The
// article is changed inside the movement's insert: when its write fails the count stays as it
// was and the movement written past it is never read.
MovementPlace addIssue(CountersFile& tot, vb::Archive<records::RecMovMag>& mag,
                       vb::Archive<records::RecArticolo>& art, const records::RecMovMag& movement);

// Adds a movement that only moves stock (a load adds its quantity to the article's available
// quantity, an unload takes it off; no progressives), the article changed inside the
// movement's insert as addIssue does.
MovementPlace addStockMovement(CountersFile& tot, vb::Archive<records::RecMovMag>& mag,
                               vb::Archive<records::RecArticolo>& art,
                               const records::RecMovMag& movement);

// Adds `stock` to article n's available quantity, `sold` to its quantity sold and `value` to
// its sales amount, under the record's lock; the committed quantity is left alone. An article
// the file does not hold is not written and counts as done. With a guard, the article is named
// to it (under the lock) before it is written. False, with `failed` the article file, when the
// lock cannot be taken, the record cannot be read (`*readFailed` then set, when given) or the
// write fails.
bool changeStock(vb::Archive<records::RecArticolo>& art, long n, double stock, double sold,
                 double value, std::string& failed, WriteGuard* guard = nullptr,
                 bool* readFailed = nullptr);

// Article n read again under its lock, changed by `change` and written back, with the failures
// of changeStock(); an article the file does not hold is not written and counts as done.
bool changeArticle(vb::Archive<records::RecArticolo>& art, long n,
                   const std::function<void(records::RecArticolo&)>& change, std::string& failed,
                   WriteGuard* guard = nullptr, bool* readFailed = nullptr);

// The stock rule, the one every writer of movements follows: what movement `m` does to article
// `a` (`sign` 1) or the taking back of it (`sign` -1). A receipt (`tipo` 0) raises the stock
// and, counted in the progressives (`progressivi` 1), the quantity purchased and the purchases
// amount by quantity x price; an issue (any other `tipo`) lowers the stock and raises the
// quantity sold and the sales amount (importoVendita()). Nothing is rounded; the stock may go
// below 0.
void effettoMovimento(records::RecArticolo& a, const records::RecMovMag& m, int sign);

// The stock-at-cost rule, the one every load at cost follows (the goods receipts as they post
// and the stock recalculation as it rebuilds): a load of `q` at net unit price `p`. A load at
// price 0 leaves the average value; otherwise, with S the stock before the load, the average
// becomes `arrotprezzo`(p) when S is 0 or below (what was taken before it was bought carries no
// cost), else `arrotprezzo`((S x average + p x q) / (S + q)), kept when S + q is 0. A purchase
// (`acquisto`) adds q to the quantity purchased, sets the purchases amount to
// `arrotprezzo`(p x q + amount) and, at a price not 0, the purchase price to `arrotprezzo`(p).
// Then the stock rises by q. `Article` is an article record or any holder of its stock figures
// under their names.
template <class Article, class Round>
void costoAcquisto(Article& a, double q, double p, bool acquisto, const Round& arrotprezzo)
{
    const double s = a.disponibile;
    if (p != 0) {
        if (s <= 0)
            a.valoremedio = arrotprezzo(p);
        else if (s + q != 0)
            a.valoremedio = arrotprezzo((s * a.valoremedio + p * q) / (s + q));
    }
    if (acquisto) {
        a.qtaacquistata += q;
        a.importoacquisti = arrotprezzo(p * q + a.importoacquisti);
        if (p != 0)
            a.prezzoacquisto = arrotprezzo(p);
    }
    a.disponibile += q;
}

// One row of a customer order as the article commitments see it: its article (0 when the row
// moves no article), its open quantity (ordered less fulfilled) and whether its order commits
// the articles against stock. A row of a supplier order (`fornitori`) moves the quantity
// ordered from suppliers instead, and commits nothing.
struct RigaOrdinata
{
    long articolo = 0;
    double aperto = 0;
    bool impegnati = false;
    bool fornitori = false;
};

// The row as it counts for the articles: a row without quantity, or whose article is not
// among 1 .. `articoli`, moves nothing (article 0).
RigaOrdinata rigaordinata(long articolo, double quantita, double evaso, bool impegnati,
                          long articoli, bool fornitori = false);

// What a save does to the articles for one row: the row as stored is released, then the row
// as it is now is committed.
struct CambioRiga
{
    RigaOrdinata prima;
    RigaOrdinata dopo;
};

// The release (`rilascio`) or commitment of `r` on article `a`: the quantity ordered by
// customers goes down or up by the open quantity; when the row is committed, up to the open
// quantity moves from the available to the committed quantity (commitment, never more than
// is available) or back (release, never more than is committed). An open quantity of 0 or
// less moves nothing, and a negative available or committed quantity gives nothing to move.
void muoviordinato(records::RecArticolo& a, const RigaOrdinata& r, bool rilascio);

// What `righe` do to article `a`, record n: each release, then its commitment, in row order.
void muoviarticolo(records::RecArticolo& a, long n, const std::vector<CambioRiga>& righe);

// Applies `righe` to their articles in row order (each release, then its commitment, on the
// record as the row before left it): each article is locked and read once, changed and
// written back, named to `guard` before its write. False, with `failed` the article file,
// when a lock, read or write fails; what was written stays to the guard.
// With `standsOnWritten` (the figures follow the order's block just rewritten, which they are
// moved from and to), what was written before is put on the disk before the first article is
// written, so that a power cut never keeps the figures without the block.
bool impegnaordine(vb::Archive<records::RecArticolo>& art, const std::vector<CambioRiga>& righe,
                   WriteGuard& guard, std::string& failed, bool standsOnWritten = false);

// The kind code of the stock movements that the deposit and processing documents post for
// themselves (their unloads, loads and extinction loads).
inline constexpr int16_t tipoPropri = 99;

// The movements a document posted for itself: its key, one direction, and their kind: a
// deposit or processing document's are of kind 99 (`progressivi`), a received invoice's are
// loads of any other kind. A modification cancels these and no other movement that shares the
// key (one of another register given the same stamp by older data).
struct MovimentiPropri
{
    double chiave = 0;
    int16_t direzione = 0; // records::TipoMovimento
    bool tipo99 = true;    // of kind 99; false: of any other kind
};

// Whether `m` is one of the document's own movements (still in force or not).
bool movimentoProprio(const records::RecMovMag& m, const MovimentiPropri& p);

// The issues a sales document (an issued invoice or credit note, a receipt, a DDT) posts for
// itself: issues carrying its stamp, not of kind 99. Its change and deletion cancel these and
// no load of a received invoice or movement of a deposit that older data gave the same stamp.
MovimentiPropri scarichiPropri(double marcatempo);

// The record that tells a deleted document, where a deletion of its movements names it
// (MovementChange::deletes): the record of an archive in the movements file's folder carrying
// the document's key (the key of its movements) and its deleted flag. Stored codes.
enum class DeletedRecord : int16_t {
    Ddt = 1,         // a DDT register record: `marcatempo` the key, `eliminato` 1
    OrderHeader = 2, // the first record of a document of a block archive (records::RecRigaOrd):
                     // `dataora` the key, `eliminato` 1
    Invoice = 3,     // an invoice or receipt record (records::RecFattura): `marcatempo` the key,
                     // `eliminata` 1
};

struct DeletionMark
{
    DeletedRecord kind = DeletedRecord::Ddt;
    std::string archive; // the archive's path; its file name, 12 characters at most, is stored
    long record = 0;
};

// A change of the movements of one document, made all or nothing.
struct MovementChange
{
    // The document's own movements in force are cancelled (none when unset or of key 0).
    std::optional<MovimentiPropri> cancelOwn;
    // Then these movements are added, in order, each with its own effect (effettoMovimento).
    std::vector<records::RecMovMag> movements;
    // Loads at cost: when set, every load (kind 0) takes the stock-at-cost rule
    // (costoAcquisto) in place of effettoMovimento(), a purchase when it counts in the
    // progressives, its figures rounded by it.
    std::function<double(double)> arrotprezzo;
    bool markChanged = false;               // the slot's changed flag also when none is added
    bool markDeleted = false;               // the slot's deletion flag
    // Written with the movements, after the issues and before the slot, still under the
    // slot's lock (a DDT that goes with them); false, with the failing file, undoes them. What
    // it wrote itself stays when the slot then cannot be written.
    std::function<bool(std::string& failed)> alongside;
    // A deletion whose `alongside` marks the document deleted (its own movements `cancelOwn`,
    // none added): where that mark lies. The marker of the movements that go is then written
    // before `alongside` and names the record, and a writer of the slot that finds it after a
    // crash cancels them only when the record holds the mark under the document's key: killed
    // before the mark, the document stays in force with its movements; after it, they go.
    std::optional<DeletionMark> deletes;
};

struct MovementChangeResult
{
    bool ok = false;
    long cancelled = 0;      // movements cancelled and undone (0 unless ok)
    long added = 0;          // movements added (0 unless ok)
    long firstAdded = 0;     // the record of the first one added
    bool full = false;       // refused: the batch would take the archive past 32,767
    std::string failed;      // the file that could not be locked, read or written
    bool readFailed = false; // `failed` could not be read
    std::string notRestored; // after a failure: the file that could not be put back
    explicit operator bool() const { return ok; }
};

// Makes `change` under one lock of counters slot 11, held from the first read to the last write:
// a batch that would take the archive past 32,767 is refused before anything is written; what a
// replacement killed after its count, or a deletion killed after its mark, left still to cancel
// is cancelled first; then each new movement goes in at count + 1 onwards with its effect, its
// article read afresh under the article's lock; then `alongside`; then, when movements in force
// (1 .. count) are `cancelOwn`, the marker of their replacement past the new ones (a deletion's,
// with `deletes`, just past the count before `alongside`); then the slot gets the new count and
// its flags (changed when a movement was added or `markChanged`, deleted with `markDeleted`); only
// then each of those old movements is marked cancelled, read again under its own lock so that a
// movement another program cancelled meanwhile is never undone twice, and its effect taken off
// its article. Every movement and article is named to `guard` before it is written; on any
// failure the guard puts them back at once, and the slot's count when it was raised already,
// before the slot's lock is let go, so the movements and articles stay as they were (the new
// movements written past the count are left there, where no reader sees them and the next
// posting stores its own), and the guard is ended.
MovementChangeResult changeMovements(CountersFile& tot, vb::Archive<records::RecMovMag>& mag,
                                     vb::Archive<records::RecArticolo>& art, WriteGuard& guard,
                                     const MovementChange& change);

// What changes of the movements killed past their count left still to do, done now under the
// lock of counters slot 11, which the caller holds, `count` its count as read under it: each
// marker past the count is followed as the next writer of the slot follows it (the movements it
// names as going cancelled, their effects taken off their articles in `art`, or left to the
// stock recalculation without one), for work that rewrites the movements whole (a re-sort, the
// annual reset), which would otherwise leave the markers among records it renumbers, drops or
// writes over. Gives the count with the markers followed taken in (cancelled records, which the
// work may pass over); nothing, with `failed` naming the file (`readFailed` for a read), when a
// movement, an article or a record named could not be locked, read or written: what was
// cancelled then is put back, and the markers stay for the next writer.
std::optional<long> finishKilledChanges(vb::Archive<records::RecMovMag>& mag,
                                        vb::Archive<records::RecArticolo>* art, long count,
                                        std::string& failed, bool& readFailed);

// Puts back a change of movements that counted, when what the save writes after it failed: what
// `guard` holds goes back, then counters slot 11 to `before` (as read under the slot's lock before
// the change), while the caller still holds that lock. The file that could not be put back, or
// empty.
std::string putBackCountedMovements(CountersFile& tot, WriteGuard& guard,
                                    const records::RecContatore& before);

enum class RewriteStatus {
    Done,      // the movement was changed or cancelled with its effects
    Cancelled, // it had been cancelled meanwhile: nothing written
    Conflict,  // another program changed a field the form changed too: nothing written
    Failed,    // `failed` could not be locked, read or written: all put back
};

struct MovementRewrite
{
    RewriteStatus status = RewriteStatus::Failed;
    records::RecMovMag written; // what movement n now holds (Done)
    std::string failed;
    bool readFailed = false;
    std::string notRestored; // after a failure: the file that could not be put back
    explicit operator bool() const { return status == RewriteStatus::Done; }
};

// Changes movement n, as `loaded` when the form read it, into `edited` (the fields the form
// changed put over the record as the file now holds it), or cancels it when `edited` is null.
// Under the lock of counters slot 11 the movement is read again under its own lock: one
// cancelled since is refused, and the effect taken back is that of the stored record. The old
// effect is taken off its article, the new one applied to the (possibly other) article, the
// movement written back at its own number, and the slot gets its changed flag (a change) or its
// deletion flag (a cancellation). Articles outside 1 .. the article count are not touched.
// Everything goes through `guard`, which puts it back at once on a failure, before the slot's
// lock is let go, and is ended.
MovementRewrite rewriteMovement(CountersFile& tot, vb::Archive<records::RecMovMag>& mag,
                                vb::Archive<records::RecArticolo>& art, WriteGuard& guard, long n,
                                const records::RecMovMag& loaded, const records::RecMovMag* edited);

// A stock movement of a document row.
struct RowMovement
{
    int16_t articolo = 0;
    double quantita = 0; // as typed: positive for invoices and credit notes alike
    double prezzo = 0;   // net unit price
};

// What the movements of a document (an invoice, a DDT) say about it.
struct MovementDocument
{
    double marcatempo = 0;
    bool notaCredito = false;
    std::string data;      // registration date "yyyymmdd"
    std::string documento; // "FT 12" / "NC 12" / a DDT number
    int16_t cliente = 0;
    std::string descrizione = "Scarico per vendita"; // description of each movement
    // 1: the movements count in the articles' quantity and value sold; 0: stock only (a DDT
    // not to be invoiced), so that undoing them later lowers no sales that were never raised.
    int16_t progressivi = 1;
};

struct MovementsResult
{
    bool ok = true;
    long cancelled = 0;      // movements marked cancelled and undone
    long added = 0;          // movements written
    std::string file;        // the file that failed
    bool full = false;       // the movements archive holds 32,767 movements
    bool readFailed = false; // `file` could not be read
    std::string notRestored; // after a failure: the file that could not be put back
    explicit operator bool() const { return ok; }
    std::string message() const;
};

// Cancels the document's own movements in force (movimentoProprio): marks each cancelled and
// takes its effect off its article by its kind and `progressivi` (effettoMovimento), each under
// the article's lock. A movement already cancelled, also by another program meanwhile, is never
// undone again. Counters slot 11 gets its deletion flag when `deletionFlag` is set. All or
// nothing: on a failed write every movement and article is put back as it was. Nothing when the
// key is 0.
MovementsResult annullaPropri(CountersFile& tot, vb::Archive<records::RecMovMag>& mag,
                              vb::Archive<records::RecArticolo>& art, const MovimentiPropri& own,
                              bool deletionFlag);

// The change that replaces the document's movements: its own issues (scarichiPropri) cancelled,
// then one issue per row (below), for a caller that writes more with them (`alongside`).
MovementChange cambioMovimenti(const MovementDocument& doc, const std::vector<RowMovement>& rows);

// Replaces the document's movements all or nothing, under one lock of counters slot 11: cancels
// its own issues in force, then posts one issue per row at count + 1 onwards with its effect on the
// article: stock - q and, with `progressivi` 1, quantity sold + q and value sold +
// importoVendita(q, p); a credit note stores -q and has the opposite effect; the slot gets the
// count and its changed flag. On a failure, or when the archive cannot take all the new
// movements (32,767 at most), the old movements stay in force and no new one is counted.
MovementsResult rifaiMovimenti(CountersFile& tot, vb::Archive<records::RecMovMag>& mag,
                               vb::Archive<records::RecArticolo>& art, const MovementDocument& doc,
                               const std::vector<RowMovement>& rows);

// Posts the movements of a document whose stamp was just taken under the stamp lock
// (underStampLock), as rifaiMovimenti does but for the cancelling: no movement can carry a stamp
// that new, so the movements are not read to find the document's own.
MovementsResult movimentiNuovi(CountersFile& tot, vb::Archive<records::RecMovMag>& mag,
                               vb::Archive<records::RecArticolo>& art, const MovementDocument& doc,
                               const std::vector<RowMovement>& rows);

} // namespace amb::archives
