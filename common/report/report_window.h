#pragma once
// The frame every report window shares: a fixed window of 14910 x 8520 twips centred on the
// screen, the stretched background `xsfondo`, the result grid `elenco` (row 0 the headings) and
// the five image buttons `bottone`(0) to (4), right to left: close, PDF, print, printer set-up,
// compute again. A window derives from it, adds its own controls, and gives only its grid
// columns, its computation and what its printout needs (columns, titles, file name):
//
//     class Ambagef : public amb::report::ReportWindow {
//         void elabora() override {
//             beginFill();
//             for (...) { int r = nextRow(); if (r < 0) break; elenco.setTextMatrix(r, 0, ...); }
//             endFill();
//         }
//         PrintSpec printSpec() const override { return {columns, "Analisi fatturato agenti",
//                                                       "Stampa analisi fatturato agenti",
//                                                       "fatturatoagenti.pdf"}; }
//     };
//
// The load (`loadFrame`) centres the window, lays out the background, loads the printing
// settings and the reports' PDF settings (elements 7, 8 and 9 of `config`: the folder and the
// two flags) and sets the grid's columns.

#include "common/printing/settings.h"
#include "common/report/listing_print.h"
#include "common/report/pdf_output.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "platform/vb/installation.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>

namespace amb::report {

// What a report window takes from its program.
struct ReportContext
{
    forms::Application& app;
    const vb::Installation& install;
    printing::Settings& settings;
    // Runs the PDF program; the program's vb::Launcher or a test's stand-in.
    const ProgramRun& runProgram;
    // The company code, known once the program's launch line has been checked.
    const int& company;
};

// One column of the result grid. `larghezza` 0: what is left of the grid's width after the
// columns before it and 340 twips; below 0: a column beyond the visible width, hidden, that
// keeps what a computation writes there (a record number).
struct GridColumn
{
    const char* titolo;
    int larghezza;
    forms::Alignment allineamento = forms::Alignment::Left;
};

class ReportWindow : public forms::Form
{
public:
    // The grid is filled up to this many rows (heading row included) unless a window asks for
    // another capacity.
    static constexpr int capacitaGriglia = 32000;
    // A computation leaves at least this many rows, empty ones filling the grid's height.
    static constexpr int righeMinime = 28;

    ReportWindow(const ReportContext& context, std::string name, std::string caption);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};
    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14475, 6435}};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 5, [](int i) {
            return i == 0 ? forms::Rect{13440, 8010, 1245, 375}
                          : forms::Rect{13440 - i * 1560, 8010, 1485, 375};
        }};
    forms::CommonDialog CMDialog1{*this, "CMDialog1"};

    // Computes from the controls as they stand and fills the grid (button 4).
    virtual void elabora() = 0;
    // The grid's data rows on the printer (modo 0, after "Iniziare la stampa?") or into the
    // print description file and through the PDF program (modo 1), in the order they stand.
    // A print file that cannot be written whole is told, naming it, and no PDF is made. A
    // window whose printout lays its pages out itself (a register), or that has more than one
    // printout with its own choice in front of them, gives its own.
    virtual void stampa(int modo);
    // The row counter of the last computation: the rows written plus the heading row.
    int righe() const { return righe_; }
    // Closing the window in any way (close button or close box) shows `owner` again.
    void showOnClose(forms::Form& owner);

    // While 0, a click on one of the window's filter lists does not compute.
    int guardia = 0;

    // --- Range boxes of document numbers ---
    // The trimmed decimal form of the box's leading number ("0012" 12, letters 0).
    static std::string rangeValue(const forms::TextBox& box);
    // Enter in a range box, swallowed: the start moves to the end; in the end, the range is
    // taken and the focus goes back to the start when it begins below 1, ends past `count`
    // (the documents stored) or ends before it begins. Nothing is computed.
    void Text1_KeyPress(forms::ControlArray<forms::TextBox>& Text1, int index, int& keyAscii,
                        long count);
    // Enter in the lower bound of a name or code range, swallowed: the focus goes to the upper.
    static void t_inizio_KeyPress(forms::TextBox& t_fine, int& keyAscii);
    // Enter in the upper bound, swallowed: the focus goes to the next filter box.
    static void t_fine_KeyPress(forms::TextBox& next, int& keyAscii)
    {
        t_inizio_KeyPress(next, keyAscii);
    }
    // The range the last Enter in the end box took.
    const std::string& rangeStart() const { return inizio_; }
    const std::string& rangeEnd() const { return fine_; }

