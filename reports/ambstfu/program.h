#pragma once
// The overdue received invoices, "Elenco fatture ricevute scadute".
//
//   ambstcu       the main window
//   ambrelo.tot   counters: slot 10 the received invoices
//   ambrelo.ftr   the received invoices, read; ambrelo.f2r their second records
//   ambrelo.for   the suppliers, read

#include "common/invoicelists/list_window.h"
#include "common/invoicelists/schedule.h"

#include <string>

namespace ambstfu {

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::invoicelists::Programma<amb::invoicelists::Scadute>
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
};

} // namespace ambstfu
