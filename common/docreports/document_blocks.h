#pragma once
// The documents as the reports read them: document n is a block of 200 records, each with the
// document's number, date and counterparty and one line; the block's first record carries the
// description and the marks. A program hands its reports one reader of its archive's blocks:
//
//     amb::docreports::LettoreBlocchi leggi = amb::docreports::lettorePreventivi(prv, tot);
//     const Blocco b = leggi(n);   // empty (letto false) past the stored documents
//
// A report that shows a few members of some lines asks for those only, into one block it keeps
// from document to document:
//
//     const Lettura cosa{Membri::prezzo | Membri::quantita, Righe::ConPrezzo};
//     Blocco b;
//     leggi(n, cosa, b);

#include "common/archives/counters_file.h"
#include "common/records/order_row.h"
#include "common/records/quote_row.h"
#include "platform/vb/archive.h"

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace amb::docreports {

inline constexpr int righeBlocco = 200;

// One record of a block, the fields the reports read.
struct RigaBlocco
{
    std::string numero;       // the number as typed, 10 characters as stored
    std::string data;         // "yyyymmdd"
    int16_t controparte = 0;  // the record's own counterparty record number
    int16_t articolo = 0;     // below 1: a line without article
    std::string descrizione;  // characters 1 to 40, as stored
    std::string descrizione2; // characters 41 to 50, as stored
    double quantita = 0;
    double prezzo = 0;
    double evaso = 0; // orders: the quantity fulfilled so far
    int16_t sconto1 = 0;
    int16_t sconto2 = 0;
    int16_t codiceiva = 0;
    std::string scadenza; // "yyyymmdd": validity of a quote, expected date of an order
    std::string testo;    // the record's own first text, 40 characters as stored
};

struct Blocco
{
    bool letto = false; // the block lies within the stored documents and was read
    // A block within the stored documents that could not be read whole: the message naming its
    // file ("" when read). Such a block holds nothing (letto false).
    std::string illeggibile;
    std::string descrizione; // the first record's description, 40 characters as stored
    int16_t chiuso = 0;      // 1 accepted (quotes), fulfilled (orders)
    int16_t eliminato = 0;   // 1 deleted
    int16_t scorporo = 0;    // 1 the prices include VAT
    // Records 1 .. 200 at 1 .. 200; element 0 unused.
    std::vector<RigaBlocco> righe;
};

// The members of a line a report reads (`Lettura::membri`).
struct Membri
{
    static constexpr unsigned numero = 1u << 0;
    static constexpr unsigned data = 1u << 1;
    static constexpr unsigned controparte = 1u << 2;
    static constexpr unsigned articolo = 1u << 3;
    static constexpr unsigned descrizione = 1u << 4; // both parts
    static constexpr unsigned quantita = 1u << 5;
    static constexpr unsigned prezzo = 1u << 6;
    static constexpr unsigned evaso = 1u << 7;
    static constexpr unsigned sconti = 1u << 8;
    static constexpr unsigned codiceiva = 1u << 9;
    static constexpr unsigned scadenza = 1u << 10;
    static constexpr unsigned testo = 1u << 11;
    static constexpr unsigned tutti = (1u << 12) - 1;
};

// The records of a block a report reads beyond the block's first, which is always read.
enum class Righe {
    Tutte,
    ConArticolo, // an article (record number 1 or above)
    ConPrezzo,   // a price other than 0
    DiRiga,      // a line: a description not blank, a quantity or a price
    DiOrdine,    // a line of an order: a description not blank, a quantity or one fulfilled
};

// What a report reads of a block: the block's own marks and description always, of the records
// `righe` keeps the members `membri` names. A record left out, or a member not asked for, is as
// an empty line has it. A reader may give more than asked: a report tests what it reads.
struct Lettura
{
    unsigned membri = Membri::tutti;
    Righe righe = Righe::Tutte;
    // Members read of the block's first record only, besides `membri`.
    unsigned primo = 0;
};

// Document n of the program's archive; an empty block for n below 1 or past the count, and one
// with `illeggibile` for a block that cannot be read.
class LettoreBlocchi
{
public:
    // Reads into `b`, whose memory is kept from block to block, what `cosa` asks of document n.
    using Lettore = std::function<void(long n, const Lettura& cosa, Blocco& b)>;

    LettoreBlocchi() = default;
    template <class F>
    requires(!std::is_same_v<F, LettoreBlocchi> &&
             std::is_invocable_v<F&, long, const Lettura&, Blocco&>) LettoreBlocchi(F leggi)
        : leggi_(std::move(leggi))
    {
    }
    // A reader of whole blocks only, as a test's stored blocks.
    template <class F>
    requires(!std::is_same_v<F, LettoreBlocchi> && std::is_invocable_r_v<Blocco, F&, long>)
        LettoreBlocchi(F leggi)
        : leggi_([leggi = std::move(leggi)](long n, const Lettura&, Blocco& b) mutable {
              b = leggi(n);
          })
    {
    }

    // The whole block.
    Blocco operator()(long n) const
    {
        Blocco b;
        leggi_(n, Lettura{}, b);
        return b;
    }
    void operator()(long n, const Lettura& cosa, Blocco& b) const { leggi_(n, cosa, b); }

private:
    Lettore leggi_;
};

// The quote archive's blocks, counted by counters slot 17 as it stands at each read.
LettoreBlocchi lettorePreventivi(vb::Archive<records::RecRigaPrev>& prv,
                                 archives::CountersFile& tot);

// The order archive's blocks (customer orders, or a twin of the family by its slot), counted by
// the slot as it stands at each read.
LettoreBlocchi lettoreOrdini(vb::Archive<records::RecRigaOrd>& orc, archives::CountersFile& tot,
                             records::CounterSlot slot = records::CounterSlot::OrdiniClienti);

} // namespace amb::docreports
