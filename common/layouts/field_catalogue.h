#pragma once
// The printable fields of a document kind under their fixed numbers (`elencocampi`): field n
// is row n of the layout editor's list, record n of the layout file, and the value every
// program that prints the document prints at the position of record n. The numbering is the
// contract between the layout editor and the document programs: never renumber.
//
//     Catalogue c = buildCatalogue(1);          // invoice: 84 fields, 9 row columns
//     c.entry(85).tipo == "2"                   // start of the rows area
//
// Entries 1 to N are positioned fields (type "1", an x and a y), N + 1 and N + 2 the start and
// end of the rows area (type "2", a y only), N + 3 to N + 2 + C the row columns (type "3", an
// x only); entries above are empty.

#include <array>
#include <string>
#include <vector>

namespace amb::layouts {

struct CatalogueEntry
{
    std::string descrizione;
    std::string tipo; // "1", "2", "3", empty above the last entry
};

struct Catalogue
{
    int fields = 0;  // N
    int columns = 0; // C
    // Entries 0 to 100; entry 0 holds N and C as text.
    std::vector<CatalogueEntry> elencocampi = std::vector<CatalogueEntry>(101);

    const CatalogueEntry& entry(int n) const { return elencocampi[static_cast<size_t>(n)]; }
    // N + C + 2 when the kind has row columns, else N + 1: the last entry in use.
    int lastEntry() const { return columns > 0 ? fields + columns + 2 : fields + 1; }
};

// The catalogue of one of the eight kinds with a layout (1, 2, 3, 5, 6, 7, 9, 10); an empty
// one (no fields) for another number.
Catalogue buildCatalogue(int kind);

} // namespace amb::layouts