protected:
    struct PrintSpec
    {
        std::span<const ListingColumn> colonne; // grid columns 0 .. n-1 print as entries 1 .. n
        std::string titolo;                     // the title of every page
        std::string titoloDomanda;              // the title of the printer question
        std::string filePdf;                    // the PDF file's name, in lower case
    };
    virtual PrintSpec printSpec() const = 0;
    // Called with the cells of grid row `r` copied into `tabstampa`, before the row prints: a
    // window may change a cell's kind for that row (an amount in parentheses).
    virtual void preparaRiga(int r) { (void)r; }
    // Whether grid row `r` begins a new page: the page being filled, when it holds rows, is
    // closed before the row prints.
    virtual bool nuovaPagina(int r) const
    {
        (void)r;
        return false;
    }
    // How many rows from grid row `r` on stand on one page (a heading with the row under it):
    // when they do not fit on the page being filled, the page is closed before row `r`.
    virtual int righeUnite(int r) const
    {
        (void)r;
        return 1;
    }
    // A button of `bottone` past the frame's five, loaded by the window itself.
    virtual void altroBottone(int index) { (void)index; }
    // Whether grid row `r` goes to the print (a list prints only its marked rows).
    virtual bool stampaRiga(int r) const
    {
        (void)r;
        return true;
    }

    // The load's shared steps, the grid's columns last; `reloadSettings` false keeps the
    // printing settings the program loaded at its start (the PDF folder is read all the same).
    void loadFrame(std::span<const GridColumn> columns, bool reloadSettings = true);
    // The grid's columns, titles and widths (a window whose columns change with an option).
    void impostaColonne(std::span<const GridColumn> columns);
    // Hourglass; grid hidden and emptied to `capacity` rows; row counter 1.
    void beginFill(int capacity = capacitaGriglia);
    // The index of the next row to fill, or -1 when the grid is full (the row is not taken);
    // `keepFree` rows are kept back for what the computation writes after (its totals).
    int nextRow(int keepFree = 0);
    // Rows in use kept for the print; the grid cut to them but to no fewer than `minimum`;
    // striped when the general record asks for it; shown; normal pointer.
    void endFill(int minimum = righeMinime);
    // Striping, as the end of a computation does it (also after a sort).
    void stripe();

    // The activation of a window that computes at once: nothing when `primaattivazione` is
    // given and is not 0 (it becomes 1); `prepara` reads the counters and sets the ranges and
    // defaults; each list in `filtri` goes to its first item with the guard at 0; the guard
    // goes to 1 and the window computes.
    void attivaSubito(int* primaattivazione, const std::function<void()>& prepara,
                      std::initializer_list<forms::ComboBox*> filtri);
    // The activation of a window that waits for the user: `prepara` reads the counters and
    // sets the ranges; the empty grid striped when the general record asks for it; the hint
    // in column 0 of rows 1 to 3. Nothing is computed.
    void attivaInAttesa(const std::function<void()>& prepara,
                        const std::array<std::string, 3>& suggerimento);

    const ReportContext& context() const { return context_; }
    printing::Settings& settings() { return context_.settings; }

private:
    void bottone_Click(int index);

    ReportContext context_;
    int righe_ = 1;
    int capacita_ = capacitaGriglia;
    // A row was refused since the last beginFill: the grid is full.
    bool troncato_ = false;
    std::string inizio_;
    std::string fine_;
};

// --- Period keys ---
// The "yyyymmdd" key of a date picker, so that dates compare as texts.
std::string periodKey(const forms::DatePicker& picker);
// Presets two pickers to the first and the last day of the working date's year.
void presetYear(forms::DatePicker& from, forms::DatePicker& to, const vb::Installation& install);
// Enter in a period picker: swallowed; the start moves to the end; in the end, when the start
// lies after it, the focus goes back to the start.
void periodKeyPress(forms::ControlArray<forms::DatePicker>& text1, int index, int& keyAscii);
// The check of a period picker that loses the focus (`controllodata`): the trimmed text, when
// it is a valid date of 10 characters, written back as dd/mm/yyyy; anything else gives nothing
// and puts the focus back into the picker, which cannot be left until it holds one.
std::optional<std::string> controllodata(const std::string& text);
void controllodata(forms::DatePicker& picker);
// The check above as the LostFocus of the period's two pickers, elements 0 and 1 of `text1`.
void collegaControllodata(forms::ControlArray<forms::DatePicker>& text1);
// The bounds of a name range typed in two boxes: the trimmed texts in capitals, Chr(0) for an
// empty start and Chr(254) for an empty end; `inRange` compares a trimmed name in capitals
// with both by character codes, both ends included.
struct NameRange
{
    std::string from;
    std::string to;
    static NameRange of(const std::string& start, const std::string& end);
    bool inRange(const std::string& name) const;
};

} // namespace amb::report
