/*
 * Hands the report's texts, archive names and counter slots to SideProgram together with the
 * suppliers' side of the invoice cards; the constructor does nothing more, and ambstfs() returns
 * the base's window.
 */
#include "reports/ambstfs/program.h"

namespace ambstfs {

using amb::records::CounterSlot;

const amb::reportprogram::ReportValues valori{
    "ambstfs",
    "Schede fornitori",
    "tot for srf ftr f2r",
    {CounterSlot::Fornitori, CounterSlot::FattureRicevute},
    28,
    "Stampa schede fornitori",
    "Schede fornitori",
    "schedefornitori.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : SideProgram(host, std::move(install), std::move(arguments), ambstfs::valori,
                  amb::reportprogram::schedeFattureFornitori())
{
}

} // namespace ambstfs
