#pragma once
// Transport-document register `ambrelo.bol`, record length 97, record n = DDT n (1 .. count of
// counters slot 12). The rows of a DDT are in its body file `\b<serial>` of the company folder.
// Written by order fulfilment, goods issue and the deposit programs; read by the DDT register,
// automatic invoicing, invoice issuing and the customer master's list of DDT still to invoice.

#include "platform/vb/records.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace amb::records {

// Invoicing status of a DDT (`fatturare`); any other value is undefined.
enum class StatoFatturazione : int16_t {
    NonFatturare = 0,
    Fatturare = 1,
    Indefinito = 99,
};

struct RecDdt
{
    int16_t numero = 0;    // 0: DDT number
    std::string data;      // 2, 8: "yyyymmdd"
    int16_t scheda = 0;    // 10: card mark, written 0
    std::string marcafattura; // 12, 15: stamp of the invoice that marked it invoiced, as text
    std::string tipo;      // 27, 36: first character "R" marks a deposit closing
    float serial = 0;      // 63: names the body file
    double estinzione = 0; // 67: number of a closing's legacy body file
    double marcatempo = 0; // 75: link carried by the DDT's warehouse movements
    int16_t fatturare = 0; // 83: StatoFatturazione
    std::string spare85;   // 85, 2
    int16_t cliente = 0;   // 87: record number in `ambrelo.cli`
    int16_t noscarico = 0; // 89: 1 goods not issued from stock
    int16_t spare91 = 0;   // 91
    int16_t fatturato = 0; // 93: 1 invoiced
    int16_t eliminato = 0; // 95: 1 deleted

    static constexpr int length = 97;
    static constexpr auto fields =
        std::tuple{vb::field(&RecDdt::numero),     vb::text(&RecDdt::data, 8),
                   vb::field(&RecDdt::scheda),     vb::text(&RecDdt::marcafattura, 15),
                   vb::text(&RecDdt::tipo, 36),    vb::field(&RecDdt::serial),
                   vb::field(&RecDdt::estinzione), vb::field(&RecDdt::marcatempo),
                   vb::field(&RecDdt::fatturare),  vb::text(&RecDdt::spare85, 2),
                   vb::field(&RecDdt::cliente),    vb::field(&RecDdt::noscarico),
                   vb::field(&RecDdt::spare91),    vb::field(&RecDdt::fatturato),
                   vb::field(&RecDdt::eliminato)};
};
static_assert(vb::layoutMatches<RecDdt>());

} // namespace amb::records
