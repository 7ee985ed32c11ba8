#pragma once
// The stock cards of the articles: for each article, the quantities loaded and issued by its
// warehouse movements dated from a carry-forward start to the day before a period ("Riporto
// iniziale"), each movement of the period in the order they are stored, and the carried
// quantities plus those of the period ("A riportare"). Cancelled movements move nothing and
// are left out; a movement of any kind but 0 is an issue.
//
//     amb::archives::CardPeriod p{"20240101", "20241231", "20231201", false};
//     std::unordered_map<long, amb::archives::StockCard> cards;
//     if (!amb::archives::schedeArticoli(mag, movements, p, cards, 0)) ...mag could not be read

#include "common/records/movement.h"
#include "platform/vb/archive.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace amb::archives {

struct CardPeriod
{
    std::string dal;           // "yyyymmdd": the first day of the period
    std::string al;            // the last day of the period
    std::string riporto;       // the first day whose movements are carried
    bool soloDeposito = false; // only the movements of goods on deposit (origin 99)
};

// One movement of the period on a card.
struct CardMovement
{
    long numero = 0;         // its record number in ambrelo.mag
    std::string data;        // "yyyymmdd"
    std::string descrizione; // as stored
    bool carico = false;
    double quantita = 0;
};

struct StockCard
{
    double riportoCarichi = 0;
    double riportoScarichi = 0;
    std::vector<CardMovement> movimenti;
    double carichi() const;  // the carried loads and those of the period
    double scarichi() const; // the carried issues and those of the period
};

// The cards of movements 1 .. `movements` by article record number, one pass over the
// register; only article `article` when it is above 0. An article with no movement in the
// period has no card, whatever its carry-forward. False when a movement could not be read (the
// archive's Err names the file).
bool schedeArticoli(vb::Archive<records::RecMovMag>& mag, long movements, const CardPeriod& period,
                    std::unordered_map<long, StockCard>& out, long article = 0);

} // namespace amb::archives
