#pragma once
// The payment status of the received invoices "Situazione pagamenti fatture ricevute".
//
//   ambrelo.tot  counters: slot 10 the received invoices
//   ambrelo.ftr, ambrelo.f2r  the received invoices and their second records, read
//   ambrelo.for  the suppliers, read
//   ambrelo.tab  the payment modes, read at the start

#include "common/paystatus/payment_status.h"
#include "common/reportprogram/report_program.h"

#include <string>

namespace ambstfx {

extern const amb::reportprogram::ReportValues valori;

class Program : public amb::reportprogram::ReportProgram
{
public:
    Program(forms::Host& host, vb::Installation install, std::string arguments);
    amb::paystatus::PaymentStatus& ambstfx() { return *window_; }

private:
    amb::paystatus::PaymentStatus* window_ = nullptr;
};

} // namespace ambstfx
