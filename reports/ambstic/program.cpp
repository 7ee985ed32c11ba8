/*
 * Configures the shared account cards window for the customers: valori supplies the texts, the
 * three counter slots and the PDF name, schedeClienti() the customers' side, and the constructor
 * passes both to SideProgram.
 */
#include "reports/ambstic/program.h"

namespace ambstic {

using amb::records::CounterSlot;

const amb::reportprogram::ReportValues valori{
    "ambstic",
    "Schede contabili clienti",
    "tot cli src fte f2e gio",
    {CounterSlot::Clienti, CounterSlot::FattureEmesse, CounterSlot::MovimentiContabili},
    28,
    "Stampa schede contabili clienti",
    "Schede contabili clienti",
    "schedeclienti.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : SideProgram(host, std::move(install), std::move(arguments), ambstic::valori,
                  amb::reportprogram::schedeClienti())
{
}

} // namespace ambstic
