#pragma once
// The customer-order archive `ambrelo.orc` (and its twins of the order family, by counters
// slot): order n is the block of records (n - 1) x 200 + 1 to n x 200, record k holding row k
// and the order's header repeated; records 1 to 4 carry the header texts by position
// (references; office heading lines and address; office postcode, city and `condizioni`;
// carrier lines), records 5 to 200 the carrier lines again. This is the one reader and writer
// of the order blocks:
//
//     RecRigaOrd first = orc.get(primorecordordine(n));        // what the lists read
//     Ordine o = amb::archives::leggiordine(orc, n);           // the 200 rows and the header
//     auto added = amb::archives::nuovoordine(tot, orc, o, vb::dateTimeSerial(...));
//     if (auto e = amb::archives::salvaordine(tot, orc, n, o, changed); e.stato != Written) ...
//     if (auto e = amb::archives::eliminaordine(orc, n)) ...tell *e...
//
// `condizioni` holds one character for each of four codes: the positions of the carriage
// terms, the transport and the payment term in their lists and the price list of the rows.
// A position is "0" to "9", then "A" to "Z" (10 to 35) and "a" to "x" (36 to 59); nothing
// chosen is a blank, so the four codes always keep their places.

#include "common/archives/block_compaction.h"
#include "common/archives/block_rewrite.h"
#include "common/archives/counters_file.h"
#include "common/archives/document_numbers.h"
#include "common/archives/quote_archive.h"
#include "common/archives/warehouse_movements.h"
#include "common/records/article.h"
#include "common/records/order_row.h"
#include "platform/vb/archive.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace amb::archives {

inline constexpr int righeOrdine = 200;

// Row k of an order as the editors hold it.
struct RigaOrdine
{
    int16_t articolo = 0;    // record number in `ambrelo.art`, below 1 a free line
    std::string descrizione; // 50 characters are stored, the rest is dropped
    std::string um;
    double quantita = 0;
    double prezzo = 0;
    double evaso = 0; // fulfilled so far; a new order stores 0
    int16_t iva = 0;
    int16_t sconto1 = 0;
    int16_t sconto2 = 0;
    bool operator==(const RigaOrdine&) const = default;
};

// The four codes of `condizioni`: list positions from 0, -1 for nothing chosen.
struct CondizioniOrdine
{
    int porto = -1;
    int trasporto = -1;
    int pagamento = -1;
    SceltaPrezzo prezzo = SceltaPrezzo::Prezzo1;
    bool operator==(const CondizioniOrdine&) const = default;
};

// The highest list position one character of `condizioni` holds.
inline constexpr int posizioneMassima = 59;

// The character of a list position: a blank outside 0 .. 59.
char codicecondizione(int posizione);
// The list position of a character of `condizioni`: -1 for a blank or any other character.
int posizionecondizione(char codice);
// The four characters stored, and read back from the stored text.
std::string testocondizioni(const CondizioniOrdine& c);
CondizioniOrdine leggicondizioni(const std::string& testo);

// An order's header and rows; the reader gives the number and the header texts trimmed.
struct Ordine
{
    std::string numero;       // as typed, 10 stored
    std::string data;         // "yyyymmdd"
    std::string dataevasione; // "yyyymmdd", the expected fulfilment
    int16_t cliente = 0;
    // The three texts of records 1 to 4; the third of record 3 is `condizioni`, taken from
    // `condizioni` below when writing.
    std::array<std::array<std::string, 3>, 4> testi{};
    CondizioniOrdine condizioni;
    bool impegnati = false;  // the ordered articles were committed against stock
    int16_t ordineevaso = 0; // 1 completely fulfilled
    int16_t eliminato = 0;   // as read; the writers never set it but eliminaordine
    double dataora = 0;      // when the order was first stored
    // Rows 1 .. 200; element 0 is not used.
    std::vector<RigaOrdine> righe = std::vector<RigaOrdine>(righeOrdine + 1);
    // The 200 records as the reader found them (empty for an order not read from the
    // archive), against which a rewrite tells its changes from another program's.
    std::vector<records::RecRigaOrd> letti;
};

