#pragma once
// The payment status of the issued invoices "Situazione pagamenti fatture emesse".
//
//   ambrelo.tot  counters: slot 7 the issued invoices
//   ambrelo.fte, ambrelo.f2e  the issued invoices and their second records, read
//   ambrelo.cli  the customers, read
//   ambrelo.tab  the payment modes, read at the start

#include "common/paystatus/payment_status.h"
#include "common/reportprogram/report_program.h"

#include <string>

namespace ambstcx {

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::ReportProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    amb::paystatus::PaymentStatus& ambstcx() { return *window_; }

private:
    amb::paystatus::PaymentStatus* window_ = nullptr;
};

} // namespace ambstcx
