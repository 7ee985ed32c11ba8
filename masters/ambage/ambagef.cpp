/*
 * Fills a grid with the invoiced amounts of the listed agents and describes its printed form.
 * Loading the window sets up the grid through loadAnalysis; elabora then reads the invoices of the
 * period once, groups them by agent and walks the agents in listed order. The grouping hands back
 * indexes, which mean something only against the vector it was built from. Rows come from nextRow,
 * and a negative answer means there is no row to write to.
 */
#include "masters/ambage/ambagef.h"

#include "common/printing/number_format.h"
#include "masters/ambage/agent_analysis.h"
#include "masters/ambage/program.h"
#include "platform/vb/date.h"

#include <array>

namespace ambage {

using amb::printing::formimporto;
using amb::report::GridColumn;
using amb::report::ListingColumn;

namespace {
// elabora writes by these positions, so a column moved here must be moved there too. Index 6,
// without a heading, carries the agent's record number as text.
constexpr std::array<GridColumn, 7> columns{{{"Agente", 5450},
                                             {"Fattura", 1000},
                                             {"Data", 1100},
                                             {"Cliente", 5450},
                                             {"Importo", 0, forms::Alignment::Right},
                                             {"", -1},
                                             {"", -1}}};
} // namespace

Ambagef::Ambagef(Program& program, const amb::report::ReportContext& context)
    : AgentAnalysis(program, context, "ambagef", "Analisi fatturato agenti")
{
    Load = [this] { loadAnalysis(columns); };
}

void Ambagef::elabora()
{
    beginFill();
    const amb::printing::Settings& s = settings();
    const std::optional<std::vector<PeriodInvoice>> read = invoicesOfPeriod();
    if (!read)
        return;
    const std::vector<PeriodInvoice>& invoices = *read;
    const InvoicesByAgent byAgent(invoices);
    const bool net = sco.value() == 1;
    const auto agents = listedAgents(agentCount());
    if (!agents)
        return;
    for (const ListedAgent& l : *agents) {
        double total = 0;
        bool first = true;
        for (const size_t k : byAgent.of(l.link)) {
            const PeriodInvoice& p = invoices[k];
            // With 100 net and 122 gross, an invoice adds 100 or 122 depending on sco, and a
            // credit note takes the same figure off.
            const double amount = (net ? p.net : p.gross) * (p.creditNote ? -1 : 1);
            if (detail()) {
                const int r = nextRow();
                if (r < 0)
                    break;
                if (first) {
                    elenco.setTextMatrix(r, 6, std::to_string(l.record));
                    elenco.setTextMatrix(r, 0, l.agent.nome);
                }
                first = false;
                elenco.setTextMatrix(r, 1, p.numero);
                elenco.setTextMatrix(r, 2, vb::shownFromYmd(p.dataemissione));
                elenco.setTextMatrix(r, 3, p.cliente);
                elenco.setTextMatrix(r, 4, formimporto(s, amount));
            }
            total += amount;
        }
        // An agent without invoices, or whose credit notes cancel them exactly, gets no total row.
        if (total == 0)
            continue;
        const int r = nextRow();
        if (r < 0)
            break;
        if (detail()) {
            elenco.setTextMatrix(r, 3, "Importo complessivo");
            // Leaves an empty row below; r still points at the total row, where the amount goes
            // next.
            nextRow();
        } else {
            elenco.setTextMatrix(r, 6, std::to_string(l.record));
            elenco.setTextMatrix(r, 0, l.agent.nome);
        }
        elenco.setTextMatrix(r, 4, formimporto(s, total));
    }
    endFill();
}

Ambagef::PrintSpec Ambagef::printSpec() const
{
    static constexpr std::array<ListingColumn, 5> print{{{"Agente", 30, 0},
                                                         {"Fattura", 10, 0},
                                                         {"Data", 10, 0},
                                                         {"Cliente", 30, 0},
                                                         {"Importo", 12, 1}}};
    return {print, "Analisi fatturato agenti", "Stampa analisi fatturato agenti",
            "fatturatoagenti.pdf"};
}

} // namespace ambage
