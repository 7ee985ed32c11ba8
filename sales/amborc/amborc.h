#pragma once
// The main window `amborc` ("Gestione ordini clienti"): the register of the company's customer
// orders, one row per block of the order archive; a click on a row opens the order, the
// button bar starts a new order, the fulfilment and the order reports, reloads the list and
// ends the program, and the `srtt` link compacts the archive. Its Load handler is the
// program's start-up.

#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"

namespace amborc {

class Program;

// `bottone` indexes.
inline constexpr int bottoneFine = 0;
inline constexpr int bottoneAggiorna = 1;
inline constexpr int bottoneNuovo = 2;
inline constexpr int bottoneElenco = 3;
inline constexpr int bottoneScadenziario = 4;
inline constexpr int bottoneValorizzazione = 5;
inline constexpr int bottoneSchedeClienti = 6;
inline constexpr int bottoneSchedeArticoli = 7;
inline constexpr int bottoneEvasione = 8;
inline constexpr int bottoniOrdini = 9;

// Columns of `elenco`.
inline constexpr int colonnaRegistrazione = 0;
inline constexpr int colonnaEvasione = 5;
inline constexpr int colonnaDataOrdinata = 8; // the stored yyyymmdd date, out of sight

class Amborc : public forms::Form
{
public:
    explicit Amborc(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14475, 5715}};
    // Sort buttons under columns 0 to 5, fitted to the column widths at start-up.
    forms::ControlArray<forms::CommandButton> srx{*this, "srx", 6,
                                                  forms::acrossFrom({240, 6180, 1000, 255}, 1000)};
    forms::PictureBox Picture1{*this, "Picture1", {240, 6540, 4800, 720}};
    forms::PictureBox Picture2{*this, "Picture2", {5160, 6540, 4560, 480}};
    forms::ControlArray<forms::OptionButton> selvis{
        *this, "selvis", 3, forms::downFrom({0, 0, 4800, 240}, 240), &Picture1};
    forms::ControlArray<forms::OptionButton> visua{
        *this, "visua", 2, forms::downFrom({0, 0, 4560, 240}, 240), &Picture2};
    // The compaction link: its text and "clic qui ".
    forms::ControlArray<forms::Label> srtt{
        *this, "srtt", 2, [](int i) {
            return i == 0 ? forms::Rect{9840, 6540, 3900, 480} : forms::Rect{13800, 6540, 810, 255};
        }};
    forms::Label xx_versione{*this, "xx_versione", {240, 7440, 2000, 255}};
    forms::ProgressBar srt{*this, "srt", {360, 8040, 6000, 255}};
    // Places from the left: new order, fulfilment, the five reports, reload, exit.
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", bottoniOrdini, [](int i) {
            static constexpr int left[bottoniOrdini] = {13500, 12240, 120,  2640, 3900,
                                                        5160,  6420,  7680, 1380};
            return forms::Rect{left[i], 8010, 1200, 375};
        }};

    // Fills the list from the order archive (`caricaordini`).
    void caricaordini();
    // A click on a row of the list: opens its order.
    void elenco_Click();
    // The archive compaction behind the `srtt` link.
    void srtt_Click();
    // Grid rows holding an order, plus the heading row.
    int righepresenti() const { return righepresenti_; }

private:
    void Form_Load();
    void Form_Activate();
    void bottone_Click(int index);
    void impostaelenco();
    void impostavista();
    void vista_Click();
    void srx_Click(int index);

    Program& program_;
    int righepresenti_ = 1;
    int caricamento_ = 0; // 1 while impostavista sets the view options
};

} // namespace amborc
