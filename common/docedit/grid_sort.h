#pragma once
// The sort buttons `srx` above the columns of a report grid `elenco` and the mark column that
// a click on a row toggles, as the selection lists, the mailing kit and the label and
// warehouse lists share them.

#include "common/records/general.h"
#include "platform/forms/forms.h"

#include <optional>

namespace amb::docedit {

// A grid shorter than this many rows is padded with empty filler rows.
inline constexpr int fillerThreshold = 26;

// The sort of the button above `column`: `righeUsate` is the row count of the last fill
// (header and filled rows). Below the filler threshold the grid is cut to those rows so that
// the filler rows stay below the data; when `sorts` the data rows are sorted by the column,
// ascending, numbers by value before texts; events run; the filler rows come back; the grid
// is striped again when the general record asks for it (columns 0 to `lastStriped` only when
// it is given, the others keeping their own colours). `mode` is the grid's sort (numbers by
// value before texts unless told).
// A cell of colour `spare` keeps it through the striping (a mark such as a delete cell).
void riordina(forms::Application& app, forms::FlexGrid& elenco, int righeUsate, int column,
              bool sorts, const amb::records::RecGenerale& generale, int lastStriped = -1,
              forms::SortMode mode = forms::SortMode::GenericAscending,
              std::optional<forms::Color> spare = std::nullopt);

// The first `count` sort buttons laid side by side from the grid's left edge, each as wide as
// the column below it; the first reaches 60 further, the last 240.
void dispostipulsanti(const forms::FlexGrid& elenco, forms::ControlArray<forms::CommandButton>& srx,
                      int count);

// A click on a row: `markColumn` becomes the current column and the row's mark turns "SI"
// into "NO" and "NO" into "SI"; any other text (a filler row's) stays.
void invertisegno(forms::FlexGrid& elenco, int markColumn);

} // namespace amb::docedit
