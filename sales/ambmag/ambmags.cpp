/*
 * Sets up the shared rows window for issues, adding no behaviour.
 */
#include "sales/ambmag/ambmags.h"

#include "sales/ambmag/program.h"

namespace ambmag {

Ambmags::Ambmags(Program& program)
    : MovementRows(righeMagazzino(program), "ambmags", "Scarico di magazzino", true)
{
}

} // namespace ambmag
