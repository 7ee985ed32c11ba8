/*
 * Builds the suppliers' payment check: the constructor passes the report's values to
 * ReportProgram, then makes the shared PaymentCheck window for the payments side and sets it as
 * the main form, which ambstfp() returns.
 */
#include "reports/ambstfp/program.h"

namespace ambstfp {

using amb::records::CounterSlot;

const amb::reportprogram::ReportValues valori{
    "ambstfp",
    "Controllo pagamenti fornitori",
    "tot",
    {CounterSlot::Fornitori, CounterSlot::FattureRicevute},
    26,
    "Stampa controllo pagamenti fornitori",
    "Controllo pagamenti fornitori",
    "pagamentifornitori.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : ReportProgram(host, std::move(install), std::move(arguments), ambstfp::valori)
{
    window_ = &make<amb::paystatus::PaymentCheck>(*this, amb::payments::Side::Payments);
    setMainForm(*window_);
}

} // namespace ambstfp
