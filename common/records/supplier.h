/*
 * Maps the 600-byte supplier record to named members and back. The table `fields` drives both
 * directions: decoding cuts the stored bytes in the order and widths listed there, and encoding
 * writes the members out the same way. A field's place is therefore the sum of the widths before
 * it, and the offsets noted beside the members are notes for the reader. Texts come out of
 * decoding with their padding blanks, so callers trim them before comparing or converting. The
 * compile-time check after the struct ties the table to the declared length.
 */
#pragma once
// Supplier archive `ambrelo.for`, record length 600, record n = supplier n (1 .. count of
// counters slot 2), with its name index `ambrelo.srf` (RecIndice). Written by the supplier
// master `ambfor`; read by received invoices, payments, supplier orders, ledger, VAT, listings.
// A deleted supplier keeps its record: `eliminato` = 1 and the character of code 255 in front
// of `nome`. The agent archive has the same length with its own field meanings (agent.h).

#include "platform/vb/records.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace amb::records {

// The price proposed in the supplier's documents (`tipoprezzo`), stored as one digit.
enum class TipoPrezzo : char {
    // The enumerators are the stored characters, not small numbers: '2' is code 50. A stored text
    // is compared by casting its first character, as in static_cast<TipoPrezzo>(f.tipoprezzo[0]);
    // a blank matches none of the three.
    Vendita1MenoSconto = '0',
    Vendita2MenoSconto = '1',
    Acquisto = '2',
};

// A default-constructed record has empty texts and zero numbers.
struct RecFornitore
{
    std::string nome;                // 0, 40: key of the name index
    std::string intestazione;        // 40, 40
    std::string indirizzo;           // 80, 40
    std::string citta;               // 120, 40
    std::string cap;                 // 160, 5
    std::string nomeamm;             // 165, 40: administrative office
    std::string intestazioneamm;     // 205, 40
    std::string indirizzoamm;        // 245, 40
    std::string cittaamm;            // 285, 40
    std::string capamm;              // 325, 5
    std::string telefono1;           // 330, 15
    std::string telefono2;           // 345, 15
    std::string telefono3;           // 360, 15
    std::string partitaiva;          // 375, 11
    std::string codicefiscale;       // 386, 16
    // Text, although it holds a number: "12" comes back followed by 38 blanks. The agent archive
    // keeps a commission percentage in these same 40 bytes, so decode a record with the type of
    // its own archive.
    std::string pagamento;           // 402, 40: payment term 1 .. 60 as decimal digits
    // The account codes stay text because their exact characters matter: "02030001" would lose its
    // leading zero as a number, and a form with inner blanks such as "6 1 15  " has to come back
    // unchanged.
    std::string contofornitore;      // 442, 8
    std::string contocosti;          // 450, 8
    std::string contoiva;            // 458, 8
    std::string contoesenti;         // 466, 8
    std::string nazione;             // 474, 2
    std::string etichettesecondario; // 476, 1
    std::string postaelettronica;    // 477, 1
    std::string codicearticoli;      // 478, 4
    std::string banca;               // 482, 30
    std::string abi;                 // 512, 5
    std::string cab;                 // 517, 5
    std::string contocorrente;       // 522, 12
    std::string cin;                 // 534, 1
    std::string email;               // 535, 40
    std::string spesometro;          // 575, 1
    std::string soggettoiva;         // 576, 1
    // Room for the country and check digits, as in "IT60". In an Italian IBAN the CIN, ABI, CAB
    // and account number follow, and they have their own fields above: 4 + 1 + 5 + 5 + 12 = 27
    // characters.
    std::string iban;                // 577, 4
    // Sits at an odd offset: the stored record is packed without alignment, so it can't be read by
    // laying a plain C++ struct over the bytes.
    int16_t clientecopia = 0;        // 581: customer record of the copy, 0 never copied
    std::string ivanondifferibile;   // 583, 1
    // Signed whole number: -2 is stored and read back as -2, while a fraction has no place here.
    int16_t sconto1 = 0;             // 584
    int16_t sconto2 = 0;             // 586
    std::string tipoprezzo;          // 588, 1: "0" sale 1, "1" sale 2, "2" purchase price
    // May contain zero bytes, so handle it by its length of 9 and not as a zero-terminated string.
    std::string riservato;           // 589, 9: kept byte for byte
    int16_t eliminato = 0;           // 598: 1 deleted, 0 live

    static constexpr int length = 600;
    // Keep this order and these widths: widening `cap` from 5 to 6, for example, would move
    // `nomeamm` from 165 to 166 and shift the fields after it, making existing archives
    // unreadable.
    static constexpr auto fields = std::tuple{vb::text(&RecFornitore::nome, 40),
                                              vb::text(&RecFornitore::intestazione, 40),
                                              vb::text(&RecFornitore::indirizzo, 40),
                                              vb::text(&RecFornitore::citta, 40),
                                              vb::text(&RecFornitore::cap, 5),
                                              vb::text(&RecFornitore::nomeamm, 40),
                                              vb::text(&RecFornitore::intestazioneamm, 40),
                                              vb::text(&RecFornitore::indirizzoamm, 40),
                                              vb::text(&RecFornitore::cittaamm, 40),
                                              vb::text(&RecFornitore::capamm, 5),
                                              vb::text(&RecFornitore::telefono1, 15),
                                              vb::text(&RecFornitore::telefono2, 15),
                                              vb::text(&RecFornitore::telefono3, 15),
                                              vb::text(&RecFornitore::partitaiva, 11),
                                              vb::text(&RecFornitore::codicefiscale, 16),
                                              vb::text(&RecFornitore::pagamento, 40),
                                              vb::text(&RecFornitore::contofornitore, 8),
                                              vb::text(&RecFornitore::contocosti, 8),
                                              vb::text(&RecFornitore::contoiva, 8),
                                              vb::text(&RecFornitore::contoesenti, 8),
                                              vb::text(&RecFornitore::nazione, 2),
                                              vb::text(&RecFornitore::etichettesecondario, 1),
                                              vb::text(&RecFornitore::postaelettronica, 1),
                                              vb::text(&RecFornitore::codicearticoli, 4),
                                              vb::text(&RecFornitore::banca, 30),
                                              vb::text(&RecFornitore::abi, 5),
                                              vb::text(&RecFornitore::cab, 5),
                                              vb::text(&RecFornitore::contocorrente, 12),
                                              vb::text(&RecFornitore::cin, 1),
                                              vb::text(&RecFornitore::email, 40),
                                              vb::text(&RecFornitore::spesometro, 1),
                                              vb::text(&RecFornitore::soggettoiva, 1),
                                              vb::text(&RecFornitore::iban, 4),
                                              vb::field(&RecFornitore::clientecopia),
                                              vb::text(&RecFornitore::ivanondifferibile, 1),
                                              vb::field(&RecFornitore::sconto1),
                                              vb::field(&RecFornitore::sconto2),
                                              vb::text(&RecFornitore::tipoprezzo, 1),
                                              vb::raw(&RecFornitore::riservato, 9),
                                              vb::field(&RecFornitore::eliminato)};
};
// Stops the build when the table and the struct disagree, before a wrong layout can reach stored
// data.
static_assert(vb::layoutMatches<RecFornitore>());

} // namespace amb::records
