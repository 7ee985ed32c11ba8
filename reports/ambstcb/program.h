#pragma once
// The sales still to invoice, "Analisi vendite da fatturare".
//
//   ambstcb       the main window
//   ambrelo.tot   counters: slot 1 the customers, slot 12 the DDTs
//   ambrelo.cli   the customers, read; ambrelo.src their name index, read
//   ambrelo.bol   the DDT register, read; \b<serial> (or the older names) the DDT bodies, read

#include "common/invoicelists/list_window.h"
#include "common/invoicelists/sales_to_invoice.h"

namespace ambstcb {

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::invoicelists::Programma<amb::invoicelists::VenditeDaFatturare>
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
};

} // namespace ambstcb
