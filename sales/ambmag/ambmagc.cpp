#include "sales/ambmag/ambmagc.h"

#include "sales/ambmag/program.h"

namespace ambmag {

Ambmagc::Ambmagc(Program& program)
    : MovementRows(righeMagazzino(program), "ambmagc", "Carico di magazzino", false)
{
}

} // namespace ambmag
