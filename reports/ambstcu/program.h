#pragma once
// The overdue issued invoices, "Elenco fatture emesse scadute".
//
//   ambstcu       the main window
//   ambrelo.tot   counters: slot 7 the issued invoices
//   ambrelo.fte   the issued invoices, read; ambrelo.f2e their second records
//   ambrelo.cli   the customers, read

#include "common/invoicelists/list_window.h"
#include "common/invoicelists/schedule.h"

#include <string>

namespace ambstcu {

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::invoicelists::Programma<amb::invoicelists::Scadute>
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
};

} // namespace ambstcu
