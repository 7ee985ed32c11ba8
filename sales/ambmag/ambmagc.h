#pragma once
// The window `ambmagc` ("Carico di magazzino"): goods loaded by hand, one receipt movement per
// row with an article and a quantity; the stock of each article grows by its rows.

#include "common/docedit/movement_rows.h"

namespace ambmag {

class Program;

class Ambmagc : public amb::docedit::MovementRows
{
public:
    explicit Ambmagc(Program& program);
};

} // namespace ambmag
