#pragma once
// The header of a stored quote `ambprem`: loaded hidden by the modification window, which
// writes the quote's header into its boxes; shown by the modification window's header
// command. Its confirmation takes the customer shown as the quote's customer and hides it,
// the boxes keeping their values for the next save; its close box hides it the same way,
// without changing the customer, and shows the modification window again. Each activation
// reloads the carriers and stands the scroll bar on the quote's customer; unless the rows
// form has just filled the boxes, the customer's boxes are rewritten from the archive.

#include "sales/ambpre/quote_header.h"

namespace ambpre {

// The caller code of this window for the selection list.
inline constexpr int codiceAmbprem = 56;

class Ambprem : public QuoteHeader
{
public:
    explicit Ambprem(Program& program);

    // The payment terms in Combo1 (the quote settings reader fills them).
    void caricapagamenti(const std::vector<std::string>& pagamenti);

private:
    void Form_Load();
    void Form_Activate();
    void bottone_Click(int index);
    // The scroll bar: nothing while the boxes are being filled or with fewer than two
    // customers; the customer at the new position is shown unless the rows form has just
    // filled the boxes.
    void HScroll1_Change();
};

} // namespace ambpre