// `o` without the records it was read from (`letti` empty): the values a rewrite writes, which
// takes the records as read from the document as loaded.
Ordine senzaletti(const Ordine& o);

// The first record of order `block`.
long primorecordordine(long block);

// Puts into record k (1 .. 200) what the writers store of `o`: its header values, the header
// texts of records 1 to 4 (of record 4 for records 5 to 200 too, when `testi`) and row k.
void riempirecordordine(records::RecRigaOrd& r, const Ordine& o, int k, bool testi);

// Whether a stored document of blocks 1 .. count, not deleted, of the issue year `anno`
// ("yyyy") carries number `numero` (documentNumber of its number), block `escluso` left out.
// None when a block's first record could not be read (the failure is in the archive's Err): the
// number may be taken.
std::optional<bool> numeroOrdineUsato(vb::Archive<records::RecRigaOrd>& orc, long count,
                                      const std::string& anno, long numero, long escluso = 0);

// Whether `o` gives the stored document it was loaded as (`caricato`) another number or issue
// year: its number is then taken as a new document's is (numerocambiato).
bool rinumerato(const Ordine& caricato, const Ordine& o);

// The number of stored document `block` of the order family, which `o` changes (rinumerato),
// taken as nuovoordine takes a new document's: call it with the lock of `slot` held (SlotHold)
// until the document is written, so that no other document takes the number between. Nothing
// when the number may be taken; otherwise what is said: the number is another stored document's
// of the register and year of `o` (numberInUseMessage; `usato` then holds it and the first free
// number above the slot's last), or the slot or a document could not be read (naming the file,
// ending with `esito`: one that cannot be read may carry it). The slot is not written: its last number never
// goes down, as for any document stored again.
std::optional<std::string> numerocambiato(CountersFile& tot, records::CounterSlot slot,
                                          vb::Archive<records::RecRigaOrd>& orc, long block,
                                          const Ordine& o, const std::string& esito,
                                          std::optional<NumberInUse>& usato);

// Reads the 200 records of the block: the rows from each, the header texts from records 1 to
// 4, the document fields and the marks from the first. A record that cannot be read gives an
// empty row.
Ordine leggiordine(vb::Archive<records::RecRigaOrd>& orc, long block);
// The same into `o`, false when a record of the block cannot be read (the failure is in the
// archive's Err): a window that would write the order back does not open it.
[[nodiscard]] bool leggiordine(vb::Archive<records::RecRigaOrd>& orc, long block, Ordine& o);

struct EsitoNuovoOrdine
{
    long block = 0;        // the order's block, 0 when it was not stored
    std::string messaggio; // why not, naming the file
    // The order's number was another stored document's of the register and year: nothing was
    // stored, and the first free number is proposed (numberInUseMessage in `messaggio`).
    std::optional<NumberInUse> numeroUsato;
    // A stored document could not be read when the number was looked for: nothing was stored.
    bool illeggibile = false;
};

// Stores a new order at the end of the archive under the slot's lock, its number taken for good
// there (document_numbers.h): refused, with nothing written, when a stored document of the
// slot's register and of the order's year carries it (or one that could not be read may); else
// its 200 records (the fulfilled quantities, the marks and the reserved bytes zero, `dataora`
// the given time), then the count raised and the last document number raised to the order's
// (lastNumberAfter: never lowered). At 32,767 orders, on a failed lock or write the slot stays
// as it was and the message names the file. The same for every register of the order family:
// customer and supplier orders, deposits, processing entries.
// `alongside` runs after the 200 records, still under the lock; false keeps the slot.
EsitoNuovoOrdine nuovoordine(CountersFile& tot, vb::Archive<records::RecRigaOrd>& orc,
                             const Ordine& o, double dataora,
                             records::CounterSlot slot = records::CounterSlot::OrdiniClienti,
                             const std::function<bool(std::string& failed)>& alongside = {});

