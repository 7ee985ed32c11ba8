#pragma once
// The program's listings of a grid: rows 1 .. righe - 1 (those `presa` takes), tabstampa entry
// k filled from grid column k - 1, on the printer after "Iniziare la stampa?" or into the print
// file and then the PDF program making `prospetto.pdf` in the window's PDF folder, whose
// message comes only once the program was started. Every list of this program is laid out as
// its earlier revision did it: the classic layout, no rules or coloured cells, kind-1 amounts
// whole in lire.

#include "common/report/listing_print.h"
#include "platform/forms/control_array.h"
#include "platform/forms/types.h"
#include "tax/ambkracc/withholding_cards.h"

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace forms {
class CheckBox;
class CommonDialog;
class DatePicker;
class FlexGrid;
class Form;
class ImageButton;
class Label;
} // namespace forms

namespace ambkracc {

class Program;

// `bottone` indexes of the list windows.
inline constexpr int elencoChiudi = 0;
inline constexpr int elencoPdf = 1;
inline constexpr int elencoStampa = 2;
inline constexpr int elencoStampante = 3;
inline constexpr int elencoElabora = 4;

// The cards' and the list's grids hold 25,000 rows while they are filled, heading included.
inline constexpr int righeElenchi = 25000;

struct Elenco
{
    std::string domanda; // the title of the printer's question
    std::string titolo;  // the report title on every page
    std::span<const amb::report::ListingColumn> colonne;
    int inUso = -1; // the columns printed, all of them when negative
};

void stampagriglia(Program& program, forms::FlexGrid& grid, int righe,
                   amb::report::Destination destination, const Elenco& elenco,
                   const std::string& cartellapdf, const std::function<bool(int)>& presa = {});

// The look of the program's windows: a fixed border without the maximise box, the blue ground,
// the labels' and check boxes' light text on it, the buttons' captions and pressed look.
void aspettofinestra(forms::Form& window, forms::ControlArray<forms::ImageButton>& bottone,
                     std::span<const char* const> captions,
                     std::initializer_list<forms::Label*> etichette,
                     std::initializer_list<forms::CheckBox*> caselle = {});

// Enter in a period's date box: swallowed; in the first box the focus moves to the second.
void invioriga(forms::ControlArray<forms::DatePicker>& text1, int index, int& key);

// A click on a row's mark switches "SI" and "NO"; a row without a mark stays as it is.
void cambiasegno(forms::FlexGrid& grid, int col);

// What the first five buttons of every list window of the program do: 0 closes the window, 1
// prints as a PDF, 2 on the printer, 3 the printer set-up, 4 fills the list again. False for
// any other index, which the window handles itself.
bool comandoelenco(forms::Form& window, forms::CommonDialog& dialog, int index,
                   const std::function<void(amb::report::Destination)>& stampa,
                   const std::function<void()>& elabora);

// The headings, widths and alignments of a list window's grid: columns 0 .. widths.size() - 1
// as given, the next one the rest of the grid's width less the scroll bar's 340 twips.
struct ColonnaGriglia
{
    const char* titolo;
    int larghezza; // ignored for the last column
    forms::Alignment allineamento;
};
void intestagriglia(forms::FlexGrid& grid, int cols, std::span<const ColonnaGriglia> colonne);

// Fills the grid, hidden meanwhile, from row 1 with `righe` (their last row a totals row), sets
// `numerorighe` to the rows in use with the heading and leaves at least 28 rows, striped when
// the settings ask for it. Rows beyond the 25,000 the grid holds are left out, the totals row
// kept last, and the person is told that the list was cut.
void riempigriglia(Program& program, forms::FlexGrid& grid, std::vector<RigaGriglia> righe,
                   int& numerorighe);

} // namespace ambkracc
