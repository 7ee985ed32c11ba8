/*
 * Sets up the customer list program: the shared list program gets its fixed texts and lato(), then
 * the one window is made and becomes the main form.
 */
#include "reports/ambstcc/program.h"

#include "reports/ambstcc/ambstcc.h"

namespace ambstcc {

using amb::records::CounterSlot;

const amb::reportprogram::ReportValues valori{
    "ambstcc", "Elenco clienti",        "tot cli src",    {CounterSlot::Clienti, std::nullopt},
    26,        "Stampa elenco clienti", "Elenco clienti", "elencoclienti.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : ListProgram(host, std::move(install), std::move(arguments), ambstcc::valori, lato())
{
    // Must come before setMainForm and any zultab() call, which dereference the pointer.
    ambstcc_ = &make<Ambstcc>(*this);
    setMainForm(*ambstcc_);
}

amb::report::Zultab& Program::zultab()
{
    return ListProgram::zultab(*ambstcc_);
}

} // namespace ambstcc
