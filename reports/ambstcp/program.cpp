/*
 * Sets up the shared payment check window for customers: the base takes the report's fixed values,
 * then the constructor makes the PaymentCheck for Collections and names it the main form.
 */
#include "reports/ambstcp/program.h"

namespace ambstcp {

using amb::records::CounterSlot;

// The extern declaration in the header gives this const external linkage; without it the name
// would be local to this source file.
const amb::reportprogram::ReportValues valori{"ambstcp",
                                              "Controllo pagamenti clienti",
                                              "tot",
                                              {CounterSlot::Clienti, CounterSlot::FattureEmesse},
                                              26,
                                              "Stampa controllo pagamenti clienti",
                                              "Controllo pagamenti clienti",
                                              "pagamenticlienti.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : ReportProgram(host, std::move(install), std::move(arguments), ambstcp::valori)
{
    window_ = &make<amb::paystatus::PaymentCheck>(*this, amb::payments::Side::Collections);
    setMainForm(*window_);
}

} // namespace ambstcp
