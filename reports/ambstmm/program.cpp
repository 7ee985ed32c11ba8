/*
 * Binds the movements list to the shared report program: a table of values describes the report,
 * and the constructor makes the window and names it the main form.
 */
#include "reports/ambstmm/program.h"

#include "reports/ambstmm/ambstmm.h"

namespace ambstmm {

using amb::records::CounterSlot;

// The order of the counters matters: the window reads contatori[0] as the number of articles and
// contatori[1] as that of the movements.
const amb::reportprogram::ReportValues valori{
    "ambstmm",
    "Elenco movimenti di magazzino",
    "tot art mag cli for",
    {CounterSlot::Articoli, CounterSlot::MovimentiMagazzino},
    28,
    "Stampa elenco movimenti di magazzino",
    "Elenco movimenti di magazzino",
    "movimentimagazzino.pdf"};

// valori needs its namespace here, where the plain name would find the inherited member function.
Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : ReportProgram(host, std::move(install), std::move(arguments), ambstmm::valori)
{
    ambstmm_ = &make<Ambstmm>(*this);
    setMainForm(*ambstmm_);
}

} // namespace ambstmm
