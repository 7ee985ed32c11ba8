#pragma once
// A customer order's row as the order archive stores it, from the document line that shows it:
//
//     o.righe[r] = amb::docedit::rigaordine(righe.righe[r]);

#include "common/archives/order_archive.h"
#include "common/docedit/line_editor.h"

namespace amb::docedit {

// The line's article, description without trailing blanks, unit without blanks, quantities,
// price, VAT code and discounts.
archives::RigaOrdine rigaordine(const RigaDoc& l);

} // namespace amb::docedit
