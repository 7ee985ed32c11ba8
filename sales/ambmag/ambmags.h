#pragma once
// The window `ambmags` ("Scarico di magazzino"): goods issued by hand, one issue movement per
// row with an article and a quantity, all carrying the stamp of the confirmation; a row that
// takes more than the stock left is posted only when the person agrees.

#include "sales/ambmag/movement_rows.h"

namespace ambmag {

class Ambmags : public MovementRows
{
public:
    explicit Ambmags(Program& program);
};

} // namespace ambmag
