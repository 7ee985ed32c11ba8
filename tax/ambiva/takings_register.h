#pragma once
// The takings of one month of a year by day, as the takings register shows them: per day the
// amounts of the 16 columns (sales VAT codes 1 to 8 from `amb<yyyy>.cor`, sales exemption codes
// 1 to 8 from `amb<yyyy>.crr`) and the day's note.
//
//     std::vector<ambiva::GiornoCorrispettivi> giorni;
//     vb::Err err;
//     if (!ambiva::leggiCorrispettivi(err, install, company, 2024, 3, giorni)) ...  // unreadable

#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <array>
#include <string>
#include <vector>

namespace ambiva {

struct GiornoCorrispettivi
{
    // Columns 1 to 16; index 0 unused.
    std::array<double, 17> importo{};
    // The `.cor` note, 40 characters as stored.
    std::string nota;
};

// The days of a month: 30 for April, June, September and November; for February 29 when the
// year divides by 4, else 28; 31 for the others.
int giorniDelMese(int mese, int anno);

// The days 1 .. giorniDelMese of `mese` of `anno`, record (m - 1) x 31 + d of both files. A
// missing file gives zero amounts (and a blank note); a file that cannot be read gives false,
// the error naming it, and no days.
[[nodiscard]] bool leggiCorrispettivi(vb::Err& err, const vb::Installation& install, int company,
                                      int anno, int mese, std::vector<GiornoCorrispettivi>& giorni);

} // namespace ambiva