// Rewrites a stored order read as `caricato` with the header and rows of `o` (records 1 to 4
// take the header texts, records 5 to 200 keep theirs; the first store time stays), merged
// record by record under the block's lock (block_rewrite.h). A number or year changed is taken
// under the lock of `slot` of `tot` as a new order's (numerocambiato): refused, nothing written
// (Failed, with `numeroUsato` when another order has it).
EsitoRiscrittura salvaordine(CountersFile& tot, vb::Archive<records::RecRigaOrd>& orc, long block,
                             const Ordine& caricato, const Ordine& o,
                             records::CounterSlot slot = records::CounterSlot::OrdiniClienti);

// Writes the deletion mark into the 200 records of the block, under the block's lock. Nothing
// on success, else the message naming the file.
std::optional<std::string> eliminaordine(vb::Archive<records::RecRigaOrd>& orc, long block);

// The article file whose quantities the customer orders move, and its article count (counters
// slot 3 as the editor read it): a row whose article lies past it moves nothing. For the
// supplier orders (`fornitori`: `ambrelo.orf`, slot 15) the rows move the quantity ordered from
// suppliers and commit nothing.
struct ArticoliOrdine
{
    vb::Archive<records::RecArticolo>& art;
    long articoli = 0;
    bool fornitori = false;
};

// What a save does to the articles: row k of `prima` (the records as stored, each released as
// its own `impegnati` says) then row k of `dopo` (committed when its order says so). Either
// may be missing: a new order releases nothing, a deletion commits nothing.
std::vector<CambioRiga> cambiordine(const std::vector<records::RecRigaOrd>* prima,
                                    const Ordine* dopo, long articoli, bool fornitori = false);

// What the live orders still want of articles 1 .. `articoli`, as the saves of orders move the
// articles' ordered figures (muoviordinato): for each, the open quantity (ordered less
// fulfilled, when above 0) of every row of an order not deleted, of the customers' orders (the
// first `ordiniClienti` of `orc`) in `clienti`, of the suppliers' (the first `ordiniFornitori`
// of `orf`) in `fornitori`, by article number. What the stock recalculation writes over the
// ordered figures a save killed between its order's rows and its articles left wrong. None when
// an order could not be read (its archive's Err holds the failure).
struct OrdinatoDaiOrdini
{
    double cliente(long articolo) const { return di(clientiPerArticolo, articolo); }
    double fornitore(long articolo) const { return di(fornitoriPerArticolo, articolo); }

    // By article number (index 0 unused); left empty, all 0, while no open row names one, so
    // that a company without orders takes no room for them.
    std::vector<double> clientiPerArticolo;
    std::vector<double> fornitoriPerArticolo;

private:
    static double di(const std::vector<double>& v, long articolo)
    {
        return articolo > 0 && static_cast<size_t>(articolo) < v.size()
                   ? v[static_cast<size_t>(articolo)]
                   : 0;
    }
};
std::optional<OrdinatoDaiOrdini> ordinatodaiordini(vb::Archive<records::RecRigaOrd>& orc,
                                                   long ordiniClienti,
                                                   vb::Archive<records::RecRigaOrd>& orf,
                                                   long ordiniFornitori, long articoli);

// nuovoordine() with the commitments of its rows, made under the slot's lock after its 200
// records: when an article cannot be written the count stays, the articles written are put
// back and the message names the file.
EsitoNuovoOrdine nuovoordine(CountersFile& tot, vb::Archive<records::RecRigaOrd>& orc,
                             const Ordine& o, double dataora, ArticoliOrdine articoli);

