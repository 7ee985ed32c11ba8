#pragma once
// The one writer of warehouse movements and of the stock fields of an article.
//
//     std::string failed;
//     auto at = amb::archives::addIssue(tot, mag, art, movement, value);
//     if (!at) ...at.full: 32,767 movements; else at.failed names the file...
//
// A movement goes in at count + 1 of counters slot 11 under the slot's lock, the count and
// the changed flag written with it, so two programs never take the same record and the count
// on file always covers the movements written. An article's stock fields change under the
// article record's lock.

#include "common/archives/counters_file.h"
#include "common/records/article.h"
#include "common/records/movement.h"
#include "platform/vb/archive.h"

#include <string>

namespace amb::archives {

inline constexpr const char* movementsFullMessage =
    "L'archivio dei movimenti di magazzino è pieno (32.767 movimenti): i movimenti del "
    "documento non possono essere registrati";

struct MovementPlace
{
    long recordNumber = 0; // where the movement went; 0 when it was not added
    bool full = false;     // refused: the archive holds 32,767 movements
    std::string failed;    // the file that could not be written (the movements file when full)
    bool readFailed = false; // `failed` could not be read (the article file)
    explicit operator bool() const { return recordNumber > 0; }
};

// Whether `more` movements still fit after the count on file.
bool movementsFit(CountersFile& tot, long more);

// Adds a movement; nothing reaches the slot when the record could not be written.
MovementPlace addMovement(CountersFile& tot, vb::Archive<records::RecMovMag>& mag,
                          const records::RecMovMag& movement);

// Adds the movement of an issue and, with it, takes its quantity off the article's available
// quantity, adds it to the quantity sold and adds `value` to the sales amount. The article is
// changed inside the movement's insert: when its write fails the count stays as it was and the
// movement written past it is never read.
MovementPlace addIssue(CountersFile& tot, vb::Archive<records::RecMovMag>& mag,
                       vb::Archive<records::RecArticolo>& art, const records::RecMovMag& movement,
                       double value);

// Adds `stock` to article n's available quantity, `sold` to its quantity sold and `value` to
// its sales amount, under the record's lock; the committed quantity is left alone. An article
// the file does not hold is not written and counts as done. False, with `failed` the article
// file, when the lock cannot be taken, the record cannot be read (`readFailed` then set) or the
// write fails.
bool changeStock(vb::Archive<records::RecArticolo>& art, long n, double stock, double sold,
                 double value, std::string& failed, bool& readFailed);

} // namespace amb::archives
