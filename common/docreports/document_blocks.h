#pragma once
// The documents as the reports read them: document n is a block of 200 records, each with the
// document's number, date and counterparty and one line; the block's first record carries the
// description and the marks. A program hands its reports one reader of its archive's blocks:
//
//     amb::docreports::LettoreBlocchi leggi = amb::docreports::lettorePreventivi(prv, tot);
//     const Blocco b = leggi(n);   // empty (letto false) past the stored documents

#include "common/archives/counters_file.h"
#include "common/records/order_row.h"
#include "common/records/quote_row.h"
#include "platform/vb/archive.h"

#include <cstdint>
#include <functional>
#include <string>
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

// Document n of the program's archive; an empty block for n below 1 or past the count, and one
// with `illeggibile` for a block that cannot be read.
using LettoreBlocchi = std::function<Blocco(long n)>;

// The quote archive's blocks, counted by counters slot 17 as it stands at each read.
LettoreBlocchi lettorePreventivi(vb::Archive<records::RecRigaPrev>& prv,
                                 archives::CountersFile& tot);

// The order archive's blocks (customer orders, or a twin of the family by its slot), counted by
// the slot as it stands at each read.
LettoreBlocchi lettoreOrdini(vb::Archive<records::RecRigaOrd>& orc, archives::CountersFile& tot,
                             records::CounterSlot slot = records::CounterSlot::OrdiniClienti);

} // namespace amb::docreports
