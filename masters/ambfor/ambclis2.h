#pragma once
// The supplier card of received invoices "Elenco fatture": every received invoice of one
// supplier with its total and PDF copy mark, optionally the rows of each under it; printed,
// or a PDF copy opened.

#include "masters/ambfor/card_rows.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"

#include <string>

namespace ambfor {

class Program;

class Ambclis2 : public Card
{
public:
    explicit Ambclis2(Program& program);

    forms::CheckBox dett{
        *this, "dett", {240, 120, 4000, 255}, nullptr, "Visualizza il dettaglio del fatturato"};
    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14475, 7335}};
    forms::ImageButton command3d1{
        *this, "command3d1", {10900, 8010, 1200, 375}, nullptr, "Imposta"};
    forms::ImageButton stampante{*this, "stampante", {12200, 8010, 1200, 375}, nullptr, "Stampa"};
    forms::ImageButton indice{*this, "indice", {13500, 8010, 1200, 375}, nullptr, "Fine"};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

    void caricaschedaftr();
    // Grid rows in use: the row below the total line.
    int righeUsate() const { return riga_; }

private:
    // The grid's column of the PDF mark, and the hidden one of the stored path.
    static constexpr int pdfColumn = 4;
    static constexpr int pathColumn = 11;

    void Form_Load();
    // The rows of the invoice's rows file from grid row `riga_ - 1` on.
    void righefattura(float link);
    void elenco_Click();
    void stampante_Click();

    Program& program_;
    long contafatture_ = 0;
    int riga_ = 1;
    // The first read of the card that failed, as said when the card is filled ("": none).
    std::string illeggibile_;
    std::string percorsopdf_;
};

} // namespace ambfor
