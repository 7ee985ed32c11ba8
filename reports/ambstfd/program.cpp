/*
 * Sets up the schedule of received invoices by handing its report values and the received side to
 * the shared schedule program; the constructor adds no step of its own to what the base does.
 */
#include "reports/ambstfd/program.h"

namespace ambstfd {

using amb::records::CounterSlot;

const amb::reportprogram::ReportValues valori{
    "ambstcd",
    "Scadenziario fatture ricevute",
    amb::invoicelists::testi(amb::invoicelists::Lato::Ricevute).archivi,
    {CounterSlot::FattureRicevute, std::nullopt},
    26,
    "Stampa scadenziario fatture ricevute",
    "Scadenziario fatture ricevute",
    "scadenziariofatturericevute.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Programma(host, std::move(install), std::move(arguments), ambstfd::valori,
                amb::invoicelists::Lato::Ricevute)
{
}

} // namespace ambstfd
