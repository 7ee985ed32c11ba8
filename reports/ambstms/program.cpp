/*
 * Builds the article cards program from one table of values and makes its window the main form.
 */
#include "reports/ambstms/program.h"

#include "reports/ambstms/ambstms.h"

namespace ambstms {

using amb::records::CounterSlot;

// The slot order fixes the indices the window uses: contatori[0] articles, contatori[1] movements.
const amb::reportprogram::ReportValues valori{
    "ambstms",
    "Schede articoli",
    "tot art sra mag",
    {CounterSlot::Articoli, CounterSlot::MovimentiMagazzino},
    28,
    "Stampa schede articoli",
    "Schede articoli",
    "schedearticoli.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : ReportProgram(host, std::move(install), std::move(arguments), ambstms::valori)
{
    ambstms_ = &make<Ambstms>(*this);
    setMainForm(*ambstms_);
}

} // namespace ambstms
