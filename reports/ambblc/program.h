#pragma once
// The simplified statement "Bilancino contabilità semplificata": the revenues of a period (the
// issued invoices and the daily takings) against its costs (the received invoices) and their
// deductible share, by statement position, in summary or document by document, printed or as
// a PDF.
//
//   ambblc       the main window: period, options, the statement
//   ambrelo.tot  counters: slot 7 the issued invoices, slot 10 the received invoices
//   ambrelo.fte  the issued invoices and ambrelo.f2e their second parts, read
//   ambrelo.ftr  the received invoices and ambrelo.f2r their second parts, read
//   ambrelo.cli  the customers and ambrelo.for the suppliers, read for the detail's names
//   ambrelo.tab  the code tables: statement positions, VAT rates and deductible shares
//   ambrelo.itc  the takings columns the statement counts ("Conteggia")
//   amb<yyyy>.cor and amb<yyyy>.crr  the takings of each year of the period, read

#include "common/reportprogram/report_program.h"

#include <string>

namespace ambblc {

class Ambblc;

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::ReportProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    Ambblc& ambblc() { return *ambblc_; }

private:
    Ambblc* ambblc_ = nullptr;
};

} // namespace ambblc
