/*
 * Sets up the inventory program: the base ReportProgram is built from the constants in valori,
 * then the main window is made and registered as the main form.
 */
#include "reports/ambstmi/program.h"

#include "reports/ambstmi/ambstmi.h"

namespace ambstmi {

using amb::records::CounterSlot;

const amb::reportprogram::ReportValues valori{
    "ambstmi", "Inventario", "tot art sra mag", {CounterSlot::Articoli, std::nullopt},
    26,        "Stampa inventario", "Inventario", "inventario.pdf"};

// The qualified name is needed: inside the constructor a plain valori would find the base class's
// member function.
Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : ReportProgram(host, std::move(install), std::move(arguments), ambstmi::valori)
{
    ambstmi_ = &make<Ambstmi>(*this);
    setMainForm(*ambstmi_);
}

} // namespace ambstmi
