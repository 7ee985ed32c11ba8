#include "reports/ambstfa/program.h"

namespace ambstfa {

using amb::records::CounterSlot;

const amb::reportprogram::ReportValues valori{"ambstca",
                                              "Analisi fatturato fornitori",
                                              "tot for srf ftr f2r tmp",
                                              {CounterSlot::Fornitori, CounterSlot::FattureRicevute},
                                              26,
                                              "Stampa analisi fatturato fornitori",
                                              "Analisi fatturato fornitori",
                                              "fatturatofornitori.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : ReportProgram(host, std::move(install), std::move(arguments), ambstfa::valori)
{
    window_ = &make<amb::invoicelists::Fatturato>(*this, amb::invoicelists::Lato::Ricevute);
    setMainForm(*window_);
}

} // namespace ambstfa
