#pragma once
// The list of the issued invoices, "Elenco fatture emesse".
//
//   ambstcf       the main window
//   ambrelo.tot   counters: slot 7 the issued invoices
//   ambrelo.fte   the issued invoices, read; ambrelo.f2e their second records
//   ambrelo.cli   the customers, read

#include "common/invoicelists/invoice_list.h"
#include "common/reportprogram/report_program.h"

#include <string>

namespace ambstcf {

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::ReportProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    amb::invoicelists::ElencoFatture& window() { return *window_; }

private:
    amb::invoicelists::ElencoFatture* window_ = nullptr;
};

} // namespace ambstcf
