/*
 * Gives the shared report program the names, archives and counters of the sold-goods analysis and
 * makes its window the main form.
 */
#include "reports/ambstmv/program.h"

#include "reports/ambstmv/ambstmv.h"

namespace ambstmv {

using amb::records::CounterSlot;

// The order of the counters matters: elaboravenduto reads contatori[0] as the articles and
// contatori[1] as the movements.
const amb::reportprogram::ReportValues valori{
    "ambstmv",
    "Analisi venduto",
    "tot art sra mag tmp",
    {CounterSlot::Articoli, CounterSlot::MovimentiMagazzino},
    26,
    "Stampa analisi venduto",
    "Analisi venduto",
    "analisivenduto.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : ReportProgram(host, std::move(install), std::move(arguments), ambstmv::valori)
{
    ambstmv_ = &make<Ambstmv>(*this);
    setMainForm(*ambstmv_);
}

} // namespace ambstmv
