#pragma once
// The two instalment lists of the certificates side, as the rows of their grids (columns 0 to
// 6, amounts formatted):
//   the detail cards (elaboradettaglioritenute): per customer or supplier in name order within
//   a name range, its invoices' instalments, a total row and an empty row; a grand total last.
//   The previous year's invoices go to the company's party with the same VAT number (else tax
//   code), after its own; those of a previous year's party with none get a card of their own,
//   after the others.
//   the withholding list (elaboraritenute): every instalment in archive order, the company's
//   invoices and then the previous year's (names from that company's parties), the totals row
//   last.
// Both are built from the one selection of invoices carrying withholding.

#include "common/report/report_window.h"
#include "tax/ambkracc/racc_files.h"

#include <array>
#include <string>
#include <vector>

namespace amb::printing {
class Settings;
}

namespace ambkracc {

using RigaGriglia = std::array<std::string, 7>;

struct FiltroSchede
{
    amb::report::NameRange nomi;
    std::string dal; // yyyymmdd
    std::string al;
    bool scd = false; // only the instalments falling due in the period
};

// The rows of the cards, grand total included (the last row). False when an archive could not
// be read: the program's Err names the file.
[[nodiscard]] bool elaboradettaglioritenute(const amb::printing::Settings& settings,
                                            RaccFiles& files, const FiltroSchede& filtro,
                                            std::vector<RigaGriglia>& rows);

struct FiltroElenco
{
    std::string dal; // yyyymmdd
    std::string al;
    bool scd = false; // only the instalments falling due in the period
    bool rac = false; // only the instalments not paid yet
};

// The rows of the list, totals row included (the last row).
[[nodiscard]] bool elaboraritenute(const amb::printing::Settings& settings, RaccFiles& files,
                                   const FiltroElenco& filtro, std::vector<RigaGriglia>& rows);

} // namespace ambkracc
