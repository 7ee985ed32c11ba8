#pragma once
// The default print positions of the layout editor's "Modulo default": every field of a kind
// put inside the matching box of the kind's default grid, the company heading at the top left
// and the addressee on the right under "Spett.".

#include "common/layouts/layout_file.h"

namespace amb::layouts {

// Clears the positions of fields 1 to 95, sets the company heading (`intestazionedefault`)
// and the kind's positions, and sets the size of the fee notes' totals to "10". For the
// invoice, `withholding` leaves room for the withholding tax. Fonts, styles, colours and
// records 96 to 100 (the print-grid switch among them) stay as they are.
void coordinatedefault(Layout& layout, int kind, bool withholding);

// The company heading's positions, the same in every kind.
void intestazionedefault(Layout& layout);

} // namespace amb::layouts
