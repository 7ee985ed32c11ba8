#pragma once
// The list of the issued invoices, "Elenco fatture emesse".
//
//   ambstcf       the main window
//   ambrelo.tot   counters: slot 7 the issued invoices
//   ambrelo.fte   the issued invoices, read; ambrelo.f2e their second records
//   ambrelo.cli   the customers, read

#include "common/invoicelists/invoice_list.h"
#include "common/invoicelists/list_window.h"

#include <string>

namespace ambstcf {

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::invoicelists::Programma<amb::invoicelists::ElencoFatture>
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
};

} // namespace ambstcf
