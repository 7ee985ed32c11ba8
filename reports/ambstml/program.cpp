/*
 * Sets up the price lists program: valori gives the base class its constants, and the constructor
 * makes the main window and registers it.
 */
#include "reports/ambstml/program.h"

#include "reports/ambstml/ambstml.h"

namespace ambstml {

using amb::records::CounterSlot;

const amb::reportprogram::ReportValues valori{
    "ambstml", "Listini", "tot art sra", {CounterSlot::Articoli, std::nullopt},
    26,        "Stampa listini prezzi", "Listino prezzi", "listini.pdf"};

// Qualified because a plain valori would name the base class's member function here.
Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : ReportProgram(host, std::move(install), std::move(arguments), ambstml::valori)
{
    ambstml_ = &make<Ambstml>(*this);
    setMainForm(*ambstml_);
}

} // namespace ambstml
