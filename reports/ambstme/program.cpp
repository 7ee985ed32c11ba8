#include "reports/ambstme/program.h"

#include "reports/ambstme/ambstme.h"

namespace ambstme {

using amb::records::CounterSlot;

const amb::reportprogram::ReportValues valori{
    "ambstme", "Etichette articoli", "tot art sra",        {CounterSlot::Articoli, std::nullopt},
    26,        "Stampa etichette",   "Etichette articoli", ""};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : ReportProgram(host, std::move(install), std::move(arguments), ambstme::valori)
{
    ambstme_ = &make<Ambstme>(*this);
    setMainForm(*ambstme_);
}

} // namespace ambstme
