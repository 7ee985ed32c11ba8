#pragma once
// What the two supplier cards do alike with the invoice rows of their grids.

#include "common/records/invoice.h"
#include "platform/forms/flex_grid.h"
#include "platform/vb/installation.h"

#include <string>

namespace forms {
class Application;
class Host;
} // namespace forms

namespace ambfor {

// The PDF mark of grid row `row`: "PDF" on light red with the stored path in the hidden
// `pathColumn` when the invoice has a stored copy, else an empty cell on near-white.
void segnaPdf(forms::FlexGrid& grid, int row, int pdfColumn, int pathColumn,
              const amb::records::RecFattura2& second);

// A click on a "PDF" mark: the path of its row into `percorsopdf` and that file opened; a
// click anywhere else does nothing.
void apriPdfCliccato(forms::Application& app, forms::Host& host, const vb::Installation& install,
                     forms::FlexGrid& grid, int pdfColumn, int pathColumn,
                     std::string& percorsopdf);

} // namespace ambfor
