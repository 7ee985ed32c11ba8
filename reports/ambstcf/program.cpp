/*
 * Sets up the issued invoice list on the shared list program, choosing the issued side both for
 * the archives named in the report values and for the base class's own argument.
 */
#include "reports/ambstcf/program.h"

namespace ambstcf {

using amb::records::CounterSlot;

const amb::reportprogram::ReportValues valori{
    "ambstcf",
    "Elenco fatture emesse",
    amb::invoicelists::testi(amb::invoicelists::Lato::Emesse).archivi,
    {CounterSlot::FattureEmesse, std::nullopt},
    26,
    "Stampa elenco fatture emesse",
    "Elenco fatture emesse",
    "fattureemesse.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : Programma(host, std::move(install), std::move(arguments), ambstcf::valori,
                amb::invoicelists::Lato::Emesse)
{
}

} // namespace ambstcf
