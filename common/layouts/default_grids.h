#pragma once
// The built-in default form grid of each document kind: black boxes, lines and 6-point
// "Arial" captions of a blank A4 form, in whole millimetres. The layout editor writes the
// default of a kind whose grid file cannot be read; the grid window installs one on request.

#include "common/layouts/grid_file.h"

#include <optional>

namespace amb::layouts {

// The default grid of a kind with a grid file (1, 2, 3, 5, 6, 7, 8, 9, 10, 11); for the
// invoice, `withholding` gives the variant with a strip for the withholding tax and the
// amount due. None for a kind without a grid.
std::optional<Grid> defaultGrid(int kind, bool withholding = false);

} // namespace amb::layouts
