#pragma once
// An F24 payment form's data file: record 1 of a random-access file of record length 4593,
// one form a file, written by the F24 program when it saves a form and by the VAT settlement
// when it hands a payment over (`ff24\$$iva-*.f24` of the company folder); read back by the F24
// program. Every field is text, left-aligned and blank-padded; a column of a section is one
// field of 20-character slots, row r (from 0) at characters 20r + 1 .. 20r + 20. Amounts are
// plain decimal text with a point. The F24 program turns any character below 32 into a blank
// when it reads a field, so fields never written may hold NUL bytes.

#include "platform/vb/records.h"

#include <string>
#include <tuple>

namespace amb::records {

// The marker of a complete data file.
inline constexpr const char* marcatoreF24 = "999";
// The width of one row slot of a section column.
inline constexpr int slotF24 = 20;

struct RecF24
{
    std::string marcatore;                // 0, 3: "999" in every complete F24 data file
    std::string banca;                    // 3, 60: bank (or post office) that receives the payment
    std::string agenzia;                  // 63, 60: its branch
    std::string provagenzia;              // 123, 2: province of the branch
    std::string codicefiscale;            // 125, 16: contributor's fiscal code
    std::string annodiverso;              // 141, 60: "X" when the tax year is not the calendar year
    std::string cognome;                  // 201, 60: surname, or name of the company or body
    std::string nome;                     // 261, 60: first name
    std::string sesso;                    // 321, 1: "M" or "F"
    std::string datanascita;              // 322, 10: date of birth as typed
    std::string comunenascita;            // 332, 60: municipality (or foreign state) of birth
    std::string provnascita;              // 392, 2: province of birth
    std::string indirizzo;                // 394, 60: fiscal domicile: street and number
    std::string comune;                   // 454, 60: fiscal domicile: municipality
    std::string prov;                     // 514, 2: fiscal domicile: province
    std::string codicefiscalecoobbligato; // 516, 16: fiscal code of the co-obligor
    std::string codiceidentificativo;     // 532, 16: identifier code of that person's role
    std::string erariotributo;            // 548, 120: Erario: tax codes, 6 slots of 20
    std::string erariorateazione;         // 668, 120: Erario: instalment or reference month
    std::string erarioanno;               // 788, 120: Erario: reference year
    std::string erariodebito;             // 908, 120: Erario: amount paid
    std::string erariocredito;            // 1028, 120: Erario: credit offset
    std::string codiceufficio;            // 1148, 5: Erario: office code
    std::string codiceatto;               // 1153, 20: Erario: deed code
    std::string inpssede;                 // 1173, 80: INPS: office code, 4 slots of 20
    std::string inpscausale;              // 1253, 80: INPS: contribution reason
    std::string inpsmatricola;            // 1333, 80: INPS: registration number
    std::string inpsperiodo;              // 1413, 80: INPS: reference period
    std::string inpsdebito;               // 1493, 80: INPS: amount paid
    std::string inpscredito;              // 1573, 80: INPS: credit offset
    std::string regionecodice;            // 1653, 80: Regions: region code, 4 slots of 20
    std::string regionetributo;           // 1733, 80: Regions: tax code
    std::string regionerateazione;        // 1813, 80: Regions: instalment or reference month
    std::string regioneanno;              // 1893, 80: Regions: reference year
    std::string regionedebito;            // 1973, 80: Regions: amount paid
    std::string regionecredito;           // 2053, 80: Regions: credit offset
    std::string imuente;          // 2133, 80: local taxes: body or municipality code, 4 slots of 20
    std::string imucontrassegni;  // 2213, 80: local taxes: marks and number of properties
    std::string imutributo;       // 2293, 80: local taxes: tax code
    std::string imurateazione;    // 2373, 80: local taxes: instalment or reference month
    std::string imuanno;          // 2453, 80: local taxes: reference year
    std::string imudebito;        // 2533, 80: local taxes: amount paid
    std::string imucredito;       // 2613, 80: local taxes: credit offset
    std::string imudetrazione;    // 2693, 80: local taxes: deduction, one value
    std::string inailsede;        // 2773, 80: INAIL: office code, 3 slots of 20
    std::string inailditta;       // 2853, 80: INAIL: firm code
    std::string inailcc;          // 2933, 80: INAIL: check code
    std::string inailriferimento; // 3013, 80: INAIL: reference number
    std::string inailcausale;     // 3093, 80: INAIL: reason
    std::string inaildebito;      // 3173, 80: INAIL: amount paid
    std::string inailcredito;     // 3253, 80: INAIL: credit offset
    std::string entecodice;       // 3333, 20: other bodies: body code
    std::string entesede;         // 3353, 40: other bodies: office code, 2 slots of 20
    std::string entecausale;      // 3393, 40: other bodies: contribution reason
    std::string enteposizione;    // 3433, 40: other bodies: position code
    std::string enteperiodo;      // 3473, 40: other bodies: reference period
    std::string entedebito;       // 3513, 40: other bodies: amount paid
    std::string entecredito;      // 3553, 40: other bodies: credit offset
    std::string datavers;         // 3593, 10: payment date "dd/mm/yyyy"
    std::string idoperazione;     // 3603, 20: operation identifier of the local-taxes section
    std::string riserva;          // 3623, 970: never read or written

