#pragma once
// The list of the received invoices, "Elenco fatture ricevute".
//
//   ambstcf       the main window
//   ambrelo.tot   counters: slot 10 the received invoices
//   ambrelo.ftr   the received invoices, read; ambrelo.f2r their second records
//   ambrelo.for   the suppliers, read

#include "common/invoicelists/invoice_list.h"
#include "common/reportprogram/report_program.h"

#include <string>

namespace ambstff {

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::ReportProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    amb::invoicelists::ElencoFatture& window() { return *window_; }

private:
    amb::invoicelists::ElencoFatture* window_ = nullptr;
};

} // namespace ambstff