// salvaordine() with the articles (of the supplier orders' slot when `articoli.fornitori`): the
// rows as stored are released and the rows of `o` committed. The block is written first, then
// the articles; a failure stops, names the file and puts back every record already written.
EsitoRiscrittura salvaordine(CountersFile& tot, vb::Archive<records::RecRigaOrd>& orc,
                             ArticoliOrdine articoli, long block, const Ordine& caricato,
                             const Ordine& o);

// eliminaordine() releasing the rows as stored, with the same order of writes and the same
// putting back.
std::optional<std::string> eliminaordine(vb::Archive<records::RecRigaOrd>& orc,
                                         ArticoliOrdine articoli, long block);

// Whether a row of the order is still open: its ordered quantity above the fulfilled one.
bool ordineaperto(const Ordine& o);

// An order row as a list showed it (or as a check read it) before a delivery is made on it:
// the delivery goes in only while the row, read again under the order's lock, is still so, the
// whole row (article, description, unit, quantities, price, VAT code, discounts), so that a
// price, discount or description another program changed since goes into no document as listed.
using RigaElencata = RigaOrdine;
RigaElencata rigaelencata(const records::RecRigaOrd& r);
RigaElencata rigaelencata(const RigaOrdine& r);

// A delivery on row `riga` (1 .. 200) of an order, and the row as it was seen.
struct Consegna
{
    int riga = 0;
    double quantita = 0;
    RigaElencata elencata;
};

// The order after the deliveries: each row's fulfilled quantity grown by its deliveries
// (rows outside 1 .. 200 are left alone).
Ordine consegnato(const Ordine& o, const std::vector<Consegna>& consegne);

// A delivery a save writes onto its order row before its own count (its DDT's, its loads'),
// and writes as delivered after it: what a save killed between the two (or cut by a power loss
// in its write of the block) leaves on the row. The next delivery on the order finishes it, the
// row taking `evaso`, when the save it names was counted, and drops it when it was not. Kept in
// the row's reserved bytes (offset 208, 24 bytes: `evaso`, `marca`, `serial`, `numero`, then a
// byte 1), which no other writer of the order sets.
struct ConsegnaSospesa
{
    double evaso = 0;   // the row's fulfilled quantity once the save is counted
    double marca = 0;   // the stamp of the save's movements, 0 none
    float serial = 0;   // the serial of its DDT, 0 for loads without a DDT
    int16_t numero = 0; // the DDT's number
    // The order's counterparty, the DDT's customer: taken from the row as read, not stored.
    int16_t cliente = 0;
    bool operator==(const ConsegnaSospesa&) const = default;
};
std::optional<ConsegnaSospesa> consegnasospesa(const records::RecRigaOrd& r);

// How a save that delivers on orders takes part in it. `contata` (the save's, for the orders it
// delivers on) tells whether the save a suspended delivery names was counted; none when that
// cannot be told (the file that could not be read in `file`): the delivery stops. `annota` is
// set by evadiordini() while its `poi` runs: it writes onto each row the save delivers on the
// delivery suspended under `link` (its `evaso` filled per row), each record named to the guard,
// and the save calls it before its own count. False, the message naming the file, when a
// record could not be read or written.
struct Sospese
{
    std::function<std::optional<bool>(const ConsegnaSospesa& s, std::string& file)> contata;
    std::function<bool(const ConsegnaSospesa& link, std::string& messaggio)> annota;
};

// How an order stood under its lock when deliveries were to be made on it.
enum class StatoOrdine { Aperto, Evaso, Eliminato };

struct EsitoConsegne
{
    vb::SaveStatus stato = vb::SaveStatus::Written;
    std::string messaggio; // Failed: the message naming the file
    std::string numero;    // the order's number as read under the lock
    // Evaso or Eliminato: the order was found fulfilled or deleted, every delivery left out.
    StatoOrdine trovato = StatoOrdine::Aperto;
    // The rows (1 .. 200, each once, in the order of the deliveries) whose deliveries were left
    // out, every one of them when the order was found fulfilled or deleted.
    std::vector<int> escluse;
    // `poi` said no: nothing was written (the state is Conflict).
    bool interrotta = false;
    // The rows a save killed after its count left delivered in suspense, finished here: their
    // deliveries of this save are left out (in `escluse`).
    std::vector<std::pair<int, ConsegnaSospesa>> finite;
};

