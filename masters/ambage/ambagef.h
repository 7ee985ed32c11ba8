#pragma once
// "Analisi fatturato agenti": per agent of a name range, over a period of registration dates,
// what the invoices of its customers amount to, credit notes subtracted, as one total row or
// invoice by invoice; print and PDF.

#include "masters/ambage/agent_report.h"

namespace ambage {

class Ambagef : public AgentAnalysis
{
public:
    Ambagef(Program& program, const amb::report::ReportContext& context);

    void elabora() override;

private:
    PrintSpec printSpec() const override;
};

} // namespace ambage
