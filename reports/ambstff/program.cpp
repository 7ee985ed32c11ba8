#include "reports/ambstff/program.h"

namespace ambstff {

using amb::records::CounterSlot;

const amb::reportprogram::ReportValues valori{"ambstcf",
                                              "Elenco fatture ricevute",
                                              amb::invoicelists::testi(amb::invoicelists::Lato::Ricevute).archivi,
                                              {CounterSlot::FattureRicevute, std::nullopt},
                                              26,
                                              "Stampa elenco fatture ricevute",
                                              "Elenco fatture ricevute",
                                              "fatturericevute.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments)
    : ReportProgram(host, std::move(install), std::move(arguments), ambstff::valori)
{
    window_ = &make<amb::invoicelists::ElencoFatture>(*this, amb::invoicelists::Lato::Ricevute);
    setMainForm(*window_);
}

} // namespace ambstff
