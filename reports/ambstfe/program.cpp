/*
 * Sets up the supplier label program: the base gets the report values, then the shared address
 * label window is made for the suppliers and registered as the main form.
 */
#include "reports/ambstfe/program.h"

namespace ambstfe {

using amb::records::CounterSlot;

const amb::reportprogram::ReportValues valori{
    "ambstfe", "Etichette fornitori", "tot for srf",         {CounterSlot::Fornitori, std::nullopt},
    26,        "Stampa etichette",    "Etichette fornitori", ""};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : ReportProgram(host, std::move(install), std::move(arguments), ambstfe::valori)
{
    window_ = &make<amb::labels::AddressLabels>(*this, amb::labels::Parte::Fornitori);
    setMainForm(*window_);
}

} // namespace ambstfe
