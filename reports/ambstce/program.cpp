/*
 * Sets up the customer labels program: fixed report values go to the base class, and the
 * constructor makes the customers' side of the shared label window the main form.
 */
#include "reports/ambstce/program.h"

namespace ambstce {

using amb::records::CounterSlot;

const amb::reportprogram::ReportValues valori{
    "ambstce", "Etichette clienti", "tot cli src",       {CounterSlot::Clienti, std::nullopt},
    26,        "Stampa etichette",  "Etichette clienti", ""};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : ReportProgram(host, std::move(install), std::move(arguments), ambstce::valori)
{
    window_ = &make<amb::labels::AddressLabels>(*this, amb::labels::Parte::Clienti);
    setMainForm(*window_);
}

} // namespace ambstce
