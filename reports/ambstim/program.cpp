/*
 * Sets up the shared report program for this list: `valori` carries its titles, archives, counters
 * and PDF name, and the constructor makes the main window.
 */
#include "reports/ambstim/program.h"

#include "reports/ambstim/ambstim.h"

namespace ambstim {

using amb::records::CounterSlot;

// The order of the counters matters: Ambstim takes contatori[0] for the chart of accounts and
// contatori[1] as the last journal entry to scan.
const amb::reportprogram::ReportValues valori{"ambstim",
                                              "Elenco movimenti contabili",
                                              "tot con gio",
                                              {CounterSlot::Conti, CounterSlot::MovimentiContabili},
                                              26,
                                              "Stampa elenco movimenti contabili",
                                              "Elenco movimenti contabili",
                                              "movimenticontabili.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : ReportProgram(host, std::move(install), std::move(arguments), ambstim::valori)
{
    ambstim_ = &make<Ambstim>(*this);
    setMainForm(*ambstim_);
}

} // namespace ambstim
