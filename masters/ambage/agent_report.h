#pragma once
// The agents' report windows on the shared frame: the agent name range every one of them
// takes ("Dall'agente", "All'agente"), and for the two analyses the period, the view and the
// net-amount box.

#include "common/report/report_window.h"
#include "masters/ambage/agent_analysis.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ambage {

class Program;

class AgentReport : public amb::report::ReportWindow
{
public:
    AgentReport(Program& program, const amb::report::ReportContext& context, std::string name,
                std::string caption);

    forms::TextBox t_inizio{*this, "t_inizio", {11400, 7140, 3315, 285}};
    forms::TextBox t_fine{*this, "t_fine", {11400, 7440, 3315, 285}};
    // Element 1 the captions of the name range; element 0 those of the period, where there
    // is one.
    forms::ControlArray<forms::Label> Label2{*this, "Label2", 2,
                                             forms::acrossFrom({7380, 7200, 1035, 195}, 2820)};
    forms::ControlArray<forms::Label> Label3{*this, "Label3", 2,
                                             forms::acrossFrom({7380, 7500, 915, 195}, 2820)};

protected:
    amb::report::NameRange range() const;
    Program& program() { return program_; }
    // The agents 1 .. `count` of the index in range (agentsInRange); nothing, the grid ended and
    // the failure said naming the file, when one could not be read.
    std::optional<std::vector<ListedAgent>> listedAgents(long count);
    // The grid ended and the failure of a read the files hold said naming the file.
    void unreadable();

private:
    Program& program_;
};

// The commission and the turnover analysis: a period, totals or invoice detail, net or gross.
class AgentAnalysis : public AgentReport
{
public:
    AgentAnalysis(Program& program, const amb::report::ReportContext& context, std::string name,
                  std::string caption);

    forms::ComboBox Combo1{
        *this, "Combo1", {180, 7140, 6555, 285}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::CheckBox sco{
        *this, "sco", {180, 7500, 3375, 195}, nullptr, "Visualizza importi al netto dell'iva"};
    forms::ControlArray<forms::DatePicker> text1{*this, "text1", 2,
                                                 forms::downFrom({8460, 7140, 1455, 285}, 300)};

protected:
    // The load of both: the shared steps with the grid's columns, the counts of invoices and
    // agents, the period of the working date's year, the two views; selecting the first view
    // computes.
    void loadAnalysis(std::span<const amb::report::GridColumn> columns);
    bool detail() const { return Combo1.listIndex() == 1; }
    long invoiceCount() const { return invoices_; }
    long agentCount() const { return agents_; }
    // The invoices of the period in the boxes, with their texts in the detail view
    // (periodInvoices); nothing, the grid ended and the failure said naming the file, when one
    // could not be read.
    std::optional<std::vector<PeriodInvoice>> invoicesOfPeriod();
    // The same invoices handed one by one to `each` (eachPeriodInvoice), the runs read into
    // memory the window keeps; false, the grid ended and the failure said naming the file, when
    // one could not be read.
    bool eachInvoiceOfPeriod(const std::function<void(const PeriodInvoice&)>& each);

private:
    long invoices_ = 0;
    long agents_ = 0;
    // The grid ended and the failure of an invoice's read said naming the file.
    void unreadableInvoice();

    InvoiceRuns runs_;
};

} // namespace ambage
