/*
 * Puts the tables of a header window onto its controls, giving each box or caption its frame first
 * and its place after. The caption routines hand the next free label on from table to table, so
 * the label array must hold the sum of them.
 */
#include "common/docedit/header_boxes.h"

namespace amb::docedit {

void placeBoxes(forms::ControlArray<forms::TextBox>& boxes, std::span<forms::Control* const> frames,
                std::span<const HeaderBox> table)
{
    for (const HeaderBox& b : table) {
        boxes[b.index].setContainer(frames[static_cast<size_t>(b.frame)]);
        boxes[b.index].setRect(b.rect);
        if (b.width > 0)
            boxes[b.index].setMaxLength(b.width);
    }
}

int placeCaptions(forms::ControlArray<forms::Label>& labels,
                  std::span<forms::Control* const> frames, std::span<const HeaderCaption> table,
                  int k)
{
    for (const HeaderCaption& c : table) {
        labels[k].setContainer(frames[static_cast<size_t>(c.frame)]);
        labels[k].setRect(c.rect);
        labels[k].setCaption(c.text);
        ++k;
    }
    return k;
}

int placeCardCaptions(forms::ControlArray<forms::Label>& labels,
                      std::span<forms::Control* const> frames,
                      std::span<const HeaderCaption> registered,
                      std::span<const HeaderCaption> administrative)
{
    // With one caption in `registered` and three in `administrative`, the five tables take labels
    // 0 to 2, 3 to 4, 5, 6 to 8 and 9 to 11, and 12 is returned.
    int k = placeCaptions(labels, frames, officeCaptions(0), 0);
    k = placeCaptions(labels, frames, fiscalCaptions(0), k);
    k = placeCaptions(labels, frames, registered, k);
    k = placeCaptions(labels, frames, officeCaptions(1), k);
    return placeCaptions(labels, frames, administrative, k);
}

} // namespace amb::docedit
