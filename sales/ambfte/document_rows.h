#pragma once
// A row of the open document's rows table as a document line: the one reading of the table
// that the rows window and the electronic-invoice window share.

#include "common/docedit/line_editor.h"
#include "sales/ambfte/document.h"

namespace ambfte {

using amb::docedit::campotesto;

// Row `row` (0 .. 499, invoice row row + 1) of `righe`: the record number, discounts and VAT
// code as whole numbers (halves to the even neighbour), the texts trimmed and padded to their
// widths, quantity and price read with a decimal comma. The unit weight is left at 0.
amb::docedit::RigaDoc rigadocumento(const TabellaRighe& righe, int row);

} // namespace ambfte
