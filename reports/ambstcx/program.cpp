/*
 * Sets up the payment status report of the issued invoices: its fixed titles, counter and PDF name
 * go to the shared ReportProgram, and the constructor then builds the window for the collections
 * side.
 */
#include "reports/ambstcx/program.h"

namespace ambstcx {

using amb::records::CounterSlot;

const amb::reportprogram::ReportValues valori{"ambstcx",
                                              "Situazione pagamenti fatture emesse",
                                              "tot",
                                              {CounterSlot::FattureEmesse, std::nullopt},
                                              26,
                                              "Stampa situazione pagamenti fatture emesse",
                                              "Situazione pagamenti fatture emesse",
                                              "pagamentifattureemesse.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : ReportProgram(host, std::move(install), std::move(arguments), ambstcx::valori)
{
    // ambstcx() dereferences this pointer without a check, so it has to be set in the constructor.
    window_ = &make<amb::paystatus::PaymentStatus>(*this, amb::payments::Side::Collections);
    setMainForm(*window_);
}

} // namespace ambstcx
