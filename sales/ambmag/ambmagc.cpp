#include "sales/ambmag/ambmagc.h"

#include "common/printing/number_format.h"
#include "sales/ambmag/program.h"

namespace ambmag {

Ambmagc::Ambmagc(Program& program)
    : MovementRows(righeMagazzino(program), "ambmagc", "Carico di magazzino", false)
{
}

void Ambmagc::completa(amb::records::RecMovMag& m, const amb::docedit::RigaDoc& l) const
{
    // The movement keeps the price its row shows and counts in the totals.
    m.prezzo = l.prezzo;
}

void Ambmagc::completa(amb::archives::MovementChange& change) const
{
    // Not a purchase (no supplier, no progressives): the load moves the stock and the average.
    const amb::printing::Settings& s = context_.settings;
    change.arrotprezzo = [&s](double p) { return amb::printing::arrotprezzo(s, p); };
}

} // namespace ambmag
