/*
 * Builds the purchase analysis: the constructor passes the report's values to ReportProgram, then
 * makes the shared party window for the suppliers and sets it as the main form, which ambstfm()
 * returns.
 */
#include "reports/ambstfm/program.h"

namespace ambstfm {

using amb::records::CounterSlot;

const amb::reportprogram::ReportValues valori{
    "ambstfm",
    "Analisi acquisti da fornitori",
    "tot art mag for srf",
    {CounterSlot::Fornitori, CounterSlot::MovimentiMagazzino},
    28,
    "Stampa analisi acquisti da fornitori",
    "Analisi acquisti da fornitori",
    "analisiacquisti.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : ReportProgram(host, std::move(install), std::move(arguments), ambstfm::valori)
{
    window_ = &make<amb::partysales::PartySales>(*this, amb::partysales::Parte::Fornitori);
    setMainForm(*window_);
}

} // namespace ambstfm
