#pragma once
// The CSV export of the list (`esportadati`): one line per row of the list that holds
// something in its headed columns (9 analytic, 10 aggregated), the heading row first; each
// value is the cell's text without outer blanks between double quotes, a quote inside it
// doubled, values parted by commas, lines ended by CR LF, Windows-1252.

#include "tax/ambdope/elenco.h"

#include <string>
#include <vector>

namespace ambdope {

std::vector<std::string> righeEsportazione(const Elenco& elenco);

} // namespace ambdope
