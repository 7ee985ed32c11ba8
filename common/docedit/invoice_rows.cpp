#include "common/docedit/invoice_rows.h"

#include "platform/vb/strings.h"

#include <bit>
#include <cstdint>

namespace amb::docedit {

namespace {

using Celle = std::array<std::string, archives::invoiceRowCells>;

// A line's cells. padRight gives a text of the width exactly: longer ones are cut to it.
void celle(const RigaDoc& l, Celle& c)
{
    c = {archives::cellNumber(l.numart),
         vb::padRight(l.codice2, 15),
         vb::padRight(l.codice, 15),
         vb::padRight(l.descrizione, 60),
         vb::padRight(l.um, 2),
         archives::cellNumber(l.sconto1),
         archives::cellNumber(l.sconto2),
         archives::cellNumber(l.iva),
         archives::cellNumber(l.quantita),
         archives::cellNumber(l.prezzo)};
}

// Whether two lines have the same cells: the members they are made of alike, the numbers bit
// for bit (a negative zero has a text of its own).
bool stesseCelle(const RigaDoc& a, const RigaDoc& b)
{
    return a.numart == b.numart && a.sconto1 == b.sconto1 && a.sconto2 == b.sconto2 &&
           a.iva == b.iva &&
           std::bit_cast<std::uint64_t>(a.quantita) == std::bit_cast<std::uint64_t>(b.quantita) &&
           std::bit_cast<std::uint64_t>(a.prezzo) == std::bit_cast<std::uint64_t>(b.prezzo) &&
           a.codice2 == b.codice2 && a.codice == b.codice && a.descrizione == b.descrizione &&
           a.um == b.um;
}

} // namespace

void celleRighe(std::span<const RigaDoc> righe, archives::InvoiceRows& rows)
{
    const RigaDoc vuota;
    const RigaDoc* prima = nullptr;
    for (size_t r = 0; r < rows.righe.size(); ++r) {
        const RigaDoc& l = r < righe.size() ? righe[r] : vuota;
        // A line like the one before it (the empty lines after the last, mostly) takes its
        // cells as they are.
        if (prima && stesseCelle(l, *prima))
            rows.righe[r] = rows.righe[r - 1];
        else
            celle(l, rows.righe[r]);
        prima = &l;
    }
}

} // namespace amb::docedit
