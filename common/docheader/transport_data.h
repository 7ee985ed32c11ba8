#pragma once
// The transport data of a DDT's header window: the lists of the transport reasons, the
// appearances of the goods, the carriage terms and the transport by, and what the DDT's
// registration and its printout take from the window's boxes and lists.

#include "common/archives/code_tables.h"
#include "common/docheader/doc_header.h"
#include "common/fulfilment/fulfilment.h"
#include "common/report/ddt_page.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"

#include <array>
#include <cstdint>
#include <string>

namespace amb::docheader {

// The lists of a DDT header: `causale` (the header's Combo1) and `aspetto` from the code tables'
// 40 transport reasons and appearances, `porto` 0 the carriage terms and 1 the transport by;
// nothing is selected.
void caricalistetrasporto(forms::ComboBox& causale, forms::ComboBox& aspetto,
                          forms::ControlArray<forms::ComboBox>& porto,
                          const archives::CodeTables& tabelle);

// What the registration writes: the six boxes of the document frame, the lists' indexes and the
// destination, carrier and note boxes of the customer, the DDT of customer `cliente`.
fulfilment::DatiTrasporto datitrasporto(const DocHeader& h, const forms::ComboBox& aspetto,
                                        const forms::ControlArray<forms::ComboBox>& porto,
                                        int16_t cliente);

// What the printout shows: the company heading lines 1 .. 16 of `intestazione` (trimmed), the
// customer boxes, the transport boxes and the lists' texts; the rows are left to the caller.
report::DatiDdt datiddt(const DocHeader& h, const forms::ComboBox& aspetto,
                        const forms::ControlArray<forms::ComboBox>& porto,
                        const std::array<std::string, 21>& intestazione);

} // namespace amb::docheader
