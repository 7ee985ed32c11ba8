#pragma once
// The detail cards window `ambkracc_x` ("Dettaglio ritenute d'acconto"): per customer or
// supplier in name order within a name range, the instalments of its invoices with withholding,
// with their due and payment dates, the party's total and a grand total; only those falling
// due in the period while `scd` is ticked. Printed on the printer or as `prospetto.pdf`. Each
// opening takes the main window's choice of issued or received invoices again.

#include "common/report/listing_print.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "tax/ambkracc/racc_print.h"

#include <string>

namespace ambkracc {

class Program;

class AmbkraccX : public forms::Form
{
public:
    explicit AmbkraccX(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14475, 6435}};
    forms::Label Label1{*this, "Label1", {240, 7020, 1300, 195}};
    forms::TextBox t_inizio{*this, "t_inizio", {1560, 6960, 4000, 285}};
    forms::Label Label4{*this, "Label4", {5760, 7020, 1300, 195}};
    forms::TextBox t_fine{*this, "t_fine", {7080, 6960, 4000, 285}};
    forms::CheckBox scd{*this, "scd", {240, 7500, 4755, 195}};
    forms::Label Label2{*this, "Label2", {5040, 7500, 1000, 195}};
    forms::Label Label3{*this, "Label3", {7860, 7500, 855, 195}};
    forms::ControlArray<forms::DatePicker> text1{
        *this, "text1", {{6060, 7440, 1515, 285}, {8760, 7440, 1515, 285}}};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 5, [](int i) {
            static constexpr int left[5] = {13440, 11880, 10320, 8760, 7200};
            return forms::Rect{left[i], 8010, i == 0 ? 1245 : 1485, 375};
        }};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

    // 0 customers and issued invoices, 1 suppliers and received ones.
    int tipoelenco = 1;
    // Grid rows in use, heading included (the grand total's row + 1).
    int numerorighe = 0;
    std::string cartellapdf;

    void elaboradettaglioritenute();
    void stampadettaglioritenute(amb::report::Destination destination);

private:
    void Form_Load();
    void bottone_Click(int index);

    Program& program_;
};

} // namespace ambkracc
