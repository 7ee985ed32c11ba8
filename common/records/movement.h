#pragma once
// Warehouse movements `ambrelo.mag`, record length 94, record n = movement n (1 .. count of
// counters slot 11). Written by the warehouse register and the document programs that post
// stock (goods issue and receipt, invoices, DDT); read by the article cards, stock listings
// and the masters' deletion checks. `anagrafica` is the customer of a sale (an issue) and the
// supplier of a purchase (a receipt); manual movements carry 0.

#include "platform/vb/records.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace amb::records {

// Direction of a movement (`tipo`); readers take any value but 0 as an issue.
enum class TipoMovimento : int16_t {
    Carico = 0,
    Scarico = 1,
};

struct RecMovMag
{
    std::string data;        // 0, 8: "yyyymmdd"
    std::string descrizione; // 8, 40
    int16_t progressivi = 0; // 48: 1 counts in the purchase or sales progressives
    std::string documento;   // 50, 12: document reference ("FT 12")
    double marcatempo = 0;   // 62: time stamp of the generating document, 0 none
    int16_t articolo = 0;    // 70: record number in `ambrelo.art`
    int16_t anagrafica = 0;  // 72: customer of a sale, supplier of a purchase, 0 manual
    double quantita = 0;     // 74
    double prezzo = 0;       // 82: net unit value for the progressives
    int16_t tipo = 0;        // 90: TipoMovimento
    int16_t annullato = 0;   // 92: 1 cancelled

    static constexpr int length = 94;
    static constexpr auto fields =
        std::tuple{vb::text(&RecMovMag::data, 8),      vb::text(&RecMovMag::descrizione, 40),
                   vb::field(&RecMovMag::progressivi), vb::text(&RecMovMag::documento, 12),
                   vb::field(&RecMovMag::marcatempo),  vb::field(&RecMovMag::articolo),
                   vb::field(&RecMovMag::anagrafica),  vb::field(&RecMovMag::quantita),
                   vb::field(&RecMovMag::prezzo),      vb::field(&RecMovMag::tipo),
                   vb::field(&RecMovMag::annullato)};
};
static_assert(vb::layoutMatches<RecMovMag>());

} // namespace amb::records
