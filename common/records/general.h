#pragma once
// General record `ambrelo.gnr` of a company, record length 346; record 1 is the only record.
// A copy in the program folder is the template for a company that has none. Written by the
// settings loader when it creates or mends the record, by the register windows' view choice
// and by the general settings form; read by every program at start.

#include "platform/vb/records.h"

#include <array>
#include <cstdint>
#include <string>
#include <tuple>

namespace amb::records {

// The view codes of the register lists: tens digit where the list starts, units digit how
// many entries it shows. Valid codes are 0, 1, 2, 10, 11, 12.
enum class CodiceVista : int16_t {
    DallaPrimaTutte = 0,
    DallaPrimaUltime1000 = 1,
    DallaPrimaUltime5000 = 2,
    DallUltimaTutte = 10,
    DallUltimaUltime1000 = 11,
    DallUltimaUltime5000 = 12,
};

struct RecGenerale
{
    int16_t vistafatture = 0;             // 0
    int16_t vistaricevute = 0;            // 2
    int16_t vistamagazzino = 0;           // 4
    int16_t vistaprimanota = 0;           // 6
    int16_t vistaordini = 0;              // 8
    int16_t vistapreventivi = 0;          // 10
    std::array<int16_t, 3> riservato12{}; // 12: three zero integers
    std::string riservato18;              // 18, 165: kept byte for byte
    std::string livello;                  // 183, 1: "9" current layout
    std::string autoliste;                // 184, 1
    double colore1 = 0;                   // 185
    double colore2 = 0;                   // 193
    std::string duecolori;                // 201, 1
    std::string riservato202;             // 202, 1: the loader writes "1"
    std::string riservato203;             // 203, 39: kept byte for byte
    int16_t autoscorporo = 0;             // 242
    int16_t autobarre = 0;                // 244
    int16_t riservato246 = 0;             // 246
    std::string ivadefault;               // 248, 2: "01" .. "24"
    int16_t autopeso = 0;                 // 250
    std::string annonumero;               // 252, 1
    std::string aziendaprec;              // 253, 3
    std::string riservato256;             // 256, 90: kept byte for byte

    static constexpr int length = 346;
    static constexpr auto fields = std::tuple{
        vb::field(&RecGenerale::vistafatture),   vb::field(&RecGenerale::vistaricevute),
        vb::field(&RecGenerale::vistamagazzino), vb::field(&RecGenerale::vistaprimanota),
        vb::field(&RecGenerale::vistaordini),    vb::field(&RecGenerale::vistapreventivi),
        vb::field(&RecGenerale::riservato12),    vb::raw(&RecGenerale::riservato18, 165),
        vb::text(&RecGenerale::livello, 1),      vb::text(&RecGenerale::autoliste, 1),
        vb::field(&RecGenerale::colore1),        vb::field(&RecGenerale::colore2),
        vb::text(&RecGenerale::duecolori, 1),    vb::text(&RecGenerale::riservato202, 1),
        vb::raw(&RecGenerale::riservato203, 39), vb::field(&RecGenerale::autoscorporo),
        vb::field(&RecGenerale::autobarre),      vb::field(&RecGenerale::riservato246),
        vb::text(&RecGenerale::ivadefault, 2),   vb::field(&RecGenerale::autopeso),
        vb::text(&RecGenerale::annonumero, 1),   vb::text(&RecGenerale::aziendaprec, 3),
        vb::raw(&RecGenerale::riservato256, 90)};
};
static_assert(vb::layoutMatches<RecGenerale>());

} // namespace amb::records
