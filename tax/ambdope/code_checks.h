#pragma once
// The checks of the communication's codes: an Italian tax code or VAT number by its length and
// check character (`controllacf`), and the four identification codes of the front page
// (`controllafrontespizio`).

#include "common/archives/communication_front_page.h"

#include <string>

namespace ambdope {

using amb::archives::Frontespizio;
using amb::archives::cfFornitore;
using amb::archives::cfObbligato;
using amb::archives::cfSoggetto;
using amb::archives::partitaIvaSoggetto;

enum class TipoCodice : int {
    CodiceFiscale = 1, // 16 characters by the check letter, or 11 by the check digit
    PartitaIva = 2,    // 11 characters by the check digit
};

// 1 right, 0 right length and wrong check character, -1 wrong length, -2 empty (blanks only).
// The code is trimmed; a tax code is also taken in capitals.
int controllacf(TipoCodice tipo, const std::string& codice);

// The name of the first wrong code of the front page in the order "Codice fiscale del
// fornitore", "Codice fiscale del soggetto obbligato", "Partita iva", "Codice fiscale" of the
// subject; empty when all four pass.
std::string controllafrontespizio(const Frontespizio& f);

} // namespace ambdope
