#pragma once
// The turnover analysis by customer, "Analisi fatturato clienti".
//
//   ambstca       the main window
//   ambrelo.tot   counters: slot 1 the customers, slot 7 the issued invoices
//   ambrelo.cli   the customers, read in the order of their name index ambrelo.src
//   ambrelo.fte   the issued invoices, read; ambrelo.f2e their second records
//   ambrelo.tmp   the analysis work file, written

#include "common/invoicelists/turnover.h"
#include "common/reportprogram/report_program.h"

#include <string>

namespace ambstca {

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::ReportProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    amb::invoicelists::Fatturato& window() { return *window_; }

private:
    amb::invoicelists::Fatturato* window_ = nullptr;
};

} // namespace ambstca
