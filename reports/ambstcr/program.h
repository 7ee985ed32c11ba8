#pragma once
// The fiscal receipts list, "Elenco ricevute fiscali emesse".
//
//   ambstcf       the main window
//   ambrelo.tot   counters: slot 8 the fiscal receipts
//   ambrelo.ric   the receipts, read
//   ambrelo.cli   the customers, read

#include "common/invoicelists/list_window.h"
#include "common/invoicelists/receipts_list.h"

#include <string>

namespace ambstcr {

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::invoicelists::Programma<amb::invoicelists::ElencoRicevute>
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
};

} // namespace ambstcr
