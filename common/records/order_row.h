#pragma once
// The block archive of the order-like documents: customer orders `ambrelo.orc` (counters slot
// 14), supplier orders `ambrelo.orf` (15), goods for processing `ambrelo.lav` (18) and goods on
// deposit `ambrelo.dep` (19). Record length 284; document d takes records (d - 1) x 200 + 1 ..
// d x 200, the first of the block being its header; the slot counts documents. Written by the
// order editors; read by the fulfilment, reports and the masters' deletion checks. The header
// texts of records 1 to 4 of a block carry references, destination and carrier lines.

#include "platform/vb/records.h"

#include <array>
#include <cstdint>
#include <string>
#include <tuple>

namespace amb::records {

// Records per document in the block archives of orders and quotes.
inline constexpr int recordsPerDocument = 200;

struct RecRigaOrd
{
    std::string numero;                 // 0, 10: document number as typed
    std::string data;                   // 10, 8: "yyyymmdd"
    int16_t cliente = 0;                // 18: record number of the counterparty
    std::string testo1;                 // 20, 40: header text by record position
    std::string testo2;                 // 60, 40
    std::string testo3;                 // 100, 40
    int16_t articolo = 0;               // 140: record number in `ambrelo.art`, < 1 none
    std::string descrizione;            // 142, 40
    std::string um;                     // 182, 2
    double quantita = 0;                // 184
    double prezzo = 0;                  // 192
    double evaso = 0;                   // 200: quantity fulfilled so far
    std::array<uint8_t, 24> riserva{};  // 208: zero bytes
    std::string dataevasione;           // 232, 8: "yyyymmdd"
    int16_t ordineevaso = 0;            // 240: 1 completely fulfilled
    std::string impegnati;              // 242, 1: "1" committed against stock
    int16_t iva = 0;                    // 243: VAT code, 0 none
    int16_t sconto1 = 0;                // 245
    int16_t sconto2 = 0;                // 247
    double dataora = 0;                 // 249: time of the first save
    std::string descrizione2;           // 257, 10: description characters 41 .. 50
    std::array<uint8_t, 15> riserva2{}; // 267: zero bytes
    int16_t eliminato = 0;              // 282: 1 document deleted

    static constexpr int length = 284;
    static constexpr auto fields = std::tuple{vb::text(&RecRigaOrd::numero, 10),
                                              vb::text(&RecRigaOrd::data, 8),
                                              vb::field(&RecRigaOrd::cliente),
                                              vb::text(&RecRigaOrd::testo1, 40),
                                              vb::text(&RecRigaOrd::testo2, 40),
                                              vb::text(&RecRigaOrd::testo3, 40),
                                              vb::field(&RecRigaOrd::articolo),
                                              vb::text(&RecRigaOrd::descrizione, 40),
                                              vb::text(&RecRigaOrd::um, 2),
                                              vb::field(&RecRigaOrd::quantita),
                                              vb::field(&RecRigaOrd::prezzo),
                                              vb::field(&RecRigaOrd::evaso),
                                              vb::field(&RecRigaOrd::riserva),
                                              vb::text(&RecRigaOrd::dataevasione, 8),
                                              vb::field(&RecRigaOrd::ordineevaso),
                                              vb::text(&RecRigaOrd::impegnati, 1),
                                              vb::field(&RecRigaOrd::iva),
                                              vb::field(&RecRigaOrd::sconto1),
                                              vb::field(&RecRigaOrd::sconto2),
                                              vb::field(&RecRigaOrd::dataora),
                                              vb::text(&RecRigaOrd::descrizione2, 10),
                                              vb::field(&RecRigaOrd::riserva2),
                                              vb::field(&RecRigaOrd::eliminato)};
};
static_assert(vb::layoutMatches<RecRigaOrd>());

// The first record of document d in a block archive.
inline constexpr long firstRecordOfDocument(long d)
{
    return (d - 1) * recordsPerDocument + 1;
}

} // namespace amb::records
