#pragma once
// Customer archive `ambrelo.cli`, record length 752, record n = customer n (1 .. count of
// counters slot 1). Record 1 is the first customer entered; there is no header record.
// Written by the customer master `ambcli` (store, delete mark, recover, reorder, import) and by
// the supplier master's copy into the customers; read by nearly every document and listing
// program. A deleted customer keeps its record: `eliminato` = 1 and the deletion mark (the
// character of code 255) in front of `ragsoc1`.

#include "platform/vb/records.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace amb::records {

// Region of a final consumer (`regione`), in the order of the customer form's list.
enum class Regione : int16_t {
    Abruzzo = 0,
    Basilicata = 1,
    Bolzano = 2,
    Calabria = 3,
    Campania = 4,
    EmiliaRomagna = 5,
    FriuliVeneziaGiulia = 6,
    Lazio = 7,
    Liguria = 8,
    Lombardia = 9,
    Marche = 10,
    Molise = 11,
    Piemonte = 12,
    Puglia = 13,
    Sardegna = 14,
    Sicilia = 15,
    Toscana = 16,
    Trento = 17,
    Umbria = 18,
    ValleDAosta = 19,
    Veneto = 20,
    StatoEstero = 21,
};

// The price list of the customer's documents (`prezzo`), stored as one digit.
enum class PrezzoCliente : char {
    Prezzo1 = '0',
    Prezzo2 = '1',
};

struct RecCliente
{
    std::string ragsoc1;         // 0, 40: name, first line; source of the index key
    std::string ragsoc2;         // 40, 40
    std::string indirizzo;       // 80, 40
    std::string citta;           // 120, 40
    std::string cap;             // 160, 5
    std::string nomesec1;        // 165, 40: secondary address
    std::string nomesec2;        // 205, 40
    std::string indirizzosec;    // 245, 40
    std::string cittasec;        // 285, 40
    std::string capsec;          // 325, 5
    std::string telefono1;       // 330, 15
    std::string telefono2;       // 345, 15
    std::string telefono3;       // 360, 15
    std::string partitaiva;      // 375, 11
    std::string codicefiscale;   // 386, 16
    std::string vettore1;        // 402, 40
    std::string vettore2;        // 442, 40
    std::string vettore3;        // 482, 32
    std::string pa;              // 514, 1: "1" public administration
    std::string codiceufficio;   // 515, 6
    std::string nondifferibile;  // 521, 1: "1" VAT not deferrable
    std::string banca;           // 522, 36
    std::string ibanpaese;       // 558, 4
    std::string abi;             // 562, 5
    std::string cab;             // 567, 5
    std::string contocorrente;   // 572, 12
    int16_t pagamento = 0;       // 584: payment term 1 .. 60, 0 none
    int16_t agente = 0;          // 586: agent link code as a number, 0 none
    int16_t sconto1 = 0;         // 588
    int16_t sconto2 = 0;         // 590
    int16_t riba = 0;            // 592: 1 bank receipts are issued
    std::string contocliente;    // 594, 8: group 2, ledger 2, account 4
    std::string contoricavi;     // 602, 8
    std::string contoiva;        // 610, 8
    std::string contoesenti;     // 618, 8
    std::string suffissoiva;     // 626, 2: upper case
    std::string prezzo;          // 628, 1: "0" price 1, "1" price 2
    std::string postael;         // 629, 1
    std::string indrib;          // 630, 1
    std::string indeti;          // 631, 1
    std::string cin;             // 632, 1
    std::string note1;           // 633, 37
    std::string soggiva;         // 670, 1: anything but "0" holds a VAT number
    int16_t regione = 0;         // 671: Regione, 0 .. 21
    std::string note2;           // 673, 37
    std::string spesometro;      // 710, 1: anything but "0" is reported
    std::string consumatore;     // 711, 1: "1" final consumer
    int16_t sostituzioneiva = 0; // 712: 0 article's own VAT, 1 .. 24 replacement
    std::string email;           // 714, 36
    int16_t eliminato = 0;       // 750: 1 deleted, 0 live

    static constexpr int length = 752;
    static constexpr auto fields = std::tuple{vb::text(&RecCliente::ragsoc1, 40),
                                              vb::text(&RecCliente::ragsoc2, 40),
                                              vb::text(&RecCliente::indirizzo, 40),
                                              vb::text(&RecCliente::citta, 40),
                                              vb::text(&RecCliente::cap, 5),
                                              vb::text(&RecCliente::nomesec1, 40),
                                              vb::text(&RecCliente::nomesec2, 40),
                                              vb::text(&RecCliente::indirizzosec, 40),
                                              vb::text(&RecCliente::cittasec, 40),
                                              vb::text(&RecCliente::capsec, 5),
                                              vb::text(&RecCliente::telefono1, 15),
                                              vb::text(&RecCliente::telefono2, 15),
                                              vb::text(&RecCliente::telefono3, 15),
                                              vb::text(&RecCliente::partitaiva, 11),
                                              vb::text(&RecCliente::codicefiscale, 16),
                                              vb::text(&RecCliente::vettore1, 40),
                                              vb::text(&RecCliente::vettore2, 40),
                                              vb::text(&RecCliente::vettore3, 32),
                                              vb::text(&RecCliente::pa, 1),
                                              vb::text(&RecCliente::codiceufficio, 6),
                                              vb::text(&RecCliente::nondifferibile, 1),
                                              vb::text(&RecCliente::banca, 36),
                                              vb::text(&RecCliente::ibanpaese, 4),
                                              vb::text(&RecCliente::abi, 5),
                                              vb::text(&RecCliente::cab, 5),
                                              vb::text(&RecCliente::contocorrente, 12),
                                              vb::field(&RecCliente::pagamento),
                                              vb::field(&RecCliente::agente),
                                              vb::field(&RecCliente::sconto1),
                                              vb::field(&RecCliente::sconto2),
                                              vb::field(&RecCliente::riba),
                                              vb::text(&RecCliente::contocliente, 8),
                                              vb::text(&RecCliente::contoricavi, 8),
                                              vb::text(&RecCliente::contoiva, 8),
                                              vb::text(&RecCliente::contoesenti, 8),
                                              vb::text(&RecCliente::suffissoiva, 2),
                                              vb::text(&RecCliente::prezzo, 1),
                                              vb::text(&RecCliente::postael, 1),
                                              vb::text(&RecCliente::indrib, 1),
                                              vb::text(&RecCliente::indeti, 1),
                                              vb::text(&RecCliente::cin, 1),
                                              vb::text(&RecCliente::note1, 37),
                                              vb::text(&RecCliente::soggiva, 1),
                                              vb::field(&RecCliente::regione),
                                              vb::text(&RecCliente::note2, 37),
                                              vb::text(&RecCliente::spesometro, 1),
                                              vb::text(&RecCliente::consumatore, 1),
                                              vb::field(&RecCliente::sostituzioneiva),
                                              vb::text(&RecCliente::email, 36),
                                              vb::field(&RecCliente::eliminato)};
};
static_assert(vb::layoutMatches<RecCliente>());

} // namespace amb::records
