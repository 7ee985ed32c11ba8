#pragma once
// The supplier card "Elenco fatture": the received invoices of one supplier with their
// payment terms, totals and stored PDF copies; printed, as a PDF, or a PDF copy opened.

#include "masters/ambfor/card_rows.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"

#include <array>
#include <string>

namespace ambfor {

class Program;

class Ambclis : public Card
{
public:
    explicit Ambclis(Program& program);

    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14475, 7335}};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 5, [](int i) {
            return forms::Rect{13500 - i * 1300, 8010, 1200, 375};
        }};
    // The fifth image refills the grid; one more opens the card of the invoices' rows.
    forms::ImageButton righe{*this, "righe", {240, 8010, 1800, 375}, nullptr, "Righe fatture"};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

    void elaboraschedafor();
    // Mode 0 the printer, 1 the PDF copy.
    void stampaschedafor(int mode);
    int righescheda() const { return righescheda_; }
    const std::string& cartellapdf() const { return cartellapdf_; }

private:
    // The grid's column of the PDF mark, and the hidden one of the stored path.
    static constexpr int pdfColumn = 6;
    static constexpr int pathColumn = 7;

    void Form_Load();
    void leggetabcli();
    void elenco_Click();
    void bottone_Click(int index);

    Program& program_;
    std::array<std::string, 61> tabpagamenti_;
    std::string cartellapdf_ = "C:";
    long contafatture_ = 0;
    int righescheda_ = 0;
    std::string percorsopdf_;
};

} // namespace ambfor
