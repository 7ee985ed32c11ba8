#pragma once
// Goods-granted subjects `ambrelo.soc`, record length 521, record n = subject n (1 .. count of
// counters slot 22), with the name index `ambrelo.srs` (62) and the goods `ambrelo.ben` (513):
// subject n owns the 200 goods records (n - 1) x 200 + 1 .. n x 200. Written only by the
// goods-granted program `ambdben`. A deleted subject keeps its record and its goods:
// `eliminato` = 1 and the byte 255 in front of `denominazione`.

#include "platform/vb/records.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace amb::records {

struct RecSoggetto
{
    std::string denominazione;   // 0, 60: key of the name index
    std::string nomepersona;     // 60, 24
    std::string sesso;           // 84, 1: "0" male, "1" female or not a person
    std::string comunedomicilio; // 85, 40
    std::string provdomicilio;   // 125, 2
    std::string datanascita;     // 127, 10: dd/mm/yyyy or blanks
    std::string luogonascita;    // 137, 40
    std::string provnascita;     // 177, 2
    std::string statoestero;     // 179, 4
    std::string qualifica;       // 183, 2: "0" .. "9", 0-3 users, 4-9 grantors
    std::string personafisica;   // 185, 1: "1" natural person
    std::string codicefiscale;   // 186, 16
    std::string cfsocio;         // 202, 16
    std::string elencasoggetto;  // 218, 1: "1" goes into the communication file
    std::string riservato;       // 219, 300
    int16_t eliminato = 0;       // 519: 1 deleted, 0 active

    static constexpr int length = 521;
    static constexpr auto fields = std::tuple{
        vb::text(&RecSoggetto::denominazione, 60), vb::text(&RecSoggetto::nomepersona, 24),
        vb::text(&RecSoggetto::sesso, 1),          vb::text(&RecSoggetto::comunedomicilio, 40),
        vb::text(&RecSoggetto::provdomicilio, 2),  vb::text(&RecSoggetto::datanascita, 10),
        vb::text(&RecSoggetto::luogonascita, 40),  vb::text(&RecSoggetto::provnascita, 2),
        vb::text(&RecSoggetto::statoestero, 4),    vb::text(&RecSoggetto::qualifica, 2),
        vb::text(&RecSoggetto::personafisica, 1),  vb::text(&RecSoggetto::codicefiscale, 16),
        vb::text(&RecSoggetto::cfsocio, 16),       vb::text(&RecSoggetto::elencasoggetto, 1),
        vb::text(&RecSoggetto::riservato, 300),    vb::field(&RecSoggetto::eliminato)};
};
static_assert(vb::layoutMatches<RecSoggetto>());

// Subject name index entry, `ambrelo.srs`.
struct RecIndiceSog
{
    std::string chiave; // 0, 60: upper-case name; the stored marked name of a deleted subject
    int16_t numero = 0; // 60: record number in `ambrelo.soc`

    static constexpr int length = 62;
    static constexpr auto fields =
        std::tuple{vb::text(&RecIndiceSog::chiave, 60), vb::field(&RecIndiceSog::numero)};
};
static_assert(vb::layoutMatches<RecIndiceSog>());

// Kind of good (`tipobene`), stored as one digit.
enum class TipoBene : char {
    Autovettura = '0',
    AltroVeicolo = '1',
    UnitaDaDiporto = '2',
    Aeromobile = '3',
    Immobile = '4',
    Altro = '5',
};

// State of a goods slot and type of use (`utilizzo`), stored as one digit.
enum class Utilizzo : char {
    Vuoto = '0',
    Esclusivo = '1',
    NonEsclusivo = '2',
    Subentrante = '3',
    InEliminazione = '9',
};

// Kind of contract (`contratto`), stored as one digit.
enum class Contratto : char {
    Comodato = '0',
    CasoDUso = '1',
    Altro = '2',
    Finanziamento = '3',
    Capitalizzazione = '4',
};

// A good granted to a subject, `ambrelo.ben`.
struct RecBene
{
    std::string descrizione;          // 0, 60
    std::string corrispettivo;        // 60, 10: amount as typed
    std::string valoremercato;        // 70, 10
    std::string importofinanziamento; // 80, 10
    std::string datasubentro;         // 90, 10
    std::string datainizio;           // 100, 10
    std::string datafine;             // 110, 10
    std::string datafinanziamento;    // 120, 10
    std::string telaio;               // 130, 17
    std::string metri;                // 147, 3
    std::string potenzakw;            // 150, 5
    std::string comune;               // 155, 40
    std::string provincia;            // 195, 2
    std::string foglio;               // 197, 6
    std::string particella;           // 203, 6
    std::string elencabene;           // 209, 1
    std::string tipobene;             // 210, 1: TipoBene
    std::string utilizzo;             // 211, 1: Utilizzo
    std::string contratto;            // 212, 1: Contratto
    std::string riservato;            // 213, 300

    static constexpr int length = 513;
    static constexpr auto fields = std::tuple{
        vb::text(&RecBene::descrizione, 60),   vb::text(&RecBene::corrispettivo, 10),
        vb::text(&RecBene::valoremercato, 10), vb::text(&RecBene::importofinanziamento, 10),
        vb::text(&RecBene::datasubentro, 10),  vb::text(&RecBene::datainizio, 10),
        vb::text(&RecBene::datafine, 10),      vb::text(&RecBene::datafinanziamento, 10),
        vb::text(&RecBene::telaio, 17),        vb::text(&RecBene::metri, 3),
        vb::text(&RecBene::potenzakw, 5),      vb::text(&RecBene::comune, 40),
        vb::text(&RecBene::provincia, 2),      vb::text(&RecBene::foglio, 6),
        vb::text(&RecBene::particella, 6),     vb::text(&RecBene::elencabene, 1),
        vb::text(&RecBene::tipobene, 1),       vb::text(&RecBene::utilizzo, 1),
        vb::text(&RecBene::contratto, 1),      vb::text(&RecBene::riservato, 300)};
    static constexpr int slotsPerSubject = 200;
};
static_assert(vb::layoutMatches<RecBene>());

} // namespace amb::records
