/*
 * Ties the shared report program to the unsold-goods analysis. The constructor hands valori to the
 * base class, then builds the one window and makes it the main form.
 */
#include "reports/ambstmn/program.h"

#include "reports/ambstmn/ambstmn.h"

namespace ambstmn {

using amb::records::CounterSlot;

const amb::reportprogram::ReportValues valori{
    "ambstmn",
    "Analisi invenduto",
    "tot art sra mag tmp",
    {CounterSlot::Articoli, CounterSlot::MovimentiMagazzino},
    26,
    "Stampa analisi invenduto",
    "Analisi invenduto",
    "analisiinvenduto.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : ReportProgram(host, std::move(install), std::move(arguments), ambstmn::valori)
{
    // The program keeps the window's address so that ambstmn() can return it.
    ambstmn_ = &make<Ambstmn>(*this);
    setMainForm(*ambstmn_);
}

} // namespace ambstmn
