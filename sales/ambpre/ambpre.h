#pragma once
// The main window `ambpre` ("Gestione preventivi"): the list of the company's quotes, one row
// per block of the quote archive, with its "Modifica" and "Accetta" cells, and the buttons
// exit, refresh, new quote and the quote reports. Its Load handler is the program's start-up.

#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"

namespace ambpre {

class Program;

// `bottone` indexes.
inline constexpr int bottoneFine = 0;
inline constexpr int bottoneAggiorna = 1;
inline constexpr int bottoneNuovo = 2;
inline constexpr int bottoniPreventivi = 8;

// Columns of `elenco`.
inline constexpr int colonnaRegistrazione = 0;
inline constexpr int colonnaModifica = 6;
inline constexpr int colonnaAccetta = 7;

class Ambpre : public forms::Form
{
public:
    explicit Ambpre(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 15180, 8550}};
    forms::FlexGrid elenco{*this, "elenco", {120, 120, 14850, 7680}};
    forms::ProgressBar srt{*this, "srt", {360, 8040, 6000, 255}};
    forms::ControlArray<forms::ImageButton> bottone{*this, "bottone", bottoniPreventivi,
                                                    [](int i) {
                                                        static constexpr int left[8] = {
                                                            13770, 12510, 120,  1380,
                                                            2640,  3900,  5160, 6420};
                                                        return forms::Rect{left[i], 8010, 1200,
                                                                           375};
                                                    }};

    // Fills the list from the quote archive.
    void elencapreventivi();
    // A click on a cell of the list (the row and column the mouse is on).
    void elenco_Click();
    // Grid rows holding a quote, plus the header row.
    int righepresenti() const { return righepresenti_; }

private:
    void Form_Load();
    void Form_Activate();
    void bottone_Click(int index);
    void impostaelenco();

    Program& program_;
    int righepresenti_ = 1;
};

} // namespace ambpre
