#pragma once
// The VAT program counts by the VAT rules it shares with the simplified statement, as its own.

#include "common/vat/vat_rules.h"

namespace ambiva {
using namespace amb::vat;
}
