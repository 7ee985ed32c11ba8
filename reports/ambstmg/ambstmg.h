#pragma once
// The main window of the warehouse journal: the period `text1`(0) / (1) and the carry-forward
// start `text1`(2), and the journal: "Riporto", the movements of the period, "A riportare".
// Button 4 fills it; print and PDF give its movements page by page, each page opening with
// "Riporto" and closing with "A riportare" (giornalemagazzino.pdf).

#include "common/reportprogram/report_program.h"

#include <array>
#include <span>
#include <string>

namespace ambstmg {

class Program;

// The quantities of the journal: the carried ones, and the carried plus the period's.
struct Totali
{
    double carichi = 0;
    double scarichi = 0;
};

class Ambstmg : public amb::reportprogram::FrameWindow
{
public:
    explicit Ambstmg(Program& program);

    forms::Label xx_versione{*this, "xx_versione", {12600, 60, 2000, 255}, nullptr, "U.15.1"};
    forms::Label Label2{*this, "Label2", {11040, 6840, 2000, 255}, nullptr, "Dalla data"};
    forms::Label Label3{*this, "Label3", {11040, 7140, 2000, 255}, nullptr, "Alla data"};
    forms::Label Label4{
        *this, "Label4", {11040, 7440, 2000, 255}, nullptr, "Riporto calcolato dal"};
    forms::ControlArray<forms::DatePicker> text1{
        *this, "text1", 3, [](int i) {
            return forms::Rect{13140, 6780 + i * 300, 1515, 285};
        }};

    // Fills the grid (button 4, the start).
    void elaboragiornalemag();
    void elabora() override { elaboragiornalemag(); }
    void stampa(int modo) override { stampagiornalemag(modo); }
    // The movement rows on paper or in the print file (1), the totals carried over each page.
    void stampagiornalemag(int modo);
    const Totali& riportati() const { return riporto_; }

protected:
    std::span<const amb::report::GridColumn> colonne() const override;
    std::span<const amb::report::ListingColumn> colonneStampa() const override;
    std::span<forms::DatePicker* const> date() override;
    void avviata() override;

private:
    std::array<forms::DatePicker*, 3> date_{};
    Totali riporto_;
};

} // namespace ambstmg
