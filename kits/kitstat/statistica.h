#pragma once
// The window of a statistics program: the comparison company (`Combo1`, `prec`), the filters
// of the variant, the monthly grid `elenco` (rows 1 to 12 the months, row 14 "Totali"), the
// chart drawn from the grid's figures, and the nine buttons: close, PDF, print, printer
// set-up, compute, chart, back to the grid, lines, bars.
//
// The comparison is on while `prec` is ticked with a company other than the working one whose
// archives are there; ticking it on the working company, or on one whose archives are missing,
// is said and unticks it. `inelaborazione` keeps the two handlers from acting on the Click that
// unticking raises while they work.

#include "kits/kitstat/chart.h"
#include "kits/kitstat/monthly.h"
#include "kits/kitstat/variant.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"

#include <array>

namespace amb::kitstat {

class Program;

// The buttons by their index.
enum Bottone : int {
    bottoneFine = 0,
    bottonePdf = 1,
    bottoneStampa = 2,
    bottoneImposta = 3,
    bottoneAggiorna = 4,
    bottoneGrafico = 5,
    bottoneTesto = 6,
    bottoneLineare = 7,
    bottoneBarre = 8,
};

class Statistica : public forms::Form
{
public:
    Statistica(Program& program, const Variante& variante);

private:
    Program& program_;
    const Variante& v_;

public:
    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::Label xx_versione{*this, "xx_versione", {13200, 120, 1500, 255}, nullptr, "Dez. U.15.1"};
    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14475, 6015}};
    forms::Shape griglia{*this, "griglia", {v_.grigliaLeft, 600, 13215, 5355}};
    forms::ControlArray<forms::Label> lab_v{*this, "lab_v", 10, [](int) {
                                                return forms::Rect{0, 0, 735, 195};
                                            }};
    forms::ControlArray<forms::Label> lab_o{*this, "lab_o", 12, [](int) {
                                                return forms::Rect{0, 0, 735, 195};
                                            }};
    forms::CheckBox prec{*this,
                         "prec",
                         {240, 6900, 5300, 255},
                         nullptr,
                         "Analizza anche i documenti dell'azienda (o anno precedente)"};
    forms::ComboBox Combo1{
        *this, "Combo1", {5640, 6870, 6000, 315}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::CheckBox nomi{*this, "nomi", {240, 7200, 3900, 255}, nullptr, v_.nomi};
    forms::TextBox Text1{*this, "Text1", {4200, 7185, 2900, 285}};
    forms::CheckBox rica{*this, "rica", {240, 7500, 3900, 255}, nullptr, v_.rica ? v_.rica : ""};
    forms::ComboBox Combo2{
        *this, "Combo2", {4200, 7470, 2900, 315}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::CheckBox arti{*this, "arti", {240, 7500, 3900, 255}, nullptr, v_.arti ? v_.arti : ""};
    forms::TextBox Text3{*this, "Text3", {4200, 7485, 2900, 285}};
    forms::CheckBox age{*this, "age", {7440, 7200, 3900, 255}, nullptr, v_.age ? v_.age : ""};
    forms::TextBox Text2{*this, "Text2", {11400, 7185, 3300, 285}};
    forms::CheckBox regio{
        *this, "regio", {7440, 7500, 3900, 255}, nullptr, "Analizza solo la regione"};
    forms::ComboBox Combo3{
        *this, "Combo3", {11400, 7470, 3300, 315}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 9, [](int i) {
            static constexpr int left[9] = {13440, 11880, 10320, 8760, 7200, 240, 240, 1560, 2880};
            return forms::Rect{left[i], 8010, i == 0 || i >= 5 ? 1245 : 1485, 375};
        }};

    // Form state.
    int aziendaconfronto = -1;
    int inelaborazione = 0;
    int modografico = 1;
    // The row after the "Totali" row, 15 after every computation; the printout prints the
    // rows before it.
    int righeusate = 0;
    // The monthly sums of the last computation, by series (see Variante::serie).
    std::array<Mesi, 4> serie{};

    // The computation of the variant, into the grid (and the chart when it shows).
    void elabora();
    // Draws the chart from the grid.
    void visgrafica();
    // The printout: 0 on the printer, 1 as PDF.
    void stampastatistica(int destinazione);
    // Whether the chart is on display.
    bool graficoVisibile() const { return bottone[bottoneTesto].visible(); }

    void prec_Click();
    void Combo1_Click();

private:
    void Form_Load();
    void bottone_Click(int index);
    void caricafiltri();
    void intestazione();
    // Opens the comparison company's archives for `aziendaconfronto`; false, with the message
    // said, when they are not there or cannot be opened.
    bool apriconfronto();
    // The data rows of the grid from `serie`.
    void riempigriglia();
    void vistagrafico(bool grafico);
};

} // namespace amb::kitstat
