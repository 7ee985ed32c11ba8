/*
 * Supplies the fixed values of the customers' invoice cards and passes them to SideProgram
 * together with schedeFattureClienti(), the side that makes the shared cards window show
 * customers.
 */
#include "reports/ambstcs/program.h"

namespace ambstcs {

using amb::records::CounterSlot;

// Two counters are named here, since the cards join customers with their issued invoices.
const amb::reportprogram::ReportValues valori{"ambstcs",
                                              "Schede clienti",
                                              "tot cli src fte f2e",
                                              {CounterSlot::Clienti, CounterSlot::FattureEmesse},
                                              28,
                                              "Stampa schede clienti",
                                              "Schede clienti",
                                              "schedeclienti.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : SideProgram(host, std::move(install), std::move(arguments), ambstcs::valori,
                  amb::reportprogram::schedeFattureClienti())
{
}

} // namespace ambstcs
