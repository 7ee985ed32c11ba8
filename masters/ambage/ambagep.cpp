/*
 * Fills a grid with the amount, the sum collected and the commission of the listed agents'
 * invoices, and describes its printed form. elabora has two paths: the detailed view reads the
 * period's invoices into memory and groups them by agent, while the totals view adds up each
 * invoice as it is read and keeps just the sums. Both take their figures from commissionFigures
 * with the same two choices, net and recalculated, so the two views rest on one calculation.
 */
#include "masters/ambage/ambagep.h"

#include "common/printing/number_format.h"
#include "masters/ambage/agent_analysis.h"
#include "masters/ambage/program.h"
#include "platform/vb/date.h"

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>

namespace ambage {

using amb::printing::formimporto;
using amb::report::GridColumn;
using amb::report::ListingColumn;

namespace {
constexpr auto right = forms::Alignment::Right;
// Both fill paths write by these positions. Index 8 has no heading and carries the agent's record
// number as text.
constexpr std::array<GridColumn, 9> columns{{{"Agente", 4000},
                                             {"Fattura", 1000},
                                             {"Data", 1100},
                                             {"Cliente", 4000},
                                             {"Importo", 1100, right},
                                             {"Pagato", 1100, right},
                                             {"%Prov", 700, right},
                                             {"Provvigione", 0, right},
                                             {"", -1}}};
} // namespace

Ambagep::Ambagep(Program& program, const amb::report::ReportContext& context)
    : AgentAnalysis(program, context, "ambagep", "Analisi provvigioni agenti")
{
    // The box is ticked before its handler is assigned, so this first setting cannot start a fill
    // while the window is still being built.
    ric.setValue(1);
    ric.setForeColor(sco.foreColor());
    ric.setBackColor(sco.backColor());
    ric.Click = [this] { elabora(); };
    Load = [this] { loadAnalysis(columns); };
}

void Ambagep::elabora()
{
    // The totals view needs no list of invoices, so it leaves here before one is read into memory.
    if (!detail()) {
        totals();
        return;
    }
    beginFill();
    const amb::printing::Settings& s = settings();
    const std::optional<std::vector<PeriodInvoice>> read = invoicesOfPeriod();
    if (!read)
        return;
    const std::vector<PeriodInvoice>& invoices = *read;
    const InvoicesByAgent byAgent(invoices);
    const bool net = sco.value() == 1, recalc = ric.value() == 1;
    const auto agents = listedAgents(agentCount());
    if (!agents)
        return;
    for (const ListedAgent& l : *agents) {
        double amountTotal = 0, collectedTotal = 0, commissionTotal = 0;
        bool first = true;
        for (const size_t k : byAgent.of(l.link)) {
            const PeriodInvoice& p = invoices[k];
            // The figures come for one invoice at a time and go both into its row and into the
            // agent's totals, so the total row adds up what the rows show before formatting.
            const auto [amount, collected, commission] = commissionFigures(p, net, recalc, s);
            if (detail()) {
                const int r = nextRow();
                if (r < 0)
                    break;
                // Name and record number go on the agent's first row alone; the rows below leave
                // both cells blank.
                if (first) {
                    elenco.setTextMatrix(r, 8, std::to_string(l.record));
                    elenco.setTextMatrix(r, 0, l.agent.nome);
                }
                first = false;
                elenco.setTextMatrix(r, 1, p.numero);
                elenco.setTextMatrix(r, 2, vb::shownFromYmd(p.dataemissione));
                elenco.setTextMatrix(r, 3, p.cliente);
                elenco.setTextMatrix(r, 4, formimporto(s, amount));
                elenco.setTextMatrix(r, 5, formimporto(s, collected));
                elenco.setTextMatrix(r, 6, percentText(p.aliqprovv));
                elenco.setTextMatrix(r, 7, formimporto(s, commission));
            }
            amountTotal += amount;
            collectedTotal += collected;
            commissionTotal += commission;
        }
        // The amount alone decides: invoices of 100 and 250 give a total row of 350, while a sum
        // of exactly zero gives none, whatever was collected.
        if (amountTotal == 0)
            continue;
        const int r = nextRow();
        if (r < 0)
            break;
        if (detail()) {
            elenco.setTextMatrix(r, 3, "Importo complessivo");
            // One empty row before the next agent.
            nextRow();
        } else {
            elenco.setTextMatrix(r, 8, std::to_string(l.record));
            elenco.setTextMatrix(r, 0, l.agent.nome);
        }
        // Index 6 stays empty on this row, because the percentage belongs to a single invoice and
        // is not summed.
        elenco.setTextMatrix(r, 4, formimporto(s, amountTotal));
        elenco.setTextMatrix(r, 5, formimporto(s, collectedTotal));
        elenco.setTextMatrix(r, 7, formimporto(s, commissionTotal));
    }
    endFill();
}

void Ambagep::totals()
{
    // Each invoice's figures added to its agent code's sums as it is read, in record order as
    // each agent's own would add them; none kept.
    beginFill();
    const amb::printing::Settings& s = settings();
    const bool net = sco.value() == 1, recalc = ric.value() == 1;
    struct Sums
    {
        double amount = 0, collected = 0, commission = 0;
    };
    // The map has no useful order; the rows get theirs from listedAgents further down.
    std::unordered_map<int16_t, Sums> sums;
    const bool read = eachInvoiceOfPeriod([&](const PeriodInvoice& p) {
        const auto [amount, collected, commission] = commissionFigures(p, net, recalc, s);
        // The first invoice of a code creates its entry with three zeros, so no separate setup is
        // needed.
        Sums& t = sums[p.agentCode];
        t.amount += amount;
        t.collected += collected;
        t.commission += commission;
    });
    if (!read)
        return;
    const auto agents = listedAgents(agentCount());
    if (!agents)
        return;
    for (const ListedAgent& l : *agents) {
        // A link that yields no code is treated like a code without invoices: the agent is left
        // out. Looking up does not remove the sums, so two agents linked to the same code each
        // show them in full.
        const std::optional<int16_t> code = linkedCode(l.link);
        const auto found = code ? sums.find(*code) : sums.end();
        if (found == sums.end() || found->second.amount == 0)
            continue;
        const Sums& t = found->second;
        const int r = nextRow();
        if (r < 0)
            break;
        elenco.setTextMatrix(r, 8, std::to_string(l.record));
        elenco.setTextMatrix(r, 0, l.agent.nome);
        elenco.setTextMatrix(r, 4, formimporto(s, t.amount));
        elenco.setTextMatrix(r, 5, formimporto(s, t.collected));
        elenco.setTextMatrix(r, 7, formimporto(s, t.commission));
    }
    endFill();
}

Ambagep::PrintSpec Ambagep::printSpec() const
{
    // Static storage lets the array outlive the call that returns it in the spec. The record
    // number column is not among those printed.
    static constexpr std::array<ListingColumn, 8> print{{{"Agente", 25, 0},
                                                         {"Fattura", 10, 0},
                                                         {"Data", 12, 0},
                                                         {"Cliente", 25, 0},
                                                         {"Importo", 13, 1},
                                                         {"Pagato", 12, 1},
                                                         {"%Prov", 6, 0},
                                                         {"Provvigione", 11, 1}}};
    return {print, "Analisi provvigioni agenti", "Stampa analisi provvigioni agenti",
            "provvigioniagenti.pdf"};
}

} // namespace ambage
