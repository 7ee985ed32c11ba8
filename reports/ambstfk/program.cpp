/*
 * Builds the codes check over the suppliers: the constructor passes the report's values to
 * ReportProgram, makes the shared window for the supplier side and registers it as the main form.
 */
#include "reports/ambstfk/program.h"

namespace ambstfk {

using amb::records::CounterSlot;

const amb::reportprogram::ReportValues valori{"ambstfk",
                                              "Controllo codici contabili fornitori",
                                              "tot con",
                                              {CounterSlot::Conti, CounterSlot::Fornitori},
                                              26,
                                              "Stampa controllo codici contabili fornitori",
                                              "Controllo codici contabili fornitori",
                                              "codicicontabilifornitori.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : ReportProgram(host, std::move(install), std::move(arguments), ambstfk::valori)
{
    // ambstfk() dereferences window_ without a null test, so it has to be set before the
    // constructor ends.
    window_ = &make<amb::codescheck::CodesCheck>(*this, amb::codescheck::Anagrafica::Fornitori);
    setMainForm(*window_);
}

} // namespace ambstfk
