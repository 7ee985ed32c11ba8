#pragma once
// "Controllo contabile": the progressive debit and credit of every account rebuilt from the
// rows of the journal entries in force, each posted row listed; then the issued invoices that
// lack their rows file or their stock movements are named, and the deposits whose returned
// quantities differ from their loads.

#include "shell/yearend/year_end.h"
#include "shell/yearend/year_end_archives.h"
#include "shell/yearend/year_end_forms.h"

#include "shell/tables/company_hold.h"

#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"

namespace amb::yearend {

class Ambchk : public forms::Form
{
public:
    explicit Ambchk(YearEndContext& context);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 15120, 8550}};
    forms::FlexGrid elenco{*this, "elenco", {240, 330, 14640, 6600}};
    forms::Label Label1{*this, "Label1", {240, 7080, 14640, 720}};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 2, [](int i) {
            return i == 1 ? forms::Rect{11880, 8010, 1485, 375}
                          : forms::Rect{13410, 8010, 1245, 375};
        }};

    // The check: the progressives rebuilt, the rows listed, the issued invoices counted
    // without their rows file or stock movements named, "Verifica eseguita", closed; the
    // company alone meanwhile, refused while another program of the suite, at this desk or
    // another, uses it.
    void verifica();

private:
    void Form_Load();

    YearEndContext& c_;
    // The company's hold while the window is open.
    amb::tables::CompanyHold hold_;
    YearEndArchives files_;
    printing::Settings settings_;
};

} // namespace amb::yearend
