#pragma once
// The program's listings of a grid: rows 1 .. righe - 1 (those `presa` takes), tabstampa entry
// k filled from grid column k - 1, on the printer after "Iniziare la stampa?" or into the print
// file and then the PDF program making `prospetto.pdf` in the window's PDF folder, whose
// message comes only once the program was started. Every list of this program is laid out as
// its earlier revision did it: the classic layout, no rules or coloured cells, kind-1 amounts
// whole in lire.

#include "common/report/listing_print.h"
#include "tax/ambkracc/withholding_cards.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace forms {
class FlexGrid;
}

namespace ambkracc {

class Program;

struct Elenco
{
    std::string domanda; // the title of the printer's question
    std::string titolo;  // the report title on every page
    std::span<const amb::report::ListingColumn> colonne;
    int inUso = -1; // the columns printed, all of them when negative
};

void stampagriglia(Program& program, forms::FlexGrid& grid, int righe,
                   amb::report::Destination destination, const Elenco& elenco,
                   const std::string& cartellapdf, const std::function<bool(int)>& presa = {});

// Fills the grid, hidden meanwhile, from row 1 with `righe` (their last row a totals row), sets
// `numerorighe` to the rows in use with the heading and leaves at least 28 rows, striped when
// the settings ask for it. Rows beyond the 25,000 the grid holds are left out, the totals row
// kept last, and the person is told that the list was cut.
void riempigriglia(Program& program, forms::FlexGrid& grid, std::vector<RigaGriglia> righe,
                   int& numerorighe);

} // namespace ambkracc
