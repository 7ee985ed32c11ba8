#pragma once
// The due-date schedule of the issued invoices, "Scadenziario fatture emesse".
//
//   ambstcd       the main window
//   ambrelo.tot   counters: slot 7 the issued invoices
//   ambrelo.fte   the issued invoices, read; ambrelo.f2e their second records
//   ambrelo.cli   the customers, read
//   a second company's same archives, read when asked for

#include "common/invoicelists/list_window.h"
#include "common/invoicelists/schedule.h"

#include <string>

namespace ambstcd {

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::invoicelists::Programma<amb::invoicelists::Scadenziario>
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
};

} // namespace ambstcd
