/*
 * Holds what the list windows share: their look, grid headings and rows, SI/NO marks, button
 * handling and printing. Row 0 of a grid is its heading and data starts at row 1. Filling a grid
 * reports the number of rows in use, heading included, because the grid itself may have blank rows
 * after them; printing takes its row limit in the same form, as the first row not to print.
 */
#include "tax/ambkracc/racc_print.h"

#include "common/docedit/window_behaviour.h"
#include "common/report/pdf_output.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/form.h"
#include "platform/forms/pressed_look.h"
#include "tax/ambkracc/program.h"

namespace ambkracc {

void stampagriglia(Program& program, forms::FlexGrid& grid, int righe,
                   amb::report::Destination destination, const Elenco& elenco,
                   const std::string& cartellapdf, const std::function<bool(int)>& presa)
{
    forms::Application& app = program.app();
    amb::printing::Settings& s = program.settings();
    amb::report::ListingPrint job(app, program.install(), s, destination, elenco.domanda);
    // Leaving here comes before the settings and the mouse pointer are changed, so nothing has to
    // be put back.
    if (!job.started())
        return;
    job.setColumns(elenco.colonne, elenco.inUso);
    // s refers to the program's own settings, so these values remain after the print.
    s.tabstampa[1].modo = static_cast<int16_t>(amb::printing::Layout::Classica);
    s.tabstampa[1].opzione = 0; // no rule under the rows
    s.tabstampa[2].opzione = 0; // no coloured cells
    s.tabstampa[0].riserva = 9;
    job.report().lireSenzaDecimali = true;
    app.setMousePointer(forms::MousePointer::Hourglass);
    const size_t colonne = elenco.colonne.size();
    for (int r = 1; r < righe; ++r) {
        // Without a presa function all rows are printed; with one, just those it accepts.
        if (presa && !presa(r))
            continue;
        for (size_t c = 0; c < colonne; ++c)
            s.tabstampa[c + 1].testo = grid.textMatrix(r, static_cast<int>(c));
        job.row(elenco.titolo);
    }
    const bool completo = job.finish(elenco.titolo);
    app.setMousePointer(forms::MousePointer::Default);
    // The PDF is handed on only when the job finished and its destination was the file.
    if (completo && destination == amb::report::Destination::PrintFile)
        amb::report::startPdfProgram(app, program.install(), program.runProgram, cartellapdf,
                                     "prospetto.pdf");
}

void aspettofinestra(forms::Form& window, forms::ControlArray<forms::ImageButton>& bottone,
                     std::span<const char* const> captions,
                     std::initializer_list<forms::Label*> etichette,
                     std::initializer_list<forms::CheckBox*> caselle)
{
    window.setBorderStyle(forms::BorderStyle::FixedSingle);
    window.setMaxButton(false);
    window.setBackColor(forms::rgb(58, 112, 177));
    // The labels lie on the blue ground, not on grey patches of their own.
    for (forms::Label* l : etichette) {
        l->setForeColor(forms::rgb(255, 255, 192));
        l->setTransparent(true);
    }
    for (forms::CheckBox* c : caselle) {
        c->setBackColor(forms::rgb(58, 112, 177));
        c->setForeColor(forms::rgb(255, 255, 192));
    }
    // Captions go to the buttons by position, so their order must follow the button indexes.
    for (size_t i = 0; i < captions.size(); ++i) {
        bottone[static_cast<int>(i)].setCaption(captions[i]);
        forms::pressedLook(bottone[static_cast<int>(i)], 8010, 8030);
    }
}

void invioriga(forms::ControlArray<forms::DatePicker>& text1, int index, int& key)
{
    if (key != 13)
        return;
    // Enter is swallowed in both boxes, but only the first date moves the focus on.
    key = 0;
    if (index == 0)
        text1[1].setFocus();
}

void cambiasegno(forms::FlexGrid& grid, int col)
{
    const int r = grid.row();
    // The heading row, or no current row, has no mark to change.
    if (r < 1)
        return;
    const std::string mark = grid.textMatrix(r, col);
    // Any other text, such as that of a blank row, is left alone.
    if (mark == "SI")
        grid.setTextMatrix(r, col, "NO");
    else if (mark == "NO")
        grid.setTextMatrix(r, col, "SI");
}

// The result says whether the index was one of the common buttons; on false nothing was done and
// the window can handle the index itself.
bool comandoelenco(forms::Form& window, forms::CommonDialog& dialog, int index,
                   const std::function<void(amb::report::Destination)>& stampa,
                   const std::function<void()>& elabora)
{
    switch (index) {
    case elencoChiudi:
        window.unload();
        return true;
    case elencoPdf:
        stampa(amb::report::Destination::PrintFile);
        return true;
    case elencoStampa:
        stampa(amb::report::Destination::Printer);
        return true;
    case elencoStampante:
        dialog.showPrinter();
        return true;
    case elencoElabora:
        elabora();
        return true;
    default:
        return false;
    }
}

void intestagriglia(forms::FlexGrid& grid, int cols, std::span<const ColonnaGriglia> colonne)
{
    // Cutting the grid to its heading drops the rows of an earlier list.
    grid.setRows(1);
    grid.setCols(cols);
    int somma = 340;
    const size_t ultima = colonne.size() - 1;
    for (size_t c = 0; c < colonne.size(); ++c) {
        const int col = static_cast<int>(c);
        grid.setTextMatrix(0, col, colonne[c].titolo);
        if (c < ultima) {
            grid.setColWidth(col, colonne[c].larghezza);
            somma += colonne[c].larghezza;
        } else {
            // The last column takes the width that remains. In a grid 6000 wide with earlier
            // columns of 1000 and 2000, somma is 3340 and it gets 2660.
            grid.setColWidth(col, grid.width() - somma);
        }
        grid.setColAlignment(col, colonne[c].allineamento);
    }
    // The columns beyond them carry the windows' keys, not shown.
    for (int c = static_cast<int>(colonne.size()); c < cols; ++c)
        grid.setColHidden(c, true);
}

void riempigriglia(Program& program, forms::FlexGrid& grid, std::vector<RigaGriglia> righe,
                   int& numerorighe)
{
    forms::Application& app = program.app();
    app.setMousePointer(forms::MousePointer::Hourglass);
    grid.setVisible(false);
    grid.setRows(1);
    const size_t massimo = static_cast<size_t>(righeElenchi - 1);
    // The last row is taken to be the total and must survive the cut, so it is moved out before
    // resize() destroys it. If massimo were 5 and 8 rows came in, rows 1 to 4 would stay and the
    // total would become the fifth.
    const bool tagliato = righe.size() > massimo;
    if (tagliato) {
        RigaGriglia totale = std::move(righe.back());
        righe.resize(massimo - 1);
        righe.push_back(std::move(totale));
    }
    numerorighe = static_cast<int>(righe.size()) + 1;
    // Short lists are padded with blank rows: 3 rows give numerorighe 4 in a grid of 28, while 30
    // rows give 31 in both.
    grid.setRows(numerorighe < 28 ? 28 : numerorighe);
    int r = 0;
    // The rows are the grid's to keep: each text is taken over, not copied.
    for (RigaGriglia& riga : righe) {
        ++r;
        for (size_t c = 0; c < riga.size(); ++c)
            if (!riga[c].empty())
                grid.setTextMatrix(r, static_cast<int>(c), std::move(riga[c]));
    }
    const amb::printing::Settings& s = program.settings();
    if (s.generale.duecolori == "1")
        amb::docedit::coloragriglia(grid, s.generale);
    grid.setVisible(true);
    app.setMousePointer(forms::MousePointer::Default);
    // The message waits until the grid is visible and the pointer is normal again, so the person
    // answers it with the list in view.
    if (tagliato)
        app.msgBox("L'elenco può mostrare " + std::to_string(massimo) +
                       " righe: le ritenute seguenti non sono elencate",
                   forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, forms::titleAttenzione);
}

} // namespace ambkracc
