#pragma once
// The window `ambmags` ("Scarico di magazzino"): goods issued by hand, one issue movement per
// row with an article and a quantity, all carrying the stamp of the confirmation; a row that
// takes more than the stock left is posted only when the person agrees.

#include "common/docedit/movement_rows.h"

namespace ambmag {

class Program;

class Ambmags : public amb::docedit::MovementRows
{
public:
    explicit Ambmags(Program& program);
};

} // namespace ambmag