// Records deliveries on rows of order `block` in one rewrite, under the block's lock: the
// order is read again there, and one found fulfilled or deleted takes none of them, as a row
// found otherwise than the delivery's `elencata` (another program delivered on it or changed
// it since) takes none of its own: those are left out and named in the result, never written.
// The rest grow their rows' fulfilled quantities, release the articles' ordered (and, for a
// committed order, committed) quantities by them, and when no row is left open (ordered above
// fulfilled) record 1 is marked fulfilled, all from the records read under the lock, and all
// of it in one write of the block's records from the first changed to the last. With no
// deliveries an open order found with no row open is so marked. With `guard`, what is written
// is named to it and left to it on a failure (a larger save puts it back); without, it is put
// back here. `poi`, when given, runs under the block's lock once the order is read and what it
// leaves out is known (the result so far), before anything of it is written: a larger save
// writes its own documents there, so that the order records its deliveries only after them;
// when it returns false nothing of the order is written (`interrotta`). With `sospese`, the
// deliveries an earlier save left in suspense on the order (ConsegnaSospesa) are finished or
// dropped as `sospese->contata` says, before anything else: a row so finished takes none of
// this save's deliveries (left out, in `finite`), and what they finish is written also when
// `poi` says no; and `sospese->annota` writes this save's own deliveries in suspense when the
// save asks.
EsitoConsegne evadirighe(vb::Archive<records::RecRigaOrd>& orc, ArticoliOrdine articoli, long block,
                         const std::vector<Consegna>& consegne, WriteGuard* guard = nullptr,
                         const std::function<bool(const EsitoConsegne&)>& poi = {},
                         Sospese* sospese = nullptr);
// The deliveries of one save on several orders (`ordini`, each block once with its deliveries,
// in rising block order: the order every save takes their locks in): each order read again
// under its lock as evadirighe() reads it, one lock inside the other, `letto` told what each
// leaves out; then `poi`, the save's own writes, under all those locks; then the deliveries of
// each order written into `guard` as its lock is let go, the last order first. True when all
// were written; false when `poi` said no (nothing of the orders written, `messaggio` empty) or
// an order could not be read or written (`messaggio` names the file; what was written stays to
// the guard). With `sospese`, as evadirighe() takes it, `sospese->annota` writing onto every
// order while `poi` runs.
struct ConsegneOrdine
{
    long blocco = 0;
    std::vector<Consegna> consegne;
};
bool evadiordini(vb::Archive<records::RecRigaOrd>& orc, ArticoliOrdine articoli,
                 const std::vector<ConsegneOrdine>& ordini, WriteGuard& guard,
                 const std::function<void(long blocco, const EsitoConsegne& letto)>& letto,
                 const std::function<bool()>& poi, std::string& messaggio,
                 Sospese* sospese = nullptr);

// evadirighe() for one delivery.
EsitoConsegne evadiriga(vb::Archive<records::RecRigaOrd>& orc, ArticoliOrdine articoli, long block,
                        const Consegna& consegna);

// Drops the deleted orders, and the fulfilled ones when `ancheEvasi`, moving the others down
// in order (block_compaction.h); `progress` sees each block number.
EsitoCompattazione compattaordini(CountersFile& tot, vb::Archive<records::RecRigaOrd>& orc,
                                  bool ancheEvasi,
                                  const std::function<void(long block)>& progress = {},
                                  records::CounterSlot slot = records::CounterSlot::OrdiniClienti);

} // namespace amb::archives
