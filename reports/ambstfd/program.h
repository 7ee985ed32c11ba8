#pragma once
// The due-date schedule of the received invoices, "Scadenziario fatture ricevute".
//
//   ambstcd       the main window
//   ambrelo.tot   counters: slot 10 the received invoices
//   ambrelo.ftr   the received invoices, read; ambrelo.f2r their second records
//   ambrelo.for   the suppliers, read
//   a second company's same archives, read when asked for

#include "common/invoicelists/list_window.h"
#include "common/invoicelists/schedule.h"

#include <string>

namespace ambstfd {

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::invoicelists::Programma<amb::invoicelists::Scadenziario>
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
};

} // namespace ambstfd
