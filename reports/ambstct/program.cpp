/*
 * Supplies the fixed values of the customers' address book and passes them to SideProgram with
 * rubricaClienti(), which gives the shared address book window its customers' side.
 */
#include "reports/ambstct/program.h"

namespace ambstct {

using amb::records::CounterSlot;

const amb::reportprogram::ReportValues valori{
    "ambstct", "Rubrica clienti",        "tot cli src",     {CounterSlot::Clienti, std::nullopt},
    26,        "Stampa rubrica clienti", "Rubrica clienti", "rubricaclienti.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : SideProgram(host, std::move(install), std::move(arguments), ambstct::valori,
                  amb::reportprogram::rubricaClienti())
{
}

} // namespace ambstct
