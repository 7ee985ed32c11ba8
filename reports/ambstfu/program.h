#pragma once
// The overdue received invoices, "Elenco fatture ricevute scadute".
//
//   ambstcu       the main window
//   ambrelo.tot   counters: slot 10 the received invoices
//   ambrelo.ftr   the received invoices, read; ambrelo.f2r their second records
//   ambrelo.for   the suppliers, read

#include "common/invoicelists/schedule.h"
#include "common/reportprogram/report_program.h"

#include <string>

namespace ambstfu {

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::ReportProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    amb::invoicelists::Scadute& window() { return *window_; }

private:
    amb::invoicelists::Scadute* window_ = nullptr;
};

} // namespace ambstfu
