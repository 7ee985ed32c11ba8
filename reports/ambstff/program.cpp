/*
 * Hands the fixed texts, archive names and counter slot of the received-invoice list to the
 * Programma base together with the received side; the constructor adds nothing, so the list's
 * behaviour comes from that base.
 */
#include "reports/ambstff/program.h"

namespace ambstff {

using amb::records::CounterSlot;

const amb::reportprogram::ReportValues valori{
    "ambstcf",
    "Elenco fatture ricevute",
    amb::invoicelists::testi(amb::invoicelists::Lato::Ricevute).archivi,
    {CounterSlot::FattureRicevute, std::nullopt},
    26,
    "Stampa elenco fatture ricevute",
    "Elenco fatture ricevute",
    "fatturericevute.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Programma(host, std::move(install), std::move(arguments), ambstff::valori,
                amb::invoicelists::Lato::Ricevute)
{
}

} // namespace ambstff
