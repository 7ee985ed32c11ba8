/*
 * Supplies the fixed values of the fiscal receipts list and hands them, with the host,
 * installation and arguments, to the shared Programma base.
 */
#include "reports/ambstcr/program.h"

namespace ambstcr {

using amb::records::CounterSlot;

// The first value is the main window's name, not the namespace's. The second counter stays empty
// because RicevuteFiscali is the one counter named.
const amb::reportprogram::ReportValues valori{"ambstcf",
                                              "Elenco ricevute fiscali emesse",
                                              "tot cli ric",
                                              {CounterSlot::RicevuteFiscali, std::nullopt},
                                              26,
                                              "Stampa elenco ricevute fiscali emesse",
                                              "Elenco ricevute fiscali emesse",
                                              "ricevutefiscali.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Programma(host, std::move(install), std::move(arguments), ambstcr::valori)
{
}

} // namespace ambstcr
