#include "masters/ambage/ambagee.h"

#include "common/docedit/grid_sort.h"
#include "masters/ambage/agent_analysis.h"
#include "masters/ambage/program.h"

#include <algorithm>
#include <array>

namespace ambage {

using amb::report::GridColumn;
using amb::report::ListingColumn;

namespace {
// The list is laid out for 3200 rows but grows to hold every agent listed.
constexpr long designedRows = 3200;
// Empty rows fill the grid's height up to this many rows, as in the lists with sort buttons.
constexpr int minimumRows = amb::docedit::fillerThreshold;

// The second name line has a heading on the screen, as in the selection lists.
constexpr std::array<GridColumn, 8> columns{{{"Nominativo", 3200},
                                             {"Ragione sociale 2", 3200},
                                             {"Indirizzo", 3200},
                                             {"CAP", 600},
                                             {"Città", 3200},
                                             {"Link", 0},
                                             {"", -1},
                                             {"", -1}}};
} // namespace

Ambagee::Ambagee(Program& program, const amb::report::ReportContext& context)
    : AgentReport(program, context, "ambagee", "Elenco agenti")
{
    Load = [this] { Form_Load(); };
    srx.Click = [this](int i) { srx_Click(i); };
}

void Ambagee::Form_Load()
{
    loadFrame(columns);
    agents_ = program().files().tot.read(amb::records::CounterSlot::Agenti).count;
    // The sort buttons stand under their columns, side by side from the grid's left edge.
    int left = elenco.left();
    for (int i = 0; i < 6; ++i) {
        const int extra = i == 0 ? 60 : i == 5 ? 240 : 0;
        const int w = elenco.colWidth(i) + extra;
        srx[i].setRect({left, 6870, w, 255});
        srx[i].setCaption(i == 0 || i == 4 ? "Riordina" : "");
        left += w;
    }
    elabora();
}

void Ambagee::elabora()
{
    beginFill(static_cast<int>(std::min(32767L, std::max(designedRows, agents_ + 1))));
    const auto agents = listedAgents(agents_);
    if (!agents)
        return;
    for (const ListedAgent& l : *agents) {
        const int r = nextRow();
        if (r < 0)
            break;
        const amb::records::RecAgente& a = l.agent;
        elenco.setTextMatrix(r, 7, std::to_string(l.record));
        elenco.setTextMatrix(r, 0, a.nome);
        elenco.setTextMatrix(r, 1, a.intestazione);
        elenco.setTextMatrix(r, 2, a.indirizzo);
        elenco.setTextMatrix(r, 3, a.cap);
        elenco.setTextMatrix(r, 4, a.citta);
        elenco.setTextMatrix(r, 5, a.linkCode);
    }
    endFill(minimumRows);
}

void Ambagee::srx_Click(int index)
{
    // Only the name and the town sort.
    amb::docedit::riordina(app(), elenco, righe(), index, index == 0 || index == 4,
                           settings().generale);
    t_inizio.setFocus();
}

Ambagee::PrintSpec Ambagee::printSpec() const
{
    static constexpr std::array<ListingColumn, 6> print{{{"Nominativo", 29, 0},
                                                         {"", 29, 0},
                                                         {"Indirizzo", 29, 0},
                                                         {"CAP", 7, 0},
                                                         {"Città", 29, 0},
                                                         {"Link", 7, 0}}};
    return {print, "Elenco agenti", "Stampa elenco agenti", "elencoagenti.pdf"};
}

} // namespace ambage
