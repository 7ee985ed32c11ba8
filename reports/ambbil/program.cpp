/*
 * Hands the program's fixed values to the shared report base, then creates the balance window and
 * makes it the main form.
 */
#include "reports/ambbil/program.h"

#include "reports/ambbil/ambbil.h"

namespace ambbil {

using amb::records::CounterSlot;

// The window reads contatori[0] as journal entries and contatori[1] as accounts, so the order of
// the two slots matters.
const amb::reportprogram::ReportValues valori{"ambbil",
                                              "Bilancio contabile",
                                              "tot con mas gio",
                                              {CounterSlot::MovimentiContabili, CounterSlot::Conti},
                                              26,
                                              "Stampa bilancio",
                                              "Bilancio",
                                              "bilancio.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : ReportProgram(host, std::move(install), std::move(arguments), ambbil::valori)
{
    ambbil_ = &make<Ambbil>(*this);
    setMainForm(*ambbil_);
}

} // namespace ambbil
