#pragma once
// "Collegamento agenti -> clienti ": for each agent of a name range, the customers linked to
// it in customer-name order, or that it has none; print and PDF.

#include "masters/ambage/agent_report.h"

namespace ambage {

class Ambagec : public AgentReport
{
public:
    Ambagec(Program& program, const amb::report::ReportContext& context);

    void elabora() override;

private:
    PrintSpec printSpec() const override;
    void Form_Load();

    long customers_ = 0;
    long agents_ = 0;
};

} // namespace ambage
