/*
 * Hands the texts, archive names and counter slot of the overdue list to the Programma base
 * together with the received side; the Scadute window named in the header does the listing.
 */
#include "reports/ambstfu/program.h"

namespace ambstfu {

using amb::records::CounterSlot;

const amb::reportprogram::ReportValues valori{
    "ambstcu",
    "Elenco fatture ricevute scadute",
    amb::invoicelists::testi(amb::invoicelists::Lato::Ricevute).archivi,
    {CounterSlot::FattureRicevute, std::nullopt},
    26,
    "Stampa elenco fatture ricevute scadute",
    "Fatture ricevute scadute",
    "fatturericevutescadute.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Programma(host, std::move(install), std::move(arguments), ambstfu::valori,
                amb::invoicelists::Lato::Ricevute)
{
}

} // namespace ambstfu
