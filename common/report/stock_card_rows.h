#pragma once
// The rows of a stock card as the card windows show them: "Riporto iniziale" with the carried
// quantities, one row per movement of the period, "A riportare" with the carried quantities
// plus the period's, then one empty row. Each row's cells are the movement's record number,
// date dd/mm/yyyy, description, load and issue (a quantity of 0 left empty).

#include "common/archives/stock_card.h"
#include "common/printing/settings.h"

#include <array>
#include <string>
#include <vector>

namespace amb::report {

using StockCardRow = std::array<std::string, 5>;

std::vector<StockCardRow> righeScheda(const printing::Settings& settings,
                                      const archives::StockCard& card);
// The same from a card no longer needed: its descriptions are moved into the rows.
std::vector<StockCardRow> righeScheda(const printing::Settings& settings,
                                      archives::StockCard&& card);

} // namespace amb::report
