#pragma once
// The main window of the chart listing: the level (groups, ledgers, accounts) of the outline by
// group, the order (by group or by account), "Escludi i clienti ed i fornitori", the list and,
// in account order, the sort buttons under "Conto" and "Descrizione conto". Every change of
// level, order or exclusion fills the list again; print and PDF (pianodeiconti.pdf) give the
// grid in the order shown.

#include "common/reportprogram/report_program.h"

#include <array>
#include <span>
#include <string>

namespace ambstip {

class Program;

class Ambstip : public amb::reportprogram::FrameWindow
{
public:
    explicit Ambstip(Program& program);

    forms::ControlArray<forms::CommandButton> srx{
        *this, "srx", 4, [](int i) {
            return forms::Rect{240 + i * 1500, 6600, 1500, 300};
        }};
    forms::Frame live{*this, "live", {240, 7020, 5400, 420}};
    forms::ControlArray<forms::OptionButton> opz{
        *this, "opz", 3,
        [](int i) {
            return forms::Rect{120 + i * 1750, 120, 1700, 255};
        },
        &live};
    forms::Frame Frame1{*this, "Frame1", {5880, 7020, 5200, 420}};
    forms::ControlArray<forms::OptionButton> orga{
        *this, "orga", 2,
        [](int i) {
            return forms::Rect{120 + i * 2500, 120, 2400, 255};
        },
        &Frame1};
    forms::CheckBox escludi{
        *this, "escludi", {11300, 7110, 3400, 255}, nullptr, "Escludi i clienti ed i fornitori"};

    // 1 groups, 2 ledgers, 3 accounts: the level of the last fill.
    int livellopiano = 1;
    // Fills the grid from the chart (button 4 and every option).
    void elaborapiano();
    void elabora() override { elaborapiano(); }
    bool perConto() const { return orga[1].value(); }

protected:
    std::span<const amb::report::GridColumn> colonne() const override;
    std::span<const amb::report::ListingColumn> colonneStampa() const override;
    void avviata() override;

private:
    void leggetabelle();
    void orga_Click(int index);
    void srx_Click(int index);

    // The customers' and suppliers' group and ledger as numbers (GGMM), 0 when not set.
    std::array<double, 2> mastriclifor_{};
    bool impostando_ = false;
};

} // namespace ambstip
