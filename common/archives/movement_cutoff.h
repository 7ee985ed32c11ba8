#pragma once
// The day before which the annual reset dropped the stock movements, kept in the serial of
// counters slot 11, which no movement takes (0 until a reset drops movements). The archive then
// holds no movement of a document registered before that day, so the checks that name an issued
// invoice counted without its movements (fattureSenzaParti) pass over one registered before it:
// its movements went with the reset, not with a lost save.

#include "common/records/counters.h"

#include <string>

namespace amb::archives {

// The cut-off "yyyymmdd" that slot 11 records; "" when none.
std::string movimentiAzzeratiPrima(const records::RecContatore& slot11);

// Records in slot 11 the cut-off "yyyymmdd" of a reset that dropped the movements dated before
// it, keeping the later of it and the one recorded (the movements before either are gone). A
// key that is no date leaves the slot as it was.
void segnaMovimentiAzzeratiPrima(records::RecContatore& slot11, const std::string& cutoff);

} // namespace amb::archives
