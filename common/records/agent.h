#pragma once
// Agent archive `ambrelo.age`, record length 600, record n = agent n (1 .. count of counters
// slot 16), with its name index `ambrelo.srg` (RecIndice). Written only by the agent program
// `ambage`; read by its lists and analyses and by the issued-invoice programs, which find the
// agent of a customer by the link code. The bytes lie where the supplier record puts them
// (supplier.h); the spans agents do not use are kept as read.

#include "platform/vb/records.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace amb::records {

struct RecAgente
{
    std::string nome;              // 0, 40: key of the name index; mark 255 when deleted
    std::string intestazione;      // 40, 40
    std::string indirizzo;         // 80, 40
    std::string citta;             // 120, 40
    std::string cap;               // 160, 5
    std::string nomeamm;           // 165, 40
    std::string intestazioneamm;   // 205, 40
    std::string indirizzoamm;      // 245, 40
    std::string cittaamm;          // 285, 40
    std::string capamm;            // 325, 5
    std::string telefono1;         // 330, 15
    std::string telefono2;         // 345, 15
    std::string telefono3;         // 360, 15
    std::string partitaiva;        // 375, 11
    std::string codicefiscale;     // 386, 16
    std::string commissionPercent; // 402, 40: standard commission percentage as text
    std::string unused442;         // 442, 32
    std::string nazione;           // 474, 2
    std::string unused476;         // 476, 2
    std::string linkCode;          // 478, 4: number as text, matched with the customer's agente
    std::string banca;             // 482, 30
    std::string abi;               // 512, 5
    std::string cab;               // 517, 5
    std::string contocorrente;     // 522, 12
    std::string cin;               // 534, 1
    std::string email;             // 535, 40
    std::string unused575;         // 575, 2
    std::string iban;              // 577, 4
    std::string unused581;         // 581, 17
    int16_t eliminato = 0;         // 598: 1 deleted, 0 live

    static constexpr int length = 600;
    static constexpr auto fields = std::tuple{vb::text(&RecAgente::nome, 40),
                                              vb::text(&RecAgente::intestazione, 40),
                                              vb::text(&RecAgente::indirizzo, 40),
                                              vb::text(&RecAgente::citta, 40),
                                              vb::text(&RecAgente::cap, 5),
                                              vb::text(&RecAgente::nomeamm, 40),
                                              vb::text(&RecAgente::intestazioneamm, 40),
                                              vb::text(&RecAgente::indirizzoamm, 40),
                                              vb::text(&RecAgente::cittaamm, 40),
                                              vb::text(&RecAgente::capamm, 5),
                                              vb::text(&RecAgente::telefono1, 15),
                                              vb::text(&RecAgente::telefono2, 15),
                                              vb::text(&RecAgente::telefono3, 15),
                                              vb::text(&RecAgente::partitaiva, 11),
                                              vb::text(&RecAgente::codicefiscale, 16),
                                              vb::text(&RecAgente::commissionPercent, 40),
                                              vb::raw(&RecAgente::unused442, 32),
                                              vb::text(&RecAgente::nazione, 2),
                                              vb::raw(&RecAgente::unused476, 2),
                                              vb::text(&RecAgente::linkCode, 4),
                                              vb::text(&RecAgente::banca, 30),
                                              vb::text(&RecAgente::abi, 5),
                                              vb::text(&RecAgente::cab, 5),
                                              vb::text(&RecAgente::contocorrente, 12),
                                              vb::text(&RecAgente::cin, 1),
                                              vb::text(&RecAgente::email, 40),
                                              vb::raw(&RecAgente::unused575, 2),
                                              vb::text(&RecAgente::iban, 4),
                                              vb::raw(&RecAgente::unused581, 17),
                                              vb::field(&RecAgente::eliminato)};
};
static_assert(vb::layoutMatches<RecAgente>());

} // namespace amb::records
