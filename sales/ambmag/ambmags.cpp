#include "sales/ambmag/ambmags.h"

namespace ambmag {

Ambmags::Ambmags(Program& program) : MovementRows(program, "ambmags", "Scarico di magazzino", true)
{
}

} // namespace ambmag
