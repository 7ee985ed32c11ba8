#pragma once
// Article archive `ambrelo.art`, record length 327, record n = article n (1 .. count of counters
// slot 3), with the code index `ambrelo.sra` (17), the barcode index `ambrelo.srb` (15) and the
// extended descriptions `ambrelo.prx` (502, record n belongs to article n). Written by the
// article master `ambart`; the warehouse, order, product and listing programs write their agreed
// fields back (stock and progressive quantities, commitments, `giacenzaperiodo`, `prodotto`).
// A deleted article keeps its record: `eliminato` = 1 and the character of code 255 followed by
// the first 14 characters of the code in `codice`.

#include "platform/vb/records.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace amb::records {

struct RecArticolo
{
    std::string codice;           // 0, 15
    std::string descrizione;      // 15, 40
    std::string codicebarre;      // 55, 13
    std::string um;               // 68, 2
    std::string categoria;        // 70, 3: category position 0 .. 199 as text
    int16_t codiceiva = 0;        // 73: 1 .. 12 VAT codes, 13 .. 24 exemptions 1 .. 12
    double prezzo1 = 0;           // 75
    double prezzo2 = 0;           // 83
    double prezzoacquisto = 0;    // 91
    double valoremedio = 0;       // 99
    double scortaminima = 0;      // 107
    double pezziconfezione = 0;   // 115
    double disponibile = 0;       // 123
    double qtainiziale = 0;       // 131
    double impegnato = 0;         // 139
    double ordinatoclienti = 0;   // 147
    double ordinatofornitori = 0; // 155
    double valoreunitario = 0;    // 163
    double qtaacquistata = 0;     // 171
    double qtavenduta = 0;        // 179
    double importoacquisti = 0;   // 187
    double importovendite = 0;    // 195
    std::string codfornitore1;    // 203, 4
    std::string codfornitore2;    // 207, 4
    std::string codfornitore3;    // 211, 4
    std::string ricarico1;        // 215, 4: percentage as text
    std::string ricarico2;        // 219, 4
    std::string scontoacquisto;   // 223, 4
    double giacenzaperiodo = 0;   // 227
    std::string foto;             // 235, 40: picture path, blank none
    std::string locazione;        // 275, 20
    double peso = 0;              // 295
    std::string riservato;        // 303, 20
    int16_t prodotto = 0;         // 323: 1 product with a bill of materials
    int16_t eliminato = 0;        // 325: 1 deleted, 0 active

    static constexpr int length = 327;
    static constexpr auto fields = std::tuple{
        vb::text(&RecArticolo::codice, 15),         vb::text(&RecArticolo::descrizione, 40),
        vb::text(&RecArticolo::codicebarre, 13),    vb::text(&RecArticolo::um, 2),
        vb::text(&RecArticolo::categoria, 3),       vb::field(&RecArticolo::codiceiva),
        vb::field(&RecArticolo::prezzo1),           vb::field(&RecArticolo::prezzo2),
        vb::field(&RecArticolo::prezzoacquisto),    vb::field(&RecArticolo::valoremedio),
        vb::field(&RecArticolo::scortaminima),      vb::field(&RecArticolo::pezziconfezione),
        vb::field(&RecArticolo::disponibile),       vb::field(&RecArticolo::qtainiziale),
        vb::field(&RecArticolo::impegnato),         vb::field(&RecArticolo::ordinatoclienti),
        vb::field(&RecArticolo::ordinatofornitori), vb::field(&RecArticolo::valoreunitario),
        vb::field(&RecArticolo::qtaacquistata),     vb::field(&RecArticolo::qtavenduta),
        vb::field(&RecArticolo::importoacquisti),   vb::field(&RecArticolo::importovendite),
        vb::text(&RecArticolo::codfornitore1, 4),   vb::text(&RecArticolo::codfornitore2, 4),
        vb::text(&RecArticolo::codfornitore3, 4),   vb::text(&RecArticolo::ricarico1, 4),
        vb::text(&RecArticolo::ricarico2, 4),       vb::text(&RecArticolo::scontoacquisto, 4),
        vb::field(&RecArticolo::giacenzaperiodo),   vb::text(&RecArticolo::foto, 40),
        vb::text(&RecArticolo::locazione, 20),      vb::field(&RecArticolo::peso),
        vb::text(&RecArticolo::riservato, 20),      vb::field(&RecArticolo::prodotto),
        vb::field(&RecArticolo::eliminato)};
    // The figures the warehouse, order and purchase programs raise and lower by increments,
    // several at once: the stock, the quantities committed and ordered, the progressive
    // quantities and amounts of purchases and sales. A save that fails puts them back by
    // taking off its own increments, so that what another program added meanwhile stays.
    static constexpr auto runningTotals = std::tuple{
        &RecArticolo::disponibile,       &RecArticolo::impegnato,     &RecArticolo::ordinatoclienti,
        &RecArticolo::ordinatofornitori, &RecArticolo::qtaacquistata, &RecArticolo::qtavenduta,
        &RecArticolo::importoacquisti,   &RecArticolo::importovendite};
};
static_assert(vb::layoutMatches<RecArticolo>());

// Code index entry, `ambrelo.sra`: upper-case code (the marked stored code of a deleted
// article) and the article's record number; sorted while slot 3's changed flag is 0.
struct RecIndiceCod
{
    std::string codice; // 0, 15
    int16_t record = 0; // 15

    static constexpr int length = 17;
    static constexpr auto fields =
        std::tuple{vb::text(&RecIndiceCod::codice, 15), vb::field(&RecIndiceCod::record)};
};
static_assert(vb::layoutMatches<RecIndiceCod>());

// Barcode index entry, `ambrelo.srb`: written only by its rebuild, one entry per article in
// ascending order of the trimmed barcode (blank for deleted articles and those without one).
struct RecIndiceBar
{
    std::string codicebarre; // 0, 13
    int16_t record = 0;      // 13

    static constexpr int length = 15;
    static constexpr auto fields =
        std::tuple{vb::text(&RecIndiceBar::codicebarre, 13), vb::field(&RecIndiceBar::record)};
};
static_assert(vb::layoutMatches<RecIndiceBar>());

// Extended description, `ambrelo.prx`: ten lines of 50; it counts only when `marcatore` is 123.
struct RecDescrizione
{
    std::string riga1;     // 0, 50
    std::string riga2;     // 50, 50
    std::string riga3;     // 100, 50
    std::string riga4;     // 150, 50
    std::string riga5;     // 200, 50
    std::string riga6;     // 250, 50
    std::string riga7;     // 300, 50
    std::string riga8;     // 350, 50
    std::string riga9;     // 400, 50
    std::string riga10;    // 450, 50
    int16_t marcatore = 0; // 500: 123 the record holds a description

    static constexpr int length = 502;
    static constexpr auto fields =
        std::tuple{vb::text(&RecDescrizione::riga1, 50), vb::text(&RecDescrizione::riga2, 50),
                   vb::text(&RecDescrizione::riga3, 50), vb::text(&RecDescrizione::riga4, 50),
                   vb::text(&RecDescrizione::riga5, 50), vb::text(&RecDescrizione::riga6, 50),
                   vb::text(&RecDescrizione::riga7, 50), vb::text(&RecDescrizione::riga8, 50),
                   vb::text(&RecDescrizione::riga9, 50), vb::text(&RecDescrizione::riga10, 50),
                   vb::field(&RecDescrizione::marcatore)};
    static constexpr int16_t present = 123;
};
static_assert(vb::layoutMatches<RecDescrizione>());

} // namespace amb::records
