#pragma once
// Counters file `ambrelo.tot`, record length 12, record n = slot n of archive n (CounterSlot).
// Record 1 counts the customers; a new company's file has 50 zero records (600 bytes). Every
// program that inserts into an archive reads its slot, raises it and writes it back; the
// counters editor of the maintenance windows corrects count, last number and slot 3's serial.

#include "platform/vb/records.h"

#include <cstdint>
#include <tuple>

namespace amb::records {

// Slot of each archive in the counters file; the stored files depend on these numbers.
enum class CounterSlot : int {
    Clienti = 1,
    Fornitori = 2,
    Articoli = 3,
    Prodotti = 4,
    FatturaPA = 5,
    Conti = 6,
    FattureEmesse = 7,
    RicevuteFiscali = 8,
    Scontrini = 9,
    FattureRicevute = 10,
    MovimentiMagazzino = 11,
    DocumentiTrasporto = 12,
    MovimentiContabili = 13,
    OrdiniClienti = 14,
    OrdiniFornitori = 15,
    Agenti = 16,
    Preventivi = 17,
    ContiLavorazione = 18,
    ContiDeposito = 19,
    Soggetti = 22,
};

struct RecContatore
{
    int16_t count = 0;      // 0: records in use, 1 .. count
    int16_t changed = 0;    // 2: changed flag, 1 the index must be re-sorted
    int16_t deleted = 0;    // 4: deletion flag, 1 after a record was marked deleted
    int16_t lastNumber = 0; // 6: number of the last document issued
    float serial = 0;       // 8: serial naming rows and body files; slot 3 last barcode

    static constexpr int length = 12;
    static constexpr auto fields =
        std::tuple{vb::field(&RecContatore::count), vb::field(&RecContatore::changed),
                   vb::field(&RecContatore::deleted), vb::field(&RecContatore::lastNumber),
                   vb::field(&RecContatore::serial)};
    static constexpr int slotsInNewFile = 50;
};
static_assert(vb::layoutMatches<RecContatore>());

} // namespace amb::records
