#pragma once
// The documents of goods held for another party: the deposits `ambrelo.dep` (counters slot 19),
// goods placed with customers and unloaded from stock, and the processing entries
// `ambrelo.lav` (slot 18), customers' goods loaded into stock to be worked on. Both are blocks
// of the order family (order_archive.h); a document's key (its creation time) ties its 200
// records, the stock movements it posts for itself (kind 99, one direction) and its DDT.
// The two programs differ only by their VarianteCustodia.
//
//     auto e = amb::archives::nuovodocumentocustodia(a, varianteDeposito, d, articoli, adesso);
//     if (!e) ...e.messaggio names the file; e.scritto tells whether the document stands...
//     auto r = amb::archives::salvadocumentocustodia(a, varianteDeposito, block, caricato, d,
//                                                   articoli);
//
// Every save runs under the lock of counters slot 11, all named to one write guard: a failure
// puts back what was written and names the file. A new document's block goes past the count of
// its slot, its movements past theirs with their articles, then the movements are counted and
// the document last, so that a crash never leaves a counted document without its movements;
// the next new document of the archive undoes one killed between the two counts. A change
// writes its movements and then the block under the block's lock; an extinction counts its
// loads before it writes the returned quantities into the deposits.

#include "common/archives/block_compaction.h"
#include "common/archives/counters_file.h"
#include "common/archives/order_archive.h"
#include "common/archives/warehouse_movements.h"
#include "common/records/article.h"
#include "common/records/movement.h"
#include "common/records/order_row.h"
#include "platform/vb/archive.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace amb::archives {

// What tells one program's documents from the other's.
struct VarianteCustodia
{
    records::CounterSlot slot;
    int16_t direzione;       // records::TipoMovimento of the document's own movements
    const char* descrizione; // of those movements
    bool impegnati;          // the commitment flag "1" in every record written
    const char* documenti;   // how messages name the documents ("depositi")
    const char* documento;   // and one of them ("il deposito")
    bool femminile = false;  // the messages' participles agree with a feminine `documento`
    // Why a document whose rows came partly back is not deleted.
    const char* nonEliminabile = "";
};

inline constexpr VarianteCustodia varianteDeposito = {
    records::CounterSlot::ContiDeposito,
    static_cast<int16_t>(records::TipoMovimento::Scarico),
    "Scarico c/deposito",
    false,
    "depositi",
    "il deposito",
    false,
    "Non è possibile eliminare il deposito: sono già rientrate delle quantità, con i loro "
    "movimenti e documenti di trasporto"};

inline constexpr VarianteCustodia varianteLavorazione = {
    records::CounterSlot::ContiLavorazione,
    static_cast<int16_t>(records::TipoMovimento::Carico),
    "Carico c/lavorazione",
    true,
    "lavorazioni",
    "la lavorazione",
    true,
    "Non è possibile eliminare la lavorazione: sono già state evase delle quantità, con i loro "
    "movimenti e documenti di trasporto"};

// The open files a save writes.
struct ArchiviCustodia
{
    CountersFile& tot;
    vb::Archive<records::RecRigaOrd>& arc; // the program's document archive
    vb::Archive<records::RecMovMag>& mag;
    vb::Archive<records::RecArticolo>& art;
    std::function<std::string(const std::string& name)> pathOf; // company file by name
};

// A document as its windows hand it to the save.
struct DocumentoCustodia
{
    Ordine documento;          // header, texts, `condizioni` and rows 1 .. 200
    std::string riferimento;   // the movements' document reference ("DDT 12")
    std::string datamovimenti; // the movements' date "yyyymmdd"; empty: the document's
};

// The document's own movements for its rows: one per row with a quantity and an article from 1
// to `articoli`, dated `datamovimenti` (else the document's date), with the variant's kind,
// direction and description, the key, the customer as counterparty and unit value 0.
std::vector<records::RecMovMag> movimenticustodia(const VarianteCustodia& v,
                                                  const DocumentoCustodia& d, double chiave,
                                                  long articoli);

// Whether any quantity is still held: a row whose quantity exceeds what came back.
bool trattenuto(const Ordine& o);

