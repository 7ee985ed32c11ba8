#pragma once
// The customer card "Elenco fatture": the issued documents of one customer with their
// totals, optionally their rows with purchase cost and margin; print, PDF copy and the
// opening of a document's stored PDF.

#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"

#include <string>

namespace ambcli {

class Program;

class Ambclis : public forms::Form
{
public:
    explicit Ambclis(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14475, 6435}};
    forms::CheckBox dett{
        *this, "dett", {360, 7560, 3500, 255}, nullptr, "Visualizza il dettaglio del fatturato"};
    forms::CheckBox margine{*this,
                            "margine",
                            {3960, 7560, 5500, 255},
                            nullptr,
                            "Visualizza il margine (calcolato sull'ultimo prezzo di acquisto)"};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 5, [](int i) {
            return forms::Rect{13500 - i * 1300, 8010, 1200, 375};
        }};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

    void elaboraschedacli();
    // Destination 0 the printer, 1 the PDF copy.
    void stampaschedacli(int destinazione);
    int righe() const { return righe_; }
    double totfatture() const { return totfatture_; }
    double totimporti() const { return totimporti_; }
    double totacquisti() const { return totacquisti_; }

private:
    void Form_Activate();
    void leggetabcli();
    void dett_Click();
    void margine_Click();
    void elenco_Click();
    void bottone_Click(int index);
    // Reads the rows file of a listed document into the grid from row `riga_ - 1` on.
    void righedocumento(float link, const std::string& numero, const std::string& data);
    void margini(int row, double amount, double quantity, long article);

    Program& program_;
    int contafatture_ = 0;
    int riga_ = 0;
    // The first read of the card that failed, as said when the card is filled ("": none).
    std::string illeggibile_;
    int righe_ = 0;
    double totfatture_ = 0;
    double totimporti_ = 0;
    double totacquisti_ = 0;
    std::string percorsopdf_;
};

} // namespace ambcli
