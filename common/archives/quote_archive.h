#pragma once
// The quote archive `ambrelo.prv`: quote n is the block of records (n - 1) x 200 + 1 to
// n x 200, record k holding row k and the quote's header repeated; records 1 to 4 carry the
// header texts by position (references; office name lines and address; office postcode, city
// and the price choice; carrier lines). This is the one reader and writer of a whole block:
//
//     Preventivo p = amb::archives::leggipreventivo(prv, n);   // the 200 rows and the header
//     p.righe[1].quantita = 2;
//     if (auto e = amb::archives::salvapreventivo(prv, n, p)) ...tell *e...
//     auto added = amb::archives::nuovopreventivo(tot, prv, p, vb::dateTimeSerial(...));
//
// A rewrite reads each record first and changes only the header and row fields, so the
// reserved bytes and the time of the first store stay as they were.

#include "common/archives/block_rewrite.h"
#include "common/archives/counters_file.h"
#include "common/records/quote_row.h"
#include "platform/vb/archive.h"
#include "platform/vb/record_save.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace amb::archives {

inline constexpr int righePreventivo = 200;

// Row k of a quote as the rows forms hold it.
struct RigaPreventivo
{
    int16_t articolo = 0;    // record number in `ambrelo.art`, 0 for a free line
    std::string descrizione; // 50 characters are stored, the rest is dropped
    std::string um;
    double quantita = 0;
    double prezzo = 0;
    int16_t sconto1 = 0;
    int16_t sconto2 = 0;
    int16_t codiceiva = 0; // 1 .. 24; stored as 1 outside that range
    bool operator==(const RigaPreventivo&) const = default;
};

// The price list a quote takes its article prices from, stored as the fourth character of
// record 3's third text.
enum class SceltaPrezzo : int { Prezzo1 = 0, Prezzo2 = 1, Nessuna = 2 };

// A quote's header and rows; the reader gives the number and the header texts trimmed.
struct Preventivo
{
    std::string numero;         // as typed, 10 stored
    std::string datapreventivo; // "yyyymmdd"
    std::string datascadenza;   // "yyyymmdd"
    int16_t cliente = 0;
    // The three texts of records 1 to 4: references; office name lines and address; office
    // postcode and city (its third text is the price choice); carrier lines.
    std::array<std::array<std::string, 3>, 4> testi{};
    SceltaPrezzo prezzo = SceltaPrezzo::Prezzo1;
    int16_t scorporo = 0;  // 1 the prices include VAT
    int16_t pagamento = 0; // payment term position 1 .. 60, 0 none
    int16_t evaso = 0;     // as read; every save writes 0
    int16_t eliminato = 0; // as read; every save writes 0
    double datainserimento = 0;
    // Rows 1 .. 200; element 0 is not used.
    std::vector<RigaPreventivo> righe = std::vector<RigaPreventivo>(righePreventivo + 1);
    // The 200 records as the reader found them (empty for a quote not read from the archive),
    // against which a rewrite tells its changes from another program's.
    std::vector<records::RecRigaPrev> letti;
};

// The first record of quote `block`.
long primorecordpreventivo(long block);

// The price choice read back from record 3's third text: the value of its fourth character
// (a blank, a missing or a non-digit character counts as 0).
SceltaPrezzo sceltaprezzo(const std::string& testo3);

// Reads the 200 records of the block: the rows from each, the number, dates, customer and
// header texts from records 1 to 4, the VAT-inclusive switch and the payment term from the
// 200th, the marks and the store time from the first. A record that cannot be read gives an
// empty row.
Preventivo leggipreventivo(vb::Archive<records::RecRigaPrev>& prv, long block);
// The same into `p`, false when a record of the block cannot be read (the failure is in the
// archive's Err): a window that would write the quote back does not open it.
[[nodiscard]] bool leggipreventivo(vb::Archive<records::RecRigaPrev>& prv, long block,
                                   Preventivo& p);

// Rewrites the 200 records of a stored quote that was read as `caricato`: header and rows
// from `p`, the accepted and deleted marks 0. Under the lock of the block each record is read
// again and only the fields that differ between the record as read (`caricato.letti`) and the
// same with `p` put in are written over it (vb::mergeChanges), so that what another program
// wrote meanwhile (a mark, a row) stays; what `caricato` itself would write (the rewriting of
// values nobody typed) yields to another program's change. Conflict: another program changed
// a field `p` changes too; nothing is written. Failed: the message names the file (records
// before the failed one are already written).
EsitoRiscrittura salvapreventivo(vb::Archive<records::RecRigaPrev>& prv, long block,
                                 const Preventivo& caricato, const Preventivo& p);

struct EsitoNuovo
{
    long block = 0;        // the quote's block, 0 when it was not stored
    std::string messaggio; // why not
    // Set when another quote of the same year already carries the number: the number proposed
    // in its place.
    std::optional<NumberInUse> numeroUsato;
};

// Whether a quote of blocks 1 .. `count` not deleted, dated in year `anno` ("yyyy"), carries
// number `numero` (its documentNumber). A quote that cannot be read stops the search (false) and
// sets `unreadable` when given (the error in the archive's Err): the number is not known free.
bool numeroPreventivoUsato(vb::Archive<records::RecRigaPrev>& prv, long count,
                           const std::string& anno, long numero, bool* unreadable = nullptr);

// Stores a new quote at the end of the archive under counters slot 17's lock: its 200
// records from zero (reserved bytes zero, `datainserimento` the given time), then the count
// raised and the last document number raised to the number's value (document_numbers.h). A
// number another quote of the year already carries is refused (`numeroUsato`, with the
// message). At 32,767 quotes or on a failed write the slot stays and the message names the
// file.
EsitoNuovo nuovopreventivo(CountersFile& tot, vb::Archive<records::RecRigaPrev>& prv,
                           const Preventivo& p, double datainserimento);

// Writes the deleted mark into the first record of the block (1 deletes, 0 recovers); the
// other records are not touched. Nothing on success, else the message naming the file.
std::optional<std::string> marcaeliminato(vb::Archive<records::RecRigaPrev>& prv, long block,
                                          int16_t mark);

// Writes the accepted mark into the first record of the block (1 accepted), as
// marcaeliminato does.
std::optional<std::string> marcaevaso(vb::Archive<records::RecRigaPrev>& prv, long block,
                                      int16_t mark);

// The acceptance of quote `block`: under the lock of its first record the record is read again,
// and the accepted mark is written only when the quote is not deleted and not accepted yet, so
// that a quote is accepted once, by one program.
// Nothing when the mark was written, else the message: the refusal naming the quote's number,
// or the file that could not be locked, read or written.
std::optional<std::string> accettapreventivo(vb::Archive<records::RecRigaPrev>& prv, long block);

} // namespace amb::archives
