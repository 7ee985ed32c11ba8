#pragma once
// The main window of the sales and purchase statistics: the filters of the shared window and
// the articles whose progressive value is not 0, with the quantity column "Venduto" or
// "Acquistato" (statisticavendite.pdf, statisticaacquisti.pdf).

#include "common/reportprogram/sold_goods.h"
#include "reports/ambstmt/program.h"

namespace ambstmt {

class Ambstmt : public amb::reportprogram::SoldGoodsWindow
{
public:
    Ambstmt(Program& program, Statistica statistica);

    // Fills the grid (button 4, the start).
    void elaborastatistica();
    void elabora() override { elaborastatistica(); }
    Statistica statistica() const { return statistica_; }

private:
    Statistica statistica_;
};

} // namespace ambstmt