    static constexpr int length = 4593;
    static constexpr auto fields = std::tuple{vb::text(&RecF24::marcatore, 3),
                                              vb::text(&RecF24::banca, 60),
                                              vb::text(&RecF24::agenzia, 60),
                                              vb::text(&RecF24::provagenzia, 2),
                                              vb::text(&RecF24::codicefiscale, 16),
                                              vb::text(&RecF24::annodiverso, 60),
                                              vb::text(&RecF24::cognome, 60),
                                              vb::text(&RecF24::nome, 60),
                                              vb::text(&RecF24::sesso, 1),
                                              vb::text(&RecF24::datanascita, 10),
                                              vb::text(&RecF24::comunenascita, 60),
                                              vb::text(&RecF24::provnascita, 2),
                                              vb::text(&RecF24::indirizzo, 60),
                                              vb::text(&RecF24::comune, 60),
                                              vb::text(&RecF24::prov, 2),
                                              vb::text(&RecF24::codicefiscalecoobbligato, 16),
                                              vb::text(&RecF24::codiceidentificativo, 16),
                                              vb::text(&RecF24::erariotributo, 120),
                                              vb::text(&RecF24::erariorateazione, 120),
                                              vb::text(&RecF24::erarioanno, 120),
                                              vb::text(&RecF24::erariodebito, 120),
                                              vb::text(&RecF24::erariocredito, 120),
                                              vb::text(&RecF24::codiceufficio, 5),
                                              vb::text(&RecF24::codiceatto, 20),
                                              vb::text(&RecF24::inpssede, 80),
                                              vb::text(&RecF24::inpscausale, 80),
                                              vb::text(&RecF24::inpsmatricola, 80),
                                              vb::text(&RecF24::inpsperiodo, 80),
                                              vb::text(&RecF24::inpsdebito, 80),
                                              vb::text(&RecF24::inpscredito, 80),
                                              vb::text(&RecF24::regionecodice, 80),
                                              vb::text(&RecF24::regionetributo, 80),
                                              vb::text(&RecF24::regionerateazione, 80),
                                              vb::text(&RecF24::regioneanno, 80),
                                              vb::text(&RecF24::regionedebito, 80),
                                              vb::text(&RecF24::regionecredito, 80),
                                              vb::text(&RecF24::imuente, 80),
                                              vb::text(&RecF24::imucontrassegni, 80),
                                              vb::text(&RecF24::imutributo, 80),
                                              vb::text(&RecF24::imurateazione, 80),
                                              vb::text(&RecF24::imuanno, 80),
                                              vb::text(&RecF24::imudebito, 80),
                                              vb::text(&RecF24::imucredito, 80),
                                              vb::text(&RecF24::imudetrazione, 80),
                                              vb::text(&RecF24::inailsede, 80),
                                              vb::text(&RecF24::inailditta, 80),
                                              vb::text(&RecF24::inailcc, 80),
                                              vb::text(&RecF24::inailriferimento, 80),
                                              vb::text(&RecF24::inailcausale, 80),
                                              vb::text(&RecF24::inaildebito, 80),
                                              vb::text(&RecF24::inailcredito, 80),
                                              vb::text(&RecF24::entecodice, 20),
                                              vb::text(&RecF24::entesede, 40),
                                              vb::text(&RecF24::entecausale, 40),
                                              vb::text(&RecF24::enteposizione, 40),
                                              vb::text(&RecF24::enteperiodo, 40),
                                              vb::text(&RecF24::entedebito, 40),
                                              vb::text(&RecF24::entecredito, 40),
                                              vb::text(&RecF24::datavers, 10),
                                              vb::text(&RecF24::idoperazione, 20),
                                              vb::text(&RecF24::riserva, 970)};
};
static_assert(vb::layoutMatches<RecF24>());

} // namespace amb::records
