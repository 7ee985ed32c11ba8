/*
 * Sets up the supplier turnover report: its titles, PDF name and the counters of suppliers and
 * received invoices go to the shared Programma, which is told to work on the received side.
 */
#include "reports/ambstfa/program.h"

namespace ambstfa {

using amb::records::CounterSlot;

const amb::reportprogram::ReportValues valori{
    "ambstca",
    "Analisi fatturato fornitori",
    "tot for srf ftr f2r tmp",
    {CounterSlot::Fornitori, CounterSlot::FattureRicevute},
    26,
    "Stampa analisi fatturato fornitori",
    "Analisi fatturato fornitori",
    "fatturatofornitori.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Programma(host, std::move(install), std::move(arguments), ambstfa::valori,
                amb::invoicelists::Lato::Ricevute)
{
}

} // namespace ambstfa
