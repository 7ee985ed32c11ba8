#pragma once
// The fiscal receipts list, "Elenco ricevute fiscali emesse".
//
//   ambstcf       the main window
//   ambrelo.tot   counters: slot 8 the fiscal receipts
//   ambrelo.ric   the receipts, read
//   ambrelo.cli   the customers, read

#include "common/invoicelists/receipts_list.h"
#include "common/reportprogram/report_program.h"

#include <string>

namespace ambstcr {

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::ReportProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    amb::invoicelists::ElencoRicevute& window() { return *window_; }

private:
    amb::invoicelists::ElencoRicevute* window_ = nullptr;
};

} // namespace ambstcr
