/*
 * Configures the shared invoice-list program as the issued invoices' schedule, handing it constant
 * report values and the Emesse side; it adds no behaviour of its own.
 */
#include "reports/ambstcd/program.h"

namespace ambstcd {

using amb::records::CounterSlot;

// The archives are taken from the Emesse side, which must match the side the constructor passes;
// the second counter slot stays empty.
const amb::reportprogram::ReportValues valori{
    "ambstcd",
    "Scadenziario fatture emesse",
    amb::invoicelists::testi(amb::invoicelists::Lato::Emesse).archivi,
    {CounterSlot::FattureEmesse, std::nullopt},
    26,
    "Stampa scadenziario fatture emesse",
    "Scadenziario fatture emesse",
    "scadenziariofattureemesse.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Programma(host, std::move(install), std::move(arguments), ambstcd::valori,
                amb::invoicelists::Lato::Emesse)
{
}

} // namespace ambstcd
