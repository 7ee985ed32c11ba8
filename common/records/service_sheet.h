#pragma once
// Service-sheet entry `recscheda`, record length 86, in `ambrelo.sch`: each customer owns the
// 200 records (c - 1) x 200 + 1 .. c x 200, c being its record number in the customer archive.
// A record never written reads as zeros: no entry. Written by the service-sheet program; the
// fee-note program copies the marked entries of a customer into a fee note.

#include "platform/vb/records.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace amb::records {

struct RecScheda
{
    std::string data;         // 0, 10: date of the service, as typed
    std::string descrizione;  // 10, 50: one line of description
    double spese = 0;         // 60
    double anticipazioni = 0; // 68
    double onorari = 0;       // 76
    int16_t marcatore = 0;    // 84: 99 an entry of a stored sheet, anything else none

    static constexpr int length = 86;
    static constexpr int16_t voce = 99;
    static constexpr int vociPerCliente = 200;
    static constexpr auto fields =
        std::tuple{vb::text(&RecScheda::data, 10), vb::text(&RecScheda::descrizione, 50),
                   vb::field(&RecScheda::spese),   vb::field(&RecScheda::anticipazioni),
                   vb::field(&RecScheda::onorari), vb::field(&RecScheda::marcatore)};

    // The record of entry `entry` (1 .. 200) of customer `cliente`'s sheet.
    static long record(long cliente, int entry) { return (cliente - 1) * vociPerCliente + entry; }
};
static_assert(vb::layoutMatches<RecScheda>());

} // namespace amb::records
