#pragma once
// The cells of an invoice's rows file (archives::InvoiceRows) made of the document's lines, as
// the programs issuing invoices write them: of each line the article record, the second code,
// the code, the description and the unit (texts blank-padded or cut to 15, 15, 60 and 2
// characters), the two discounts, the VAT code, the quantity and the price (numbers as
// archives::cellNumber writes them).
//
//     amb::docedit::celleRighe(righe, rows);   // rows.righe[0 .. 499] from righe[0 .. 499]

#include "common/archives/rows_file.h"
#include "common/docedit/line_editor.h"

#include <span>

namespace amb::docedit {

// The rows of `rows` from `righe`, line k at place k; the places past the lines given hold an
// empty line's cells.
void celleRighe(std::span<const RigaDoc> righe, archives::InvoiceRows& rows);

} // namespace amb::docedit
