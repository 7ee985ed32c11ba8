#pragma once
// Column set-up, command buttons and period keys shared by the listing windows of the masters.

#include "platform/forms/forms.h"

#include <span>
#include <string>

namespace amb::masters {

// Writes the headings into row 0 and sets each column's alignment and width; the last column
// takes what is left of the grid's width after the fixed columns and `offset` twips.
// `widths` holds one width fewer than there are headings.
void impostacolonne(forms::FlexGrid& grid, std::span<const char* const> headings,
                    std::span<const int> widths, std::span<const forms::Alignment> align,
                    int offset = 340);

// The five command buttons along the bottom of a listing window, 0 to 4 from right to left:
// close, PDF copy, print, printer set-up, refill. Sets their captions and the pressed look
// (top 8030 while the mouse button is held, 8010 at rest); the window wires their Click.
void impostabottoni(forms::ControlArray<forms::ImageButton>& bottone);

// The "yyyymmdd" key of a "dd/mm/yyyy" text, so that dates compare as texts.
std::string chiavedata(const std::string& ddmmyyyy);

} // namespace amb::masters
