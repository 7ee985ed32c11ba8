/*
 * Hands the report's fixed values to the shared base class, then creates the ledgers window and
 * makes it the main form.
 */
#include "reports/ambstis/program.h"

#include "reports/ambstis/ambstis.h"

namespace ambstis {

using amb::records::CounterSlot;

const amb::reportprogram::ReportValues valori{
    "ambstis",       "Mastrini", "tot con gio", {CounterSlot::Conti, CounterSlot::MovimentiContabili},
    26,              "Stampa mastrini", "Mastrini", "prospetto.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : ReportProgram(host, std::move(install), std::move(arguments), ambstis::valori)
{
    // Must come first: setMainForm's argument and ambstis() dereference this pointer, null until
    // here.
    ambstis_ = &make<Ambstis>(*this);
    setMainForm(*ambstis_);
}

} // namespace ambstis
