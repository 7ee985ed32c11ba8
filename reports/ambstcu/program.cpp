/*
 * Supplies the fixed values of the overdue issued invoices list and starts the shared Programma
 * base on the issued side.
 */
#include "reports/ambstcu/program.h"

namespace ambstcu {

using amb::records::CounterSlot;

// The archive list comes from testi() for Lato::Emesse, the side the constructor also passes; the
// two must change together.
const amb::reportprogram::ReportValues valori{
    "ambstcu",
    "Elenco fatture emesse scadute",
    amb::invoicelists::testi(amb::invoicelists::Lato::Emesse).archivi,
    {CounterSlot::FattureEmesse, std::nullopt},
    26,
    "Stampa elenco fatture emesse scadute",
    "Fatture emesse scadute",
    "fattureemessescadute.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Programma(host, std::move(install), std::move(arguments), ambstcu::valori,
                amb::invoicelists::Lato::Emesse)
{
}

} // namespace ambstcu
