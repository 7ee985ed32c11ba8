#pragma once
// "Analisi provvigioni agenti": per agent of a name range, over a period of registration dates,
// the amount, the amount collected and the commission of the invoices of its customers, as one
// total row or invoice by invoice; print and PDF.

#include "masters/ambage/agent_report.h"
#include "platform/forms/controls.h"

namespace ambage {

class Ambagep : public AgentAnalysis
{
public:
    Ambagep(Program& program, const amb::report::ReportContext& context);

    forms::CheckBox ric{
        *this, "ric", {3660, 7500, 3315, 195}, nullptr, "Ricalcola provvigione sul pagato"};

    void elabora() override;

private:
    // The totals view: one row per agent with sales in the period.
    void totals();
    PrintSpec printSpec() const override;
};

} // namespace ambage
