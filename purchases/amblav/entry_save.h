#pragma once
// The saves of a processing entry and of its load movements: a new entry, a change of a stored
// one and its deletion. An entry's key (`dataora`, in all its 200 records) is the link key of
// the load movements "Carico c/lavorazione" (kind 99, direction load) posted for its rows; a
// change or a deletion cancels those movements, and only those, taking their stock back, and
// a change posts the rows again. Each save is all or nothing: what it wrote is put back when a
// step fails, and the message names the file.
//
//     auto e = nuovalavorazione(files, entry, {moment, today, articles});
//     if (!e.block) ...tell e.messaggio...

#include "common/archives/block_rewrite.h"
#include "common/archives/order_archive.h"
#include "common/records/movement.h"
#include "purchases/amblav/program.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace amblav {

// The description of the load movements.
inline constexpr const char* descrizioneCarico = "Carico c/lavorazione";
// The kind code of the movements the program posts for its own entries.
inline constexpr int16_t codiceLavorazione = 99;

// When and against what a save posts.
struct Registrazione
{
    double adesso = 0;  // the moment of the save, a day serial with the time as fraction
    std::string giorno; // the day of the save "yyyymmdd", the movements' date
    long articoli = 0;  // the article count: a row past it moves no stock
    // A company file by name: the files whose stamps the new key must not repeat.
    std::function<std::string(const std::string& name)> fileazienda;
};

// The load movements of the entry's rows that move stock (a quantity and an article among
// 1 .. `articoli`), in row order, with the key `chiave`: reference "n." and the third
// reference line, cut to 12.
std::vector<amb::records::RecMovMag> carichi(const amb::archives::Ordine& o, double chiave,
                                             const Registrazione& r);

// Whether a movement is one of the entry's own loads (its key, kind 99, a load).
bool caricodi(const amb::records::RecMovMag& m, double chiave);

// Stores `o` as a new entry at the end of the archive (counters slot 18) with a key unique
// among the suite's stamps, and posts its loads: the 200 records (commitment flag "1",
// returned quantities and reserved bytes zero), then the movements and the stock, then the
// slot. block 0 and the message when it was not stored.
amb::archives::EsitoNuovoOrdine nuovalavorazione(LavFiles& f, const amb::archives::Ordine& o,
                                                 const Registrazione& r);

// Rewrites entry `block`, read as `caricato`, with `o`: the fields the windows changed put
// over the records as they stand, the entry's loads cancelled with their stock and the rows'
// loads posted again with the entry's key (a key of 0 gets one now). The fulfilled flag stays
// only while nothing is held any more.
amb::archives::EsitoRiscrittura salvalavorazione(LavFiles& f, long block,
                                                 const amb::archives::Ordine& caricato,
                                                 const amb::archives::Ordine& o,
                                                 const Registrazione& r);

// The message that refuses the deletion of an entry with returned goods.
inline constexpr const char* resiPresenti =
    "La lavorazione ha merce già resa al cliente: non può essere eliminata";

// Marks entry `block` deleted and cancels its loads with their stock. An entry with returned
// quantities is refused (resiPresenti). Nothing on success, else the message.
std::optional<std::string> eliminalavorazione(LavFiles& f, long block,
                                              const amb::archives::Ordine& caricato, long articoli);

} // namespace amblav
