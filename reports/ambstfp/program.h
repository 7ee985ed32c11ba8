#pragma once
// The payment check of the suppliers "Controllo pagamenti fornitori".
//
//   ambrelo.tot  counters: slot 2 the suppliers, slot 10 the received invoices
//   ambrelo.for, ambrelo.srf  the suppliers and their name index, read
//   ambrelo.ftr, ambrelo.f2r  the received invoices and their second records, read
//   ambrelo.tab  the payment modes, read at the start

#include "common/paystatus/payment_check.h"
#include "common/reportprogram/report_program.h"

#include <string>

namespace ambstfp {

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::ReportProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    amb::paystatus::PaymentCheck& ambstfp() { return *window_; }

private:
    amb::paystatus::PaymentCheck* window_ = nullptr;
};

} // namespace ambstfp
