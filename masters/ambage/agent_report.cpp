/*
 * Gives the agents' reports their name range, their period and one way of dealing with a failed
 * read. A report's elabora gets its data through listedAgents, invoicesOfPeriod or
 * eachInvoiceOfPeriod; when one of them signals failure, the grid is already ended and the message
 * shown, so elabora only has to return. loadAnalysis must run before an analysis computes, because
 * the counts it stores bound the later reads.
 */
#include "masters/ambage/agent_report.h"

#include "common/docedit/window_behaviour.h"
#include "masters/ambage/ambage.h"
#include "masters/ambage/program.h"
#include "platform/forms/file_error.h"

namespace ambage {

using amb::records::CounterSlot;

AgentReport::AgentReport(Program& program, const amb::report::ReportContext& context,
                         std::string name, std::string caption)
    : amb::report::ReportWindow(context, std::move(name), std::move(caption)), program_(program)
{
    Label2[1].setCaption("Dall'agente");
    Label3[1].setCaption("All'agente");
    Label2[0].setVisible(false);
    Label3[0].setVisible(false);
    for (forms::Label* l : {&Label2[0], &Label2[1], &Label3[0], &Label3[1]}) {
        l->setTransparent(true);
    }
    t_inizio.KeyPress = [this](int& key) { amb::docedit::enterTo(t_fine, key); };
    showOnClose(program.ambage());
}

amb::report::NameRange AgentReport::range() const
{
    return amb::report::NameRange::of(t_inizio.text(), t_fine.text());
}

void AgentReport::unreadable()
{
    AgentFiles& f = program().files();
    beginFill(); // nothing listed from what could not be read
    endFill();
    forms::showFileError(app(), f.err);
    // The archives share this one error object, so it is cleared once shown; otherwise a later
    // check could take the old failure for its own.
    f.err.clear();
}

std::optional<std::vector<ListedAgent>> AgentReport::listedAgents(long count)
{
    std::optional<std::vector<ListedAgent>> agents =
        agentsInRange(program().files(), count, range());
    // Only a missing value means failure; an empty vector is a valid answer, when no agent falls
    // in the range.
    if (!agents)
        unreadable();
    return agents;
}

AgentAnalysis::AgentAnalysis(Program& program, const amb::report::ReportContext& context,
                             std::string name, std::string caption)
    : AgentReport(program, context, std::move(name), std::move(caption))
{
    Label2[0].setCaption("Dalla data");
    Label3[0].setCaption("Alla data");
    Label2[0].setVisible(true);
    Label3[0].setVisible(true);
    // Ticked before the Click handler is attached, so building the window cannot start a
    // computation.
    sco.setValue(1);
    Combo1.setFontName("Small Fonts");
    Combo1.Click = [this] { elabora(); };
    sco.Click = [this] { elabora(); };
    text1.KeyPress = [this](int i, int& key) { amb::report::periodKeyPress(text1, i, key); };
}

void AgentAnalysis::loadAnalysis(std::span<const amb::report::GridColumn> columns)
{
    loadFrame(columns);
    AgentFiles& f = program().files();
    invoices_ = f.tot.read(CounterSlot::FattureEmesse).count;
    agents_ = f.tot.read(CounterSlot::Agenti).count;
    amb::report::presetYear(text1[0], text1[1], context().install);
    Combo1.clear();
    Combo1.addItem("Visualizza solo il totale del fatturato");
    Combo1.addItem("Visualizza il dettaglio delle fatture");
    // Must come last: selecting the view runs elabora through Combo1.Click, which needs the counts
    // and the period set above.
    Combo1.setListIndex(0);
}

std::optional<std::vector<PeriodInvoice>> AgentAnalysis::invoicesOfPeriod()
{
    AgentFiles& f = program().files();
    std::optional<std::vector<PeriodInvoice>> invoices =
        periodInvoices(f, invoiceCount(), amb::report::periodKey(text1[0]),
                       amb::report::periodKey(text1[1]), detail());
    if (!invoices)
        unreadableInvoice();
    return invoices;
}

bool AgentAnalysis::eachInvoiceOfPeriod(const std::function<void(const PeriodInvoice&)>& each)
{
    const bool read = eachPeriodInvoice(program().files(), invoiceCount(),
                                        amb::report::periodKey(text1[0]),
                                        amb::report::periodKey(text1[1]), detail(), runs_, each);
    if (!read)
        unreadableInvoice();
    return read;
}

void AgentAnalysis::unreadableInvoice()
{
    AgentFiles& f = program().files();
    // Unlike unreadable, this begins no fill of its own, so the caller must have begun one.
    endFill();
    forms::showFileError(app(), f.err, f.fte.path());
    f.err.clear();
}

} // namespace ambage
