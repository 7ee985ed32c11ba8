#include "sales/ambmag/ambmagc.h"

namespace ambmag {

Ambmagc::Ambmagc(Program& program) : MovementRows(program, "ambmagc", "Carico di magazzino", false)
{
}

} // namespace ambmag
