#pragma once
// The demo's material for the annual VAT communication: the saved entries `ambrelo.tlm` of the
// demo company (the company as contributor and as sender, its legal representative as
// declarant) and, in the company of the previous year, an invoice with VAT due on collection
// issued in December and collected in January of the demo's year, whose VAT the communication
// counts with the previous year's company as comparison company. Through the suite's writers.

#include "platform/vb/date.h"
#include "platform/vb/installation.h"

#include <optional>
#include <string>

namespace ambdemo {

// The deferred invoice of the previous year: 500 at 22 %, its VAT of 110 collected in January;
// the third record of the previous year's invoices, after invoices 41 and 42.
inline constexpr double differitaPrecedenteImponibile = 500;
inline constexpr double differitaPrecedenteIva = 110;
inline constexpr long fatturaDifferitaPrecedente = 3;

// The message naming the file on a failure.
std::optional<std::string> addDemoAnnualVat(const vb::Installation& install, int company,
                                            int previous, const vb::Date& today);

} // namespace ambdemo
