#include "reports/ambstmt/program.h"

#include "reports/ambstmt/ambstmt.h"

namespace ambstmt {

using amb::records::CounterSlot;

const amb::reportprogram::ReportValues valoriVendite{"ambstmt",
                                                     "Statistica vendite",
                                                     "tot art sra",
                                                     {CounterSlot::Articoli, std::nullopt},
                                                     26,
                                                     "Stampa statistica vendite",
                                                     "Statistica vendite",
                                                     "statisticavendite.pdf"};

const amb::reportprogram::ReportValues valoriAcquisti{"ambstmq",
                                                      "Statistica acquisti",
                                                      "tot art sra",
                                                      {CounterSlot::Articoli, std::nullopt},
                                                      26,
                                                      "Stampa statistica acquisti",
                                                      "Statistica acquisti",
                                                      "statisticaacquisti.pdf"};

Program::Program(forms::Host& host, vb::Installation install, std::string arguments,
                 Statistica statistica)
    : ReportProgram(host, std::move(install), std::move(arguments),
                    statistica == Statistica::Acquisti ? valoriAcquisti : valoriVendite)
{
    ambstmt_ = &make<Ambstmt>(*this, statistica);
    setMainForm(*ambstmt_);
}

} // namespace ambstmt
