/*
 * Hands the journal's fixed texts and its two counter slots to the shared report program, then
 * creates the window and makes it the main form; the window must exist before `setMainForm` gets
 * it.
 */
#include "reports/ambstmg/program.h"

#include "reports/ambstmg/ambstmg.h"

namespace ambstmg {

using amb::records::CounterSlot;

const amb::reportprogram::ReportValues valori{
    "ambstmg",
    "Giornale movimenti di magazzino",
    "tot art mag",
    {CounterSlot::Articoli, CounterSlot::MovimentiMagazzino},
    26,
    "Stampa giornale di magazzino",
    "Giornale di magazzino",
    "giornalemagazzino.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : ReportProgram(host, std::move(install), std::move(arguments), ambstmg::valori)
{
    ambstmg_ = &make<Ambstmg>(*this);
    setMainForm(*ambstmg_);
}

} // namespace ambstmg
