/*
 * Sets up the supplier list program: the report values and the supplier side go to the shared list
 * base, then the constructor makes the main window and registers it as the main form.
 */
#include "reports/ambstfc/program.h"

#include "reports/ambstfc/ambstfc.h"

namespace ambstfc {

using amb::records::CounterSlot;

const amb::reportprogram::ReportValues valori{"ambstfc",
                                              "Elenco fornitori",
                                              "tot for srf",
                                              {CounterSlot::Fornitori, std::nullopt},
                                              26,
                                              "Stampa elenco fornitori",
                                              "Elenco fornitori",
                                              "elencofornitori.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : ListProgram(host, std::move(install), std::move(arguments), ambstfc::valori, lato())
{
    ambstfc_ = &make<Ambstfc>(*this);
    setMainForm(*ambstfc_);
}

amb::report::Zultab& Program::zultab()
{
    // The base works on the list window, so ambstfc_ must be set by now; the constructor does
    // that.
    return ListProgram::zultab(*ambstfc_);
}

} // namespace ambstfc
