#pragma once
// The main window `ambkracc` ("Dor orazorod e'didarez"): the issued or received invoices that
// carry withholding (`Combo1`), together with those of the previous year's company chosen in
// `Combo2` while `prec` is ticked, and the buttons of the program's other windows. Its Load
// handler is the program's start-up.

#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "tax/ambkracc/withholding_lists.h"

namespace ambkracc {

class Program;

// `bottone` indexes.
inline constexpr int bottoneFine = 0;
inline constexpr int bottoneElenco = 1;
inline constexpr int bottoneDettaglio = 2;
inline constexpr int bottoneVersamento = 3;
inline constexpr int bottoneCertificazioni = 4;
inline constexpr int bottoneProspetto = 5;
inline constexpr int bottoneTributi = 6;

class Ambkracc : public forms::Form
{
public:
    explicit Ambkracc(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::Label Label1{*this, "Label1", {240, 150, 900, 255}};
    forms::ComboBox Combo1{
        *this, "Combo1", {1140, 90, 3000, 315}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::CheckBox prec{*this, "prec", {4320, 120, 4860, 255}};
    forms::ComboBox Combo2{
        *this, "Combo2", {9240, 90, 5475, 315}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::FlexGrid elenco{*this, "elenco", {240, 540, 14475, 6375}};
    forms::Label Label2{*this, "Label2", {240, 7020, 13300, 435}};
    forms::Label xx_versione{*this, "xx_versione", {13740, 7140, 975, 255}};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 7, [](int i) {
            return forms::Rect{i == 0 ? 13440 : 300 + (i - 1) * 1560, 8010,
                               i == 0 ? 1245 : 1485, 375};
        }};

    int tipoanalisi() const { return tipoanalisi_; }
    // The previous year's company taken when `prec` was last ticked (`aziendaprec`).
    int aziendaprec = 0;
    // Lists the invoices of the open set (analizzafatture); a set that cannot be read is said,
    // naming the file, and lists nothing.
    void analizzafatture();

private:
    void Form_Load();
    void Combo1_Click();
    void prec_Click();
    void bottone_Click(int index);
    void caricaaziende();

    Program& program_;
    int tipoanalisi_ = 1;
    int inelaborazione_ = 1; // 1 while prec_Click runs (and until the load ends)
    // The analysis's rows, their room kept from one analysis to the next.
    std::vector<RigaAnalisi> righe_;
};

} // namespace ambkracc
