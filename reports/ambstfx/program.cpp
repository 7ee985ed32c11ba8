/*
 * Sets up the payment status report of the received invoices: valori carries its texts, its one
 * counter slot and the PDF name to the report base, and the constructor makes the shared payment
 * status window, on its payments side, the main form.
 */
#include "reports/ambstfx/program.h"

namespace ambstfx {

using amb::records::CounterSlot;

const amb::reportprogram::ReportValues valori{"ambstfx",
                                              "Situazione pagamenti fatture ricevute",
                                              "tot",
                                              {CounterSlot::FattureRicevute, std::nullopt},
                                              26,
                                              "Stampa situazione pagamenti fatture ricevute",
                                              "Situazione pagamenti fatture ricevute",
                                              "pagamentifatturericevute.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : ReportProgram(host, std::move(install), std::move(arguments), ambstfx::valori)
{
    // ambstfx() dereferences window_, so the window has to exist by the end of construction.
    window_ = &make<amb::paystatus::PaymentStatus>(*this, amb::payments::Side::Payments);
    setMainForm(*window_);
}

} // namespace ambstfx
