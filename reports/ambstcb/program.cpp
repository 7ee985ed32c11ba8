/*
 * Fills in the fixed values and the constructor with which the shared list program runs as the
 * analysis of sales still to invoice.
 */
#include "reports/ambstcb/program.h"

namespace ambstcb {

using amb::records::CounterSlot;

// The DDT bodies are separate files and not in this archive list. 28 is the grid's minimum of
// rows; a longer list makes it grow.
const amb::reportprogram::ReportValues valori{"ambstcb",
                                              "Analisi vendite da fatturare",
                                              "tot cli src bol",
                                              {CounterSlot::Clienti, CounterSlot::DocumentiTrasporto},
                                              28,
                                              "Stampa analisi vendite da fatturare",
                                              "Analisi vendite da fatturare",
                                              "venditedafatturare.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Programma(host, std::move(install), std::move(arguments), ambstcb::valori)
{
}

} // namespace ambstcb
