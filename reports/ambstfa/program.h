#pragma once
// The turnover analysis by supplier, "Analisi fatturato fornitori".
//
//   ambstca       the main window
//   ambrelo.tot   counters: slot 2 the suppliers, slot 10 the received invoices
//   ambrelo.for   the suppliers, read in the order of their name index ambrelo.srf
//   ambrelo.ftr   the received invoices, read; ambrelo.f2r their second records
//   ambrelo.tmp   the analysis work file, written

#include "common/invoicelists/list_window.h"
#include "common/invoicelists/turnover.h"

#include <string>

namespace ambstfa {

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::invoicelists::Programma<amb::invoicelists::Fatturato>
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
};

} // namespace ambstfa
