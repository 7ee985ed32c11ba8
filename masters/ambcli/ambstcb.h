#pragma once
// "Analisi vendite da fatturare": the transport documents of one customer over a period with
// their invoicing status and, on request, their article rows and amounts; print and PDF.

#include "common/records/customer.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"

#include <string>

namespace ambcli {

class Program;

class Ambstcb : public forms::Form
{
public:
    explicit Ambstcb(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14475, 6435}};
    forms::CheckBox fatt{
        *this, "fatt", {300, 7500, 3300, 255}, nullptr, "Visualizza solo DDT da fatturare"};
    forms::CheckBox dett{
        *this, "dett", {3780, 7500, 3300, 255}, nullptr, "Visualizza dettaglio articoli"};
    forms::Label Label1{*this, "Label1", {12000, 7200, 1000, 255}, nullptr, "Dalla data"};
    forms::Label Label2{*this, "Label2", {12000, 7500, 1000, 255}, nullptr, "Alla data"};
    forms::ControlArray<forms::DatePicker> text1{*this, "text1", 2,
                                                 forms::downFrom({13080, 7140, 1515, 285}, 300)};
    forms::Label xx_versione{*this, "xx_versione", {13500, 60, 1200, 255}, nullptr, "Ver. 13.A.1"};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 5, [](int i) {
            return i == 0 ? forms::Rect{13500, 8010, 1245, 375}
                          : forms::Rect{13500 - i * 1560, 8010, 1485, 375};
        }};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

    void elaboradafatturarecli();
    // Mode 0 the printer, 1 the PDF copy.
    void stampadafatturarecli(int modo);
    int righe() const { return righe_; }
    double totale() const { return totale_; }

private:
    void Form_Load();
    void text1_KeyPress(int index, int& keyAscii);
    void bottone_Click(int index);
    void righeddt(float serial, int16_t numero, const std::string& data, bool estinzione,
                  double legacy, int row);
    std::string key(int index) const;

    Program& program_;
    int contaddt_ = 0;
    int righe_ = 0;
    // The first read of the list that failed, as said when the list is filled ("": none).
    std::string illeggibile_;
    double totale_ = 0;
};

} // namespace ambcli
