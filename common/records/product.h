#pragma once
// Composition sheets `ambrelo.pro`, record length 115: sheet n is the block of 202 records
// (n - 1) * 202 + 1 .. n * 202, n = 1 .. count of counters slot 4. Record 1 of a block is its
// head (product and state) and line 1; records 1 .. 200 are the lines, 201 the labour and 202
// the industrial revenue. Written by the products program; the article master reads the heads
// to refuse deleting an article that is the product of a sheet.

#include "platform/vb/records.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace amb::records {

struct RecProdotto
{
    int16_t prodotto = 0;    // 0: record number in `ambrelo.art` of the block's product
    std::string riservato1;  // 2, 15
    int16_t componente = 0;  // 17: lines: record number of the component article
    double quantita = 0;     // 19: lines: quantity; records 201, 202: mode (0 amount)
    double prezzo = 0;       // 27: lines: unit price; records 201, 202: the value
    std::string descrizione; // 35, 40
    std::string riservato2;  // 75, 8
    std::string riservato3;  // 83, 31
    std::string stato;       // 114, 1: "9" block in use, "0" deleted block

    static constexpr int length = 115;
    static constexpr int blockRecords = 202;
    static constexpr auto fields =
        std::tuple{vb::field(&RecProdotto::prodotto),     vb::text(&RecProdotto::riservato1, 15),
                   vb::field(&RecProdotto::componente),   vb::field(&RecProdotto::quantita),
                   vb::field(&RecProdotto::prezzo),       vb::text(&RecProdotto::descrizione, 40),
                   vb::text(&RecProdotto::riservato2, 8), vb::text(&RecProdotto::riservato3, 31),
                   vb::text(&RecProdotto::stato, 1)};
};
static_assert(vb::layoutMatches<RecProdotto>());

} // namespace amb::records
