#pragma once
// The settlement totals of the VAT program over the archives it holds open: the shared
// computation (common/vat/settlement_totals.h) over the company's invoices and, while a second
// company is joined, over its invoices too.

#include "common/vat/settlement_totals.h"
#include "tax/ambiva/vat_files.h"
#include "tax/ambiva/vat_rules.h"

#include <string>

namespace ambiva {

// The whole computation for list position `posizione` (0 .. 18) and the year box's text: the
// invoices of both companies first, then the takings, so that a failed read makes nothing.
Totali calcolaliquidazione(const amb::printing::Settings& s, VatFiles& files,
                           const vb::Installation& install, int company, int posizione,
                           const std::string& anno, const TabelleLiquidazione& tab);

} // namespace ambiva
