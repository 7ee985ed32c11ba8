/*
 * Sets up the suppliers' account cards by handing one constant, with the report's texts, counter
 * slots and PDF name, and the suppliers' card side to the shared SideProgram base, which supplies
 * the window.
 */
#include "reports/ambstif/program.h"

namespace ambstif {

using amb::records::CounterSlot;

const amb::reportprogram::ReportValues valori{
    "ambstif",
    "Schede contabili fornitori",
    "tot for srf ftr f2r gio",
    {CounterSlot::Fornitori, CounterSlot::FattureRicevute, CounterSlot::MovimentiContabili},
    28,
    "Stampa schede contabili fornitori",
    "Schede contabili fornitori",
    "schedefornitori.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : SideProgram(host, std::move(install), std::move(arguments), ambstif::valori,
                  amb::reportprogram::schedeFornitori())
{
}

} // namespace ambstif
