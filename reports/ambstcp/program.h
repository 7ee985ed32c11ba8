#pragma once
// The payment check of the customers "Controllo pagamenti clienti".
//
//   ambrelo.tot  counters: slot 1 the customers, slot 7 the issued invoices
//   ambrelo.cli, ambrelo.src  the customers and their name index, read
//   ambrelo.fte, ambrelo.f2e  the issued invoices and their second records, read
//   ambrelo.tab  the payment modes, read at the start

#include "common/paystatus/payment_check.h"
#include "common/reportprogram/report_program.h"

#include <string>

namespace ambstcp {

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::ReportProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    amb::paystatus::PaymentCheck& ambstcp() { return *window_; }

private:
    amb::paystatus::PaymentCheck* window_ = nullptr;
};

} // namespace ambstcp
