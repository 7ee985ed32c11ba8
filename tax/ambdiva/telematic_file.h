#pragma once
// The telematic file of the annual VAT communication `ambrelo.txt`, supply "IVC10": three
// records of 1900 characters (one byte each, Windows-1252) each ending "A" CR LF: A (the
// sender), B (the communication: contributor, declarant, intermediary and the eighteen amounts
// as their boxes hold them) and Z (the trailer, one B record).

#include "tax/ambdiva/communication.h"

#include <string>

namespace ambdiva {

inline constexpr const char* fileTelematico = "ambrelo.txt";
inline constexpr int lunghezzaRecord = 1900;

// The name of the first field that keeps the file from being written, empty when none: the
// sender's tax code ("Codice fiscale fornitore") and the contributor's ("Codice fiscale
// contribuente") must be an Italian tax code or VAT number with its check character.
std::string controllacampi(const Comunicazione& c);

// The three records; `produttore` is the software producer's tax code (positions 74 to 84 of
// record B).
std::string creafiletelematico(const Comunicazione& c, const std::string& produttore);

// An amount as the file holds it: the box's text without outer blanks, right-aligned on 11
// characters with blanks, its last 11 characters when longer.
std::string importoTelematico(const std::string& box);

} // namespace ambdiva
