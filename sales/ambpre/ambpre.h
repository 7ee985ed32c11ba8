#pragma once
// The main window `ambpre` ("Gestione preventivi"): the list of the company's quotes, one row
// per block of the quote archive, with its "Modifica" and "Accetta" cells, and the buttons
// exit, refresh, new quote and the quote reports. Its Load handler is the program's start-up.

#include "common/records/quote_row.h"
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
    forms::FlexGrid elenco{*this, "elenco", {120, 120, 14850, 6780}};
    // Sort buttons laid under the columns, `impostaelenco` fits them to the column widths.
    forms::ControlArray<forms::CommandButton> srx{*this, "srx", 8,
                                                  forms::acrossFrom({120, 6900, 1000, 255}, 1000)};
    // Each option group stands in a container of its own, so that the two choices are apart.
    forms::PictureBox Picture1{*this, "Picture1", {120, 7200, 4800, 720}};
    forms::PictureBox Picture2{*this, "Picture2", {5040, 7200, 4560, 480}};
    forms::ControlArray<forms::OptionButton> selvis{
        *this, "selvis", 3, forms::downFrom({0, 0, 4800, 240}, 240), &Picture1};
    forms::ControlArray<forms::OptionButton> visua{
        *this, "visua", 2, forms::downFrom({0, 0, 4560, 240}, 240), &Picture2};
    // The compaction link: its text and "clic qui ".
    forms::ControlArray<forms::Label> srtt{*this, "srtt", 2, [](int i) {
        return i == 0 ? forms::Rect{9720, 7200, 4380, 480} : forms::Rect{14160, 7200, 810, 255};
    }};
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
    // The archive compaction behind the `srtt` link.
    void srtt_Click();

private:
    void Form_Load();
    void Form_Activate();
    void bottone_Click(int index);
    void impostaelenco();
    void impostavista();
    void vista_Click();
    void srx_Click(int index);
    // Column 7 of quote n: marks it accepted and, when a DDT is wanted, fills the transport
    // dialog and the acceptance rows from the quote and shows the dialog.
    void accetta(long n, const amb::records::RecRigaPrev& primo);

    Program& program_;
    int righepresenti_ = 1;
    int caricamento_ = 0; // 1 while impostavista sets the view options

};

} // namespace ambpre
