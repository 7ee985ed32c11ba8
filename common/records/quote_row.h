#pragma once
// Quotes `ambrelo.prv`, record length 284, counters slot 17 counting quotes. Quote d takes
// records (d - 1) x 200 + 1 .. d x 200 (firstRecordOfDocument), the first being its header;
// number, date and customer stand in every record of the block. Written by the quote programs;
// read by invoice issuing, quote reports and the customer master's deletion check.

#include "common/records/order_row.h"
#include "platform/vb/records.h"

#include <array>
#include <cstdint>
#include <string>
#include <tuple>

namespace amb::records {

struct RecRigaPrev
{
    std::string numero;                 // 0, 10
    std::string datapreventivo;         // 10, 8: "yyyymmdd"
    int16_t cliente = 0;                // 18: record number in `ambrelo.cli`
    std::string testo1;                 // 20, 40
    std::string testo2;                 // 60, 40
    std::string testo3;                 // 100, 40
    int16_t articolo = 0;               // 140: record number in `ambrelo.art`, < 1 none
    std::string descrizione;            // 142, 40
    double quantita = 0;                // 182
    double prezzo = 0;                  // 190
    std::string um;                     // 198, 2
    int16_t sconto1 = 0;                // 200
    int16_t sconto2 = 0;                // 202
    int16_t codiceiva = 0;              // 204: 1 .. 24
    std::string datascadenza;           // 206, 8: "yyyymmdd"
    std::array<uint8_t, 24> riserva{};  // 214: zero bytes
    int16_t scorporo = 0;               // 238: 1 prices include VAT
    int16_t evaso = 0;                  // 240: 1 accepted (first record of the block)
    std::string descrizione2;           // 242, 10
    double datainserimento = 0;         // 252: date serial of the first store
    int16_t pagamento = 0;              // 260: payment term position 1 .. 60
    std::array<uint8_t, 20> riserva2{}; // 262: zero bytes
    int16_t eliminato = 0;              // 282: 1 deleted (first record of the block)

    static constexpr int length = 284;
    static constexpr auto fields = std::tuple{vb::text(&RecRigaPrev::numero, 10),
                                              vb::text(&RecRigaPrev::datapreventivo, 8),
                                              vb::field(&RecRigaPrev::cliente),
                                              vb::text(&RecRigaPrev::testo1, 40),
                                              vb::text(&RecRigaPrev::testo2, 40),
                                              vb::text(&RecRigaPrev::testo3, 40),
                                              vb::field(&RecRigaPrev::articolo),
                                              vb::text(&RecRigaPrev::descrizione, 40),
                                              vb::field(&RecRigaPrev::quantita),
                                              vb::field(&RecRigaPrev::prezzo),
                                              vb::text(&RecRigaPrev::um, 2),
                                              vb::field(&RecRigaPrev::sconto1),
                                              vb::field(&RecRigaPrev::sconto2),
                                              vb::field(&RecRigaPrev::codiceiva),
                                              vb::text(&RecRigaPrev::datascadenza, 8),
                                              vb::field(&RecRigaPrev::riserva),
                                              vb::field(&RecRigaPrev::scorporo),
                                              vb::field(&RecRigaPrev::evaso),
                                              vb::text(&RecRigaPrev::descrizione2, 10),
                                              vb::field(&RecRigaPrev::datainserimento),
                                              vb::field(&RecRigaPrev::pagamento),
                                              vb::field(&RecRigaPrev::riserva2),
                                              vb::field(&RecRigaPrev::eliminato)};
};
static_assert(vb::layoutMatches<RecRigaPrev>());

} // namespace amb::records
