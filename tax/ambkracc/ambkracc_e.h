#pragma once
// The withholding list window `ambkracc_e` ("Elenco ritenute acconto"): every withholding
// instalment of the issued or the received invoices (the main window's choice when it opens),
// of the company and, while `prec` is ticked, of the previous year's company; only those
// falling due in the period while `scd` is ticked, only those not paid yet while `rac` is
// (received invoices). Printed on the printer or as `prospetto.pdf`.

#include "common/report/listing_print.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"

#include <string>

namespace ambkracc {

class Program;

class AmbkraccE : public forms::Form
{
public:
    explicit AmbkraccE(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14475, 6435}};
    forms::CheckBox scd{*this, "scd", {240, 7500, 4755, 195}};
    forms::Label Label2{*this, "Label2", {5040, 7500, 1000, 195}};
    forms::Label Label3{*this, "Label3", {7860, 7500, 855, 195}};
    forms::ControlArray<forms::DatePicker> text1{
        *this, "text1", {{6060, 7440, 1515, 285}, {8760, 7440, 1515, 285}}};
    forms::CheckBox rac{*this, "rac", {10740, 7500, 4035, 195}};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 5, [](int i) {
            static constexpr int left[5] = {13440, 11880, 10320, 8760, 7200};
            return forms::Rect{left[i], 8010, i == 0 ? 1245 : 1485, 375};
        }};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

    // 0 customers and issued invoices, 1 suppliers and received ones.
    int tipoanalisi = 1;
    // The first free grid row: rows 1 .. righe - 1 are the list and its totals.
    int righe = 0;
    std::string chiavedal, chiaveal;
    std::string cartellapdf;

    void elaboraritenute();
    void stampaelencoritenute(amb::report::Destination destination);

private:
    void Form_Load();
    void bottone_Click(int index);

    Program& program_;
};

} // namespace ambkracc
