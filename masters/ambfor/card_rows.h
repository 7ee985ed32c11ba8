#pragma once
// What the two supplier cards do alike: the window, and the invoice rows of their grids.

#include "common/records/invoice.h"
#include "platform/forms/controls.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "platform/vb/installation.h"

#include <string>

namespace forms {
class Application;
class Host;
} // namespace forms

namespace ambfor {

class Program;

// The rows a card's grid holds at the most, and shows at the least.
inline constexpr int gridRows = 32000;
inline constexpr int minimumRows = 28;

// A card as a window, "Elenco fatture" over its background: a fixed dialog without the
// maximise button whose closing shows the supplier window again.
class Card : public forms::Form
{
public:
    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};

protected:
    Card(Program& program, std::string name);
    // The start of the card's Load: centred, the background across it, the settings read.
    // Returns the count of received invoices.
    long opening();

private:
    Program& owner_;
};
// The grid's last columns: `cols` in all, the path of a row's PDF copy in `pathColumn` and one
// unused column hidden beyond the visible width.
void hiddenColumns(forms::FlexGrid& grid, int cols, int pathColumn);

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