struct EsitoCustodia
{
    long block = 0;         // the document's block
    double chiave = 0;      // its key
    long movimenti = 0;     // own movements posted
    long annullati = 0;     // own movements cancelled
    bool scritto = false;   // the document stands as saved (false: all as it was)
    bool conflitto = false; // another program changed the document meanwhile: nothing written
    std::string messaggio;  // why not, naming the file
    // A new document's number was another stored document's of the register and year: nothing
    // was written, and the first free number is proposed (EsitoNuovoOrdine::numeroUsato).
    std::optional<NumberInUse> numeroUsato;
    explicit operator bool() const { return scritto; }
};

// A new document at count + 1 of the variant's slot. The key is `adesso` (a day serial with the
// time as fraction) made unique among the stamps of invoices, movements and DDTs under the lock
// of counters slot 7; then, under the locks of slot 11 and of the document's slot, held to the
// end: what a new document killed between the movements' count and its own left is undone
// (its block past the count, its movements in force cancelled with their effect); the 200
// records past the count (returned quantities, marks and reserved bytes zero, the key in every
// record), the movements past theirs with their effect on stock, the movements' count, the
// document's count last. At 32,767 documents, or when the movements would take their archive
// past 32,767, nothing is written; a failure puts back what was written, the movements' count
// too. The document's number is taken for good as nuovoordine takes it: one another document of
// the register and year carries writes nothing and proposes the first free one (numeroUsato).
EsitoCustodia nuovodocumentocustodia(ArchiviCustodia& a, const VarianteCustodia& v,
                                     const DocumentoCustodia& d, long articoli, double adesso);

// A stored document read as `caricato` saved with `d`: its own movements in force cancelled
// with their effect, its records rewritten (record by record, only what the window changed,
// block_rewrite.h) with the key kept (a document stored without one takes a unique one from
// `adesso`), the fulfilled flag 0 while anything is held (kept otherwise), then the movements
// of its rows posted again. All or nothing.
EsitoCustodia salvadocumentocustodia(ArchiviCustodia& a, const VarianteCustodia& v, long block,
                                     const Ordine& caricato, const DocumentoCustodia& d,
                                     long articoli, double adesso);

// The deletion of a stored document: refused (with a message) when a row has a returned
// quantity, whose return has its own movements and DDT (checked again on the rows read under
// the document's lock); else its own movements in force are
// cancelled with their effect and the annulled mark written into its 200 records, all or
// nothing.
EsitoCustodia eliminadocumentocustodia(ArchiviCustodia& a, const VarianteCustodia& v, long block);

// What comes back into stock from the deposits of one customer, and the load movements' data.
struct Estinzione
{
    struct Reso
    {
        long record = 0;     // the deposit row's record in the archive
        double quantita = 0; // coming back now
        // The row as the list showed it: one found otherwise is refused.
        std::optional<RigaElencata> elencata;
    };
    std::string data;        // the movements' date "yyyymmdd"
    std::string descrizione; // their description
    std::string documento;   // their reference (the return document)
    int16_t cliente = 0;     // their counterparty
    std::vector<Reso> resi;
    // The deposits listed: each one of them that holds nothing after the returns is marked
    // extinguished.
    std::vector<long> depositi;
};

// The extinction: under the lock of counters slot 11, then of each listed deposit (in rising
// order, each read again there), one load movement (kind 99, value 0, the deposit's own key) per
// returned row with an article from 1 to `articoli`, which raises its available quantity, the
// loads counted with the slot's changed flag, then the returned quantities of the rows and the
// fulfilled flag of every listed deposit that holds nothing any more, each deposit in one write,
// so that a crash never leaves a return recorded without its load (one killed before its last
// deposit is written leaves loads whose returns are missing, which carichiSenzaResi() names).
// All or nothing:
// a quantity below 0 or above what the row still holds, a row another program changed since
// the list showed it, a record outside the listed deposits or a batch that would take the
// movements past 32,767 is refused before any write; a row or deposit found changed under the
// deposit's lock (another program returned on it, or extinguished or annulled it) refuses the
// whole extinction, everything put back.
EsitoCustodia estinguideposito(ArchiviCustodia& a, const Estinzione& e, long articoli);

// Drops the annulled documents, and the fulfilled ones when `ancheEvasi`, on a copy renamed in,
// the count written last (block_compaction.h).
EsitoCompattazione compattacustodia(CountersFile& tot, vb::Archive<records::RecRigaOrd>& arc,
                                    const VarianteCustodia& v, bool ancheEvasi,
                                    const std::function<void(long block)>& progress = {});

} // namespace amb::archives
