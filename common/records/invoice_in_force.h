#pragma once
// One rule for an invoice, credit note or receipt not in force (`eliminata` 1, a deleted
// document): every list and card shows it as annulled, without its amount (nor its rows), and
// counts it in no total.

#include "common/records/invoice.h"

namespace amb::records {

// What the amount cell of a list or card shows for a document not in force.
inline constexpr const char* fatturaAnnullata = "Fattura annullata";

inline bool fatturaInVigore(const RecFattura& r)
{
    return r.eliminata != 1;
}

} // namespace amb::records
