#pragma once
// The main window `ambmag` ("Gestione movimenti di magazzino"): the register of the company's
// warehouse movements, one row per registration; the sort buttons under the columns, the view
// options, the search by registration number, the reload and the re-sort of the archive. Its
// Load handler is the program's start-up.

#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"

namespace ambmag {

class Program;

// `bottone` indexes.
inline constexpr int bottoneFine = 0;
inline constexpr int bottoneAggiorna = 1;
inline constexpr int bottoneRiordina = 2;
inline constexpr int bottoneCarico = 3;
inline constexpr int bottoneScarico = 4;
inline constexpr int bottoneCerca = 5;
inline constexpr int bottoniRegistro = 6;

// Columns of `elenco`.
inline constexpr int colonnaRegistrazione = 0;
inline constexpr int colonnaData = 1;
inline constexpr int colonnaMovimento = 4;
inline constexpr int colonnaCarico = 5;
inline constexpr int colonnaScarico = 6;
inline constexpr int colonnaDataOrdinata = 8; // the stored yyyymmdd date, out of sight

class Ambmag : public forms::Form
{
public:
    explicit Ambmag(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::Label xx_versione{*this, "xx_versione", {12600, 60, 2000, 255}};
    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14475, 5715}};
    // Sort buttons under columns 0 to 6, fitted to the column widths at start-up.
    forms::ControlArray<forms::CommandButton> srx{*this, "srx", 7,
                                                  forms::acrossFrom({240, 6180, 1000, 255}, 1000)};
    forms::PictureBox Picture1{*this, "Picture1", {240, 6600, 4800, 720}};
    forms::PictureBox Picture2{*this, "Picture2", {10080, 6600, 4635, 480}};
    forms::ControlArray<forms::OptionButton> selvis{
        *this, "selvis", 3, forms::downFrom({0, 0, 4800, 240}, 240), &Picture1};
    forms::ControlArray<forms::OptionButton> visua{
        *this, "visua", 2, forms::downFrom({0, 0, 4635, 240}, 240), &Picture2};
    forms::Label Label1{*this, "Label1", {5400, 7500, 1800, 255}};
    forms::TextBox Text1{*this, "Text1", {7260, 7440, 1200, 315}};
    forms::ProgressBar srt{*this, "srt", {360, 8040, 6000, 255}};
    // Places from the left: "Carico", "Scarico" on the left, "Riordina", "Aggiorna lista" and
    // "Fine lavoro" on the right, "Cerca" beside the search box.
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", bottoniRegistro, [](int i) {
            static constexpr int left[bottoniRegistro] = {13500, 12240, 10980, 120, 1380, 8580};
            return forms::Rect{left[i], i == bottoneCerca ? 7410 : 8010, 1200, 375};
        }};

    // Fills the list from the movement archive (`caricamovimenti`).
    void caricamovimenti();
    // Grid rows holding a movement, plus the heading row (`righeelenco`).
    int righeelenco() const { return righeelenco_; }

private:
    void Form_Load();
    void Form_Activate();
    void bottone_Click(int index);
    void elenco_Click();
    void srx_Click(int index);
    void vista_Click();
    void impostaelenco();
    void impostavista();
    void cerca();
    void riordinamag();
    void mostracomandi(bool visibili);

    Program& program_;
    int righeelenco_ = 1;
    long contati_ = 0;         // the movement count of the last fill
    int caricamento_ = 0;      // 1 while impostavista sets the view options
    bool riordinando_ = false; // the re-sort runs: no other command acts
};

} // namespace ambmag
