/*
 * Switches the fourth instalment row between its own boxes and two locked ones showing the folded
 * sum. place() sets up the locked boxes once; update() then rereads the six boxes through
 * ratescatole and must run after each change, or the row and `folded_`, which dueDateBox() relies
 * on, go stale. The six boxes' texts are never written here, so the single instalments survive the
 * folding.
 */
#include "common/invoices/folded_row.h"

#include "common/archives/rows_file.h"
#include "platform/vb/strings.h"

namespace amb::invoices {

std::array<Rata, rateMassime> ratescatole(const forms::ControlArray<forms::TextBox>& sca,
                                          const forms::ControlArray<forms::TextBox>& dsca)
{
    std::array<Rata, rateMassime> rate;
    for (int i = 0; i < rateMassime; ++i)
        rate[static_cast<size_t>(i)] = {vb::trim(sca[i].text()), vb::trim(dsca[i].text())};
    return rate;
}

// Only references are kept, so the controls must outlive this object.
FoldedRow::FoldedRow(forms::ControlArray<forms::TextBox>& sca,
                     forms::ControlArray<forms::TextBox>& dsca,
                     forms::ControlArray<forms::DatePicker>& ddsca, forms::TextBox& importo,
                     forms::TextBox& scadenza)
    : sca_(sca), dsca_(dsca), ddsca_(ddsca), importo_(importo), scadenza_(scadenza)
{
}

void FoldedRow::place()
{
    const auto over = [](forms::TextBox& box, const forms::TextBox& row) {
        // The container comes first because the row's left and top are positions within it.
        box.setContainer(row.container());
        box.move(row.left(), row.top(), row.width(), row.height());
        box.setAlignment(row.alignment());
        box.setLocked(true);
        box.setTabStop(false);
    };
    over(importo_, sca_[3]);
    over(scadenza_, dsca_[3]);
    update();
}

void FoldedRow::update()
{
    const std::array<Rata, rateMassime> tutte = ratescatole(sca_, dsca_);
    const auto conImporto = [](const Rata& r) { return archives::valvirgola(r.importo) > 0; };
    // The same test rateaccorpate applies past the fourth place; the two must agree, or the locked
    // boxes would show an unfolded instalment.
    const bool folded = conImporto(tutte[4]) || conImporto(tutte[5]);
    if (folded) {
        const Rata quarta = rateaccorpate(tutte)[postiRate - 1];
        importo_.setText(quarta.importo);
        scadenza_.setText(quarta.scadenza);
    }
    folded_ = folded;
    // The date picker hides with its box, so a folded due date cannot be changed through it.
    for (forms::Control* c :
         {static_cast<forms::Control*>(&sca_[3]), static_cast<forms::Control*>(&dsca_[3]),
          static_cast<forms::Control*>(&ddsca_[3])})
        c->setVisible(!folded);
    importo_.setVisible(folded);
    scadenza_.setVisible(folded);
}

} // namespace amb::invoices
