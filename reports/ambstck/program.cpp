/*
 * Sets up the shared codes check window for customers. The constructor passes the report's fixed
 * values to ReportProgram, makes the CodesCheck for Clienti and then names it the main form.
 */
#include "reports/ambstck/program.h"

namespace ambstck {

using amb::records::CounterSlot;

const amb::reportprogram::ReportValues valori{"ambstck",
                                              "Controllo codici contabili clienti",
                                              "tot con",
                                              {CounterSlot::Conti, CounterSlot::Clienti},
                                              26,
                                              "Stampa controllo codici contabili clienti",
                                              "Controllo codici contabili clienti",
                                              "controllocodiciclienti.pdf"};

// install and arguments are moved into the base, so the body must not read them. window_ is null
// until the body sets it, and ambstck() dereferences it without a check.
Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : ReportProgram(host, std::move(install), std::move(arguments), ambstck::valori)
{
    window_ = &make<amb::codescheck::CodesCheck>(*this, amb::codescheck::Anagrafica::Clienti);
    setMainForm(*window_);
}

} // namespace ambstck
