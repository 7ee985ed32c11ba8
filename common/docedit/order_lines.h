#pragma once
// A row of a block archive of the order family as the archive stores it, from the document line
// that shows it, and the line from the stored row:
//
//     o.righe[r] = amb::docedit::rigaordine(righe.righe[r]);
//     if (!amb::docedit::rigadaordine(righe.righe[r], o.righe[r], art)) ...   // said by the caller

#include "common/archives/order_archive.h"
#include "common/docedit/line_editor.h"
#include "common/records/article.h"
#include "platform/vb/archive.h"

namespace amb::docedit {

// The line's article, description without trailing blanks, unit without blanks, quantities,
// price, VAT code and discounts.
archives::RigaOrdine rigaordine(const RigaDoc& l);

// Line `l` from a stored row: its code the article's current one (the archive does not store
// it; blank for a row without article), the description padded to 60, the other fields as
// stored. False when the article cannot be read: the code stays blank and the failure stays in
// the articles' Err for the caller to say.
[[nodiscard]] bool rigadaordine(RigaDoc& l, const archives::RigaOrdine& q,
                                vb::Archive<records::RecArticolo>& art);

} // namespace amb::docedit
