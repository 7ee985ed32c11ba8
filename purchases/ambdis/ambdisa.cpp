#include "purchases/ambdis/ambdisa.h"

#include "purchases/ambdis/program.h"

namespace ambdis {

using amb::report::GridColumn;
using amb::report::ListingColumn;

namespace {

constexpr std::array<GridColumn, 8> columns{{{"Articolo", 1800},
                                             {"Descrizione", 10500},
                                             {"U.M.", 600},
                                             {"Fabbisogno", 0, forms::Alignment::Right},
                                             {"", -1},
                                             {"", -1},
                                             {"", -1},
                                             {"", -1}}};

} // namespace

Ambdisa::Ambdisa(Program& program, const amb::report::ReportContext& context)
    : AnalysisWindow(program, context, "ambdisa", "Analisi fabbisogno", true,
                     {"Escludi i commenti", "Visualizza i commenti"})
{
}

std::span<const GridColumn> Ambdisa::colonne() const
{
    return columns;
}

void Ambdisa::elabora()
{
    const double p = pezzi();
    beginFill();
    esplodi([&](const ExplodedLine& l) -> std::optional<double> {
        // Whether a first-level line shows depends on its stored quantity, not on P.
        if (!mostrata(l))
            return std::nullopt;
        const int r = nextRow();
        if (r < 0)
            return std::nullopt;
        const double requirement = l.level == 1 ? p * l.quantita : l.quantita;
        righaStruttura(r, l, requirement);
        return requirement;
    });
    endFill();
    tellUnreadable();
}

Ambdisa::PrintSpec Ambdisa::printSpec() const
{
    static constexpr std::array<ListingColumn, 4> print{
        {{"Articolo", 15, 0}, {"Descrizione", 50, 0}, {"U.M.", 4, 0}, {"Fabbisogno", 12, 2}}};
    return {print, titolo(), "Stampa fabbisogno", "analisifabbisogno.pdf"};
}

} // namespace ambdis
