#pragma once
// The main window of the warehouse movements list: the period `text1`, the description filter
// `Text2`, the names box `clifor` and the list with its total row.

#include "common/reportprogram/report_program.h"

#include <array>
#include <span>
#include <string>

namespace ambstmm {

class Program;

class Ambstmm : public amb::reportprogram::FrameWindow
{
public:
    explicit Ambstmm(Program& program);

    forms::Label Label1{*this, "Label1", {240, 7020, 1000, 255}, nullptr, "Dalla data"};
    forms::Label Label2{*this, "Label2", {240, 7380, 1000, 255}, nullptr, "Alla data"};
    forms::ControlArray<forms::DatePicker> text1{
        *this, "text1", 2, [](int i) {
            return forms::Rect{1300, 6960 + i * 360, 1515, 285};
        }};
    forms::Label Label3{*this,
                        "Label3",
                        {3120, 7020, 3900, 255},
                        nullptr,
                        "Elenca i soli movimenti con descrizione"};
    forms::TextBox Text2{*this, "Text2", {7080, 6960, 4000, 285}};
    forms::CheckBox clifor{*this,
                           "clifor",
                           {3120, 7380, 5000, 255},
                           nullptr,
                           "Visualizza i nomi dei cliente e dei fornitori"};

    // Fills the grid (button 4 and the start).
    void elaboramovimentimag();
    void elabora() override { elaboramovimentimag(); }

protected:
    std::span<const amb::report::GridColumn> colonne() const override;
    std::span<const amb::report::ListingColumn> colonneStampa() const override;
    std::span<forms::DatePicker* const> date() override;
    void avviata() override;

private:
    std::array<forms::DatePicker*, 2> date_{};
};

} // namespace ambstmm
