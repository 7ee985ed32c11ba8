#pragma once
// "Distinta base": the program's main window. The products whose sheet is in use and whose
// article is live, in sheet order; a click on one selects it (marked in &H00C0E0FF&, named
// in the strip below the list) for the analyses and the production run that the buttons open.

#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"

#include <cstdint>
#include <string>

namespace ambdis {

class Program;

class Ambdis : public forms::Form
{
public:
    explicit Ambdis(Program& program);

    // The colour that marks the selected product.
    static constexpr forms::Color coloreSelezione = 0x00C0E0FF;
    // The fixed start of the selection label.
    static constexpr const char* prefissoSelezione = "Prodotto selezionato: ";

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::Label xx_versione{*this, "xx_versione", {13740, 60, 975, 195}, nullptr, "Dez. U.15.1"};
    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14475, 6135}};
    forms::ControlArray<forms::CommandButton> srx{
        *this, "srx", {{240, 6570, 2060, 255}, {2300, 6570, 12375, 255}}};
    forms::Label nompro{*this,
                        "nompro",
                        {240, 7500, 14475, 225},
                        nullptr,
                        "Per selezionare un prodotto ed avviare la produzione, clic sulla "
                        "lista soprastante, sul nome del prodotto."};
    forms::PictureBox visart{*this, "visart", {180, 7320, 14595, 435}};
    forms::Label Label1{*this, "Label1", {120, 120, 12675, 225}, &visart, "Articolo selezionato:"};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 8, [](int i) {
            if (i == 0)
                return forms::Rect{13440, 8010, 1245, 375};
            if (i == 7)
                return forms::Rect{12960, 45, 1485, 300};
            return forms::Rect{240 + (i - 1) * 1680, 8010, 1635, 375};
        }};

    // --- What the other windows and the tests use ---
    void caricaelencodis();
    void coloraelencodis();
    int32_t selprodotto() const { return selprodotto_; }
    int16_t selarticolo() const { return selarticolo_; }
    int numrighe() const { return numrighe_; }

private:
    void Form_Load();
    void elenco_Click();
    void bottone_Click(int index);
    void srx_Click(int index);
    // The selection asked for by buttons 3 to 7: false, after "Nessun prodotto selezionato",
    // when there is none.
    bool selected();

    Program& program_;
    int32_t selprodotto_ = 0;
    int16_t selarticolo_ = 0;
    int numrighe_ = 1;
};

} // namespace ambdis
