/*
 * Binds the statement window to the shared report frame: `valori` gives the frame its titles,
 * archives and counters, and the constructor creates the window on this program and makes it the
 * main form.
 */
#include "reports/ambblc/program.h"

#include "reports/ambblc/ambblc.h"

namespace ambblc {

using amb::records::CounterSlot;

const amb::reportprogram::ReportValues valori{
    "ambblc",
    "Bilancino contabilità semplificata",
    "tot cli for fte f2e ftr f2r",
    {CounterSlot::FattureEmesse, CounterSlot::FattureRicevute},
    28,
    "Stampa bilancino contabilità semplificata",
    "Bilancino contabile",
    "bilancino.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : ReportProgram(host, std::move(install), std::move(arguments), ambblc::valori)
{
    ambblc_ = &make<Ambblc>(*this);
    setMainForm(*ambblc_);
}

} // namespace ambblc
