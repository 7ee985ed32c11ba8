/*
 * Hands the address book's texts, archive names and counter slot to SideProgram together with the
 * suppliers' side; the constructor body is empty, and ambstft() returns the base's window.
 */
#include "reports/ambstft/program.h"

namespace ambstft {

using amb::records::CounterSlot;

const amb::reportprogram::ReportValues valori{"ambstft",
                                              "Rubrica fornitori",
                                              "tot for srf",
                                              {CounterSlot::Fornitori, std::nullopt},
                                              26,
                                              "Stampa rubrica fornitori",
                                              "Rubrica fornitori",
                                              "rubricafornitori.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : SideProgram(host, std::move(install), std::move(arguments), ambstft::valori,
                  amb::reportprogram::rubricaFornitori())
{
}

} // namespace ambstft
