/*
 * Sets up the shared party sales window for customers: the base takes the report's fixed values,
 * then the constructor makes the PartySales for Clienti and names it the main form.
 */
#include "reports/ambstcm/program.h"

namespace ambstcm {

using amb::records::CounterSlot;

const amb::reportprogram::ReportValues valori{
    "ambstcm",
    "Analisi vendite a clienti",
    "tot art mag cli src",
    {CounterSlot::Clienti, CounterSlot::MovimentiMagazzino},
    28,
    "Stampa analisi vendite a clienti",
    "Analisi vendite a clienti",
    "venditeclienti.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : ReportProgram(host, std::move(install), std::move(arguments), ambstcm::valori)
{
    window_ = &make<amb::partysales::PartySales>(*this, amb::partysales::Parte::Clienti);
    setMainForm(*window_);
}

} // namespace ambstcm
