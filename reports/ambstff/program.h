#pragma once
// The list of the received invoices, "Elenco fatture ricevute".
//
//   ambstcf       the main window
//   ambrelo.tot   counters: slot 10 the received invoices
//   ambrelo.ftr   the received invoices, read; ambrelo.f2r their second records
//   ambrelo.for   the suppliers, read

#include "common/invoicelists/invoice_list.h"
#include "common/invoicelists/list_window.h"

#include <string>

namespace ambstff {

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::invoicelists::Programma<amb::invoicelists::ElencoFatture>
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
};

} // namespace ambstff
