/*
 * Lists each agent in the name range with the customers linked to it, or a line saying there are
 * none. Form_Load takes the two counts and then calls elabora, which reads the customers once into
 * memory and compares them with each agent, so 20 agents and 3000 customers cost 60000 comparisons
 * but no further customer reads.
 */
#include "masters/ambage/ambagec.h"

#include "masters/ambage/agent_analysis.h"
#include "masters/ambage/program.h"

#include <array>

namespace ambage {

using amb::records::CounterSlot;
using amb::report::GridColumn;
using amb::report::ListingColumn;

namespace {
constexpr std::array<GridColumn, 6> columns{
    {{"Agente", 4500}, {"Link", 800}, {"Cliente", 4000}, {"Città", 0}, {"", -1}, {"", -1}}};
} // namespace

Ambagec::Ambagec(Program& program, const amb::report::ReportContext& context)
    : AgentReport(program, context, "ambagec", "Collegamento agenti -> clienti ")
{
    Load = [this] { Form_Load(); };
}

void Ambagec::Form_Load()
{
    loadFrame(columns);
    AgentFiles& f = program().files();
    customers_ = f.tot.read(CounterSlot::Clienti).count;
    agents_ = f.tot.read(CounterSlot::Agenti).count;
    elabora();
}

void Ambagec::elabora()
{
    beginFill();
    AgentFiles& f = program().files();
    // The customers that have an agent, in name-index order.
    std::vector<amb::records::RecCliente> linked;
    amb::records::RecIndice entry;
    for (long k = 1; k <= customers_; ++k) {
        // A fresh record on each turn: an index entry with no record number skips the read, and
        // must not inherit the previous customer's agent code.
        amb::records::RecCliente c;
        if (f.src.read(k, entry) == vb::ReadStatus::Failed ||
            (entry.numrec > 0 && f.cli.read(entry.numrec, c) == vb::ReadStatus::Failed))
            return unreadable();
        if (c.agente != 0)
            linked.push_back(std::move(c));
    }
    const auto agents = listedAgents(agents_);
    // listedAgents has already ended the grid and shown the error.
    if (!agents)
        return;
    for (const ListedAgent& l : *agents) {
        bool found = false;
        // Written only on an agent's first row, so its further customers appear beneath it with
        // the agent columns blank.
        auto head = [&](int r) {
            elenco.setTextMatrix(r, 5, std::to_string(l.record));
            elenco.setTextMatrix(r, 0, l.agent.nome);
            elenco.setTextMatrix(r, 1, l.agent.linkCode);
        };
        for (const amb::records::RecCliente& c : linked) {
            if (!linkedTo(c.agente, l.link))
                continue;
            const int r = nextRow();
            // A negative row means no more can be added. This leaves only the customer loop; the
            // agent loop ends below if the agent has no row yet.
            if (r < 0)
                break;
            if (!found)
                head(r);
            found = true;
            elenco.setTextMatrix(r, 2, c.ragsoc1);
            elenco.setTextMatrix(r, 3, c.citta);
        }
        if (!found) {
            const int r = nextRow();
            if (r < 0)
                break;
            head(r);
            elenco.setTextMatrix(r, 2, "Nessun cliente collegato");
        }
    }
    endFill();
}

Ambagec::PrintSpec Ambagec::printSpec() const
{
    static constexpr std::array<ListingColumn, 4> print{
        {{"Agente", 30, 0}, {"Link", 8, 0}, {"Cliente", 30, 0}, {"Città", 30, 0}}};
    return {print, "Collegamento agenti > clienti", "Stampa collegamenti",
            "collegamentoagenti.pdf"};
}

} // namespace ambage
