#pragma once
// The turnover analysis by customer, "Analisi fatturato clienti".
//
//   ambstca       the main window
//   ambrelo.tot   counters: slot 1 the customers, slot 7 the issued invoices
//   ambrelo.cli   the customers, read in the order of their name index ambrelo.src
//   ambrelo.fte   the issued invoices, read; ambrelo.f2e their second records
//   ambrelo.tmp   the analysis work file, written

#include "common/invoicelists/list_window.h"
#include "common/invoicelists/turnover.h"

#include <string>

namespace ambstca {

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::invoicelists::Programma<amb::invoicelists::Fatturato>
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
};

} // namespace ambstca
