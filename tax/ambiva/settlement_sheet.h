#pragma once
// The settlement sheet of the VAT program's window: the shared sheet and its arithmetic, under
// the program's own namespace.

#include "common/vat/settlement_sheet.h"
#include "tax/ambiva/vat_rules.h"
