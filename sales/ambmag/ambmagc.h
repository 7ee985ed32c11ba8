#pragma once
// The window `ambmagc` ("Carico di magazzino"): goods loaded by hand, one receipt movement per
// row with an article and a quantity, at the price its row shows; each article's stock grows
// by its rows and its average value follows the stock-at-cost rule of every load.

#include "common/docedit/movement_rows.h"

namespace ambmag {

class Program;

class Ambmagc : public amb::docedit::MovementRows
{
public:
    explicit Ambmagc(Program& program);

protected:
    void completa(amb::records::RecMovMag& m, const amb::docedit::RigaDoc& l) const override;
    void completa(amb::archives::MovementChange& change) const override;
};

} // namespace ambmag
