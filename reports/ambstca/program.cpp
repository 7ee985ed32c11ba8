/*
 * Fills in the fixed values and the constructor with which the shared invoice-list program runs as
 * the turnover analysis by customer.
 */
#include "reports/ambstca/program.h"

namespace ambstca {

using amb::records::CounterSlot;

// 26 is the least number of rows the grid keeps: a list of four rows still leaves it at 26.
const amb::reportprogram::ReportValues valori{"ambstca",
                                              "Analisi fatturato clienti",
                                              "tot cli src fte f2e tmp",
                                              {CounterSlot::Clienti, CounterSlot::FattureEmesse},
                                              26,
                                              "Stampa analisi fatturato clienti",
                                              "Analisi fatturato clienti",
                                              "fatturatoclienti.pdf"};

// Lato::Emesse picks the issued invoices.
Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Programma(host, std::move(install), std::move(arguments), ambstca::valori,
                amb::invoicelists::Lato::Emesse)
{
}

} // namespace ambstca
