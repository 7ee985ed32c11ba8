/*
 * Sets up the stock analysis on the shared report program: valori goes to the base class, then the
 * window is built and made the main form.
 */
#include "reports/ambstmr/program.h"

#include "reports/ambstmr/ambstmr.h"

namespace ambstmr {

using amb::records::CounterSlot;

// The articles' counter comes first because elaborascorte reads it as contatori[0].
const amb::reportprogram::ReportValues valori{
    "ambstmr", "Analisi scorte", "tot art sra", {CounterSlot::Articoli, std::nullopt},
    26,        "Stampa analisi scorte", "Analisi riordini", "analisigiacenze.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : ReportProgram(host, std::move(install), std::move(arguments), ambstmr::valori)
{
    ambstmr_ = &make<Ambstmr>(*this);
    setMainForm(*ambstmr_);
}

} // namespace ambstmr
