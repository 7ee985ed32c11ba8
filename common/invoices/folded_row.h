#pragma once
// The fourth of the four instalment rows of an invoice window (issuing, the issued-invoice
// editor). The window keeps the document's six instalments in its boxes sca(0..5) and
// dsca(0..5), the fifth and sixth never shown, and the document stores them as they are. When
// an instalment past the fourth has an amount, the fourth row shows what the electronic
// invoice and the printout carry in their fourth place (rateaccorpate): the fourth and every
// later instalment above 0 added up, due on the last of them. It shows them in two locked
// boxes laid over the fourth row's own, which hide meanwhile; with nothing past the fourth,
// the row is the fourth instalment's own boxes, to be typed over.
//
//     FoldedRow quarta{sca, dsca, ddsca, importoaccorpato, scadenzaaccorpata};
//     quarta.place();                                  // once the rows are placed
//     sca.Change = [this](int) { quarta.update(); };   // and after any change of the boxes

#include "common/invoices/due_dates.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"

#include <array>

namespace amb::invoices {

// The six instalments as the boxes hold them (texts trimmed).
std::array<Rata, rateMassime> ratescatole(const forms::ControlArray<forms::TextBox>& sca,
                                          const forms::ControlArray<forms::TextBox>& dsca);

class FoldedRow
{
public:
    // The window's six amount and due-date boxes with the due dates' pickers, and the two
    // boxes (amount and due date) that show the fourth row folded.
    FoldedRow(forms::ControlArray<forms::TextBox>& sca, forms::ControlArray<forms::TextBox>& dsca,
              forms::ControlArray<forms::DatePicker>& ddsca, forms::TextBox& importo,
              forms::TextBox& scadenza);

    // Lays the two boxes over the fourth row's amount and due date, aligned as they are, locked
    // and out of the tab order; shows the fourth row as the boxes hold it.
    void place();
    // Shows the fourth row as the six boxes hold the instalments now.
    void update();
    // Whether the fourth row shows the later instalments added into the fourth.
    bool folded() const { return folded_; }
    // The due-date box the fourth row shows: where Enter from the third amount goes.
    forms::TextBox& dueDateBox() { return folded_ ? scadenza_ : dsca_[3]; }

private:
    forms::ControlArray<forms::TextBox>& sca_;
    forms::ControlArray<forms::TextBox>& dsca_;
    forms::ControlArray<forms::DatePicker>& ddsca_;
    forms::TextBox& importo_;
    forms::TextBox& scadenza_;
    bool folded_ = false;
};

} // namespace amb::invoices
