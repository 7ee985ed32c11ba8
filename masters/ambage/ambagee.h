#pragma once
// "Elenco agenti": the agents in use of a name range, sortable by name or town; print and PDF.

#include "masters/ambage/agent_report.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"

namespace ambage {

class Ambagee : public AgentReport
{
public:
    Ambagee(Program& program, const amb::report::ReportContext& context);

    forms::ControlArray<forms::CommandButton> srx{*this, "srx", 6};

    void elabora() override;

private:
    PrintSpec printSpec() const override;
    void Form_Load();
    void srx_Click(int index);

    long agents_ = 0;
};

} // namespace ambage
